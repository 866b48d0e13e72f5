#pragma once
// A table of records imported from tab-separated text: the first row is a header, every
// other row gives a record's members in declaration order. Records are kept sorted by the
// table's comparer, so a record can be found by its key members.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/BYDataBase.h"
#include "core/assets/ConfigCompare.h"
#include "platform/engine/Log.h"
#include "platform/system/Json.h"

template <class T>
class BYDataTable : public BYDataBase {
public:
    // The import as a tool runs it: every member name and row text is traced at error level.
    void CreateBinaryFile(std::string_view tabFile) override { Import(tabFile, true); }
    // The same import without the trace, for tables read on every start of the app (the chat
    // scripts); rows that cannot be read are still in ImportErrors().
    void ImportRows(std::string_view tabFile) { Import(tabFile, false); }

    virtual ConfigCompare<T> DefineCompare() = 0;

    // The rows of the text: lines split at tabs, empty lines skipped, and tab, line-feed and
    // carriage-return characters removed from every cell.
    static std::vector<std::vector<std::string>> SplitTabDelimited(std::string_view tabFile) {
        std::vector<std::vector<std::string>> rows;
        size_t start = 0;
        while (start <= tabFile.size()) {
            size_t end = tabFile.find('\n', start);
            std::string_view line =
                tabFile.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!line.empty() && line != "\r") {
                std::vector<std::string> cells;
                size_t cellStart = 0;
                while (true) {
                    size_t tab = line.find('\t', cellStart);
                    std::string cell(line.substr(
                        cellStart, tab == std::string_view::npos ? std::string_view::npos : tab - cellStart));
                    std::erase_if(cell, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
                    cells.push_back(std::move(cell));
                    if (tab == std::string_view::npos) break;
                    cellStart = tab + 1;
                }
                rows.push_back(std::move(cells));
            }
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return rows;
    }

    const std::vector<T>& GetAllRecords() const { return records; }
    // What went wrong in the last import, one line per row that was skipped ("row 3: ...").
    const std::vector<std::string>& ImportErrors() const { return importErrors; }

    // The record whose key members equal the values (in key order), or null.
    template <class... Keys>
    const T* GetRecordByKeySearch(const Keys&... keys_) {
        const ConfigCompare<T>& compare = Comparer();
        const T key = compare.CreateKeySearch({Engine::System::Json(keys_)...});
        auto it = std::lower_bound(records.begin(), records.end(), key,
                                   [&](const T& a, const T& b) { return compare.Compare(a, b) < 0; });
        if (it == records.end() || compare.Compare(*it, key) != 0) return nullptr;
        return &*it;
    }

protected:
    std::vector<T> records;

private:
    void Import(std::string_view tabFile, bool trace) {
        records.clear();
        importErrors.clear();
        std::vector<std::vector<std::string>> rows = SplitTabDelimited(tabFile);
        const Engine::System::Json blank = T{};
        if (trace)
            for (auto& member : blank.items()) Engine::Log::Error("{0}", member.key());
        for (size_t r = 1; r < rows.size(); ++r) {
            const std::string text = RowText(blank, rows[r]);
            if (trace) Engine::Log::Error("r {0}", text);
            Engine::System::Result<T> record = Engine::System::JsonText::Read<T>(text);
            if (!record) {
                importErrors.push_back(Engine::Log::Format("row {0}: {1}", r, record.error()));
                if (trace) Engine::Log::Error("Row {0} of the table could not be read: {1}", r, record.error());
                continue;
            }
            records.push_back(std::move(record.value()));
        }
        const ConfigCompare<T>& compare = Comparer();
        std::stable_sort(records.begin(), records.end(),
                         [&](const T& a, const T& b) { return compare.Compare(a, b) < 0; });
    }

    // Cell text is written as a JSON string, so quotes and backslashes in a cell are kept.
    static std::string RowText(const Engine::System::Json& blank, const std::vector<std::string>& cells) {
        std::string text = "{";
        size_t i = 0;
        for (auto& member : blank.items()) {
            if (i > 0) text += ",";
            text += Engine::System::JsonText::Dump(Engine::System::Json(member.key())) + ":";
            const bool present = i < cells.size();
            if (member.value().is_string()) {
                text += Engine::System::JsonText::Dump(Engine::System::Json(present ? cells[i] : std::string()));
            } else if (present && !cells[i].empty()) {
                text += cells[i];
            } else {
                // A blank cell is the member's zero: 0, or false for a switch (a bare 0 is not
                // a JSON boolean).
                text += member.value().is_boolean() ? "false" : "0";
            }
            ++i;
        }
        return text + "}";
    }

    const ConfigCompare<T>& Comparer() {
        if (!configCompare) configCompare.emplace(DefineCompare());
        return *configCompare;
    }

    std::optional<ConfigCompare<T>> configCompare;
    std::vector<std::string> importErrors;
};
