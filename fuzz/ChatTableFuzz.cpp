// The tab-separated import of chat scripts on its own: any text splits into rows of clean
// cells, and every row becomes a record or an import error, never a crash.

#include "FuzzCheck.h"
#include "core/assets/QuestionAndAnswerAssetClone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text = Fuzz::Text(data, size);
    const auto rows = QuestionAndAnswerAssetClone::SplitTabDelimited(text);
    for (const auto& row : rows) {
        FUZZ_CHECK(!row.empty());
        for (const std::string& cell : row) FUZZ_CHECK(cell.find_first_of("\t\r\n") == std::string::npos);
    }
    QuestionAndAnswerAssetClone table;
    table.CreateBinaryFile(text);
    const size_t dataRows = rows.empty() ? 0 : rows.size() - 1;
    FUZZ_CHECK(table.GetAllRecords().size() + table.ImportErrors().size() == dataRows);
    return 0;
}
