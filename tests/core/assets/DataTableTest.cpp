/*
 * Imports tab-separated text into two tables and checks the records, their order and the lines
 * that are logged. QuestionAndAnswerAssetClone covers how single cells and rows are read, and the
 * local PriceTable covers sorting and searching by two keys. The keys come from the ConfigCompare
 * that a table returns from DefineCompare; the last test uses that class directly.
 */
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/assets/BYDataTable.h"
#include "core/assets/QuestionAndAnswerAssetClone.h"

namespace {

struct Price {
    std::string item;
    int size = 0;
    float cost = 0;
    bool onSale = false;
};
ENGINE_JSON_FIELDS(Price, item, size, cost, onSale)

class PriceTable : public BYDataTable<Price> {
    ENGINE_TYPE("PriceTable")
public:
    // The order of the names matters: records are compared by item first, and size decides only
    // between equal items.
    ConfigCompare<Price> DefineCompare() override { return ConfigCompare<Price>({"item", "size"}); }
};

}  // namespace

TEST(BYDataTable, ImportsRowsAfterTheHeaderAndLogsWhatItBuilds) {
    Engine::ScopedLogCapture log;
    QuestionAndAnswerAssetClone table;
    // The blank line at the end of the text must not become a record.
    table.CreateBinaryFile("ID\tQuestion\tAnswer\n7\tHello?\tBoo!\n\n");
    ASSERT_EQ(table.GetAllRecords().size(), 1u);
    const QuestionAndAnswerData& record = table.GetAllRecords()[0];
    EXPECT_EQ(record.ID, 7);
    EXPECT_EQ(record.Question, "Hello?");
    EXPECT_EQ(record.Answer, "Boo!");
    // The import writes its trace of the members at error level, so an error line alone does not
    // mean that a row failed.
    for (const char* name : {"ID", "Question", "Answer"}) EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, name));
    EXPECT_EQ(log->Count(R"(r {"ID":7,"Question":"Hello?","Answer":"Boo!"})"), 1);
}

TEST(BYDataTable, CellsThatAreMissingEmptyOrQuotedImportSoundly) {
    struct Case {
        const char* row;
        int id;
        const char* question;
        const char* answer;
    };
    // A row that ends early leaves its remaining members at their defaults, and an ID cell with
    // nothing in it reads as 0. Quotes and backslashes are kept as they are, and the carriage
    // return of a Windows line end is dropped.
    const Case cases[] = {
        {"5", 5, "", ""},
        {"\tWho?", 0, "Who?", ""},
        {"2\tSay \"boo\"\tC:\\spooky\\", 2, "Say \"boo\"", "C:\\spooky\\"},
        {"3\tTabs\tand\r", 3, "Tabs", "and"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Engine::ScopedLogCapture log;
        QuestionAndAnswerAssetClone table;
        table.CreateBinaryFile(std::string("ID\tQuestion\tAnswer\n") + c.row + "\n");
        ASSERT_EQ(table.GetAllRecords().size(), 1u);
        EXPECT_EQ(table.GetAllRecords()[0].ID, c.id);
        EXPECT_EQ(table.GetAllRecords()[0].Question, c.question);
        EXPECT_EQ(table.GetAllRecords()[0].Answer, c.answer);
    }
}

TEST(BYDataTable, RowThatIsNotValidForItsMembersIsSkippedWithAnError) {
    Engine::ScopedLogCapture log;
    QuestionAndAnswerAssetClone table;
    // "seven" is no number, so that row is left out and reported as row 1, counted with the header
    // as row 0. The row after it is still read.
    table.CreateBinaryFile("ID\tQuestion\tAnswer\nseven\tHi\tHo\n8\tOk\tYes\n");
    ASSERT_EQ(table.GetAllRecords().size(), 1u);
    EXPECT_EQ(table.GetAllRecords()[0].ID, 8);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Row 1 of the table could not be read"));
}

TEST(BYDataTable, RecordsAreSortedByTheirKeysAndFoundByKeySearch) {
    Engine::ScopedLogCapture log;
    PriceTable table;
    // The rows arrive as mask 2, cape 1, mask 1 and must be stored as cape 1, mask 1, mask 2.
    table.CreateBinaryFile("item\tsize\tcost\tonSale\nmask\t2\t1.5\ttrue\ncape\t1\t3\nmask\t1\t0.5\tfalse\n");
    const auto& records = table.GetAllRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].item, "cape");
    EXPECT_EQ(records[1].size, 1);
    EXPECT_EQ(records[2].size, 2);
    // The values are given in the order of the keys in DefineCompare, and all of them must match:
    // mask exists, but not in size 3.
    const Price* found = table.GetRecordByKeySearch("mask", 2);
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->cost, 1.5f);
    EXPECT_TRUE(found->onSale);
    EXPECT_EQ(table.GetRecordByKeySearch("mask", 3), nullptr);
    EXPECT_EQ(table.GetRecordByKeySearch("hat", 1), nullptr);
}

TEST(ConfigCompare, RefusesUnknownMembersAndUnorderedKeys) {
    // An unknown member name is refused on construction, before anything is compared.
    EXPECT_THROW(ConfigCompare<Price>({"colour"}), std::invalid_argument);
    QuestionAndAnswerData one, two;
    one.ID = 1;
    two.ID = 2;
    // Without keys there is nothing to tell two records apart, so they count as equal.
    ConfigCompare<QuestionAndAnswerData> none({});
    EXPECT_EQ(none.Compare(one, two), 0);
    ConfigCompare<QuestionAndAnswerData> byId({"ID"});
    EXPECT_LT(byId.Compare(one, two), 0);
    EXPECT_GT(byId.Compare(two, one), 0);
    // Makes a record that carries the wanted key value, in the same type as the stored records.
    EXPECT_EQ(byId.CreateKeySearch({Engine::System::Json(9)}).ID, 9);
}
