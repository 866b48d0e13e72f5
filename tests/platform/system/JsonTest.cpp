/*
 * Checks the JSON layer through one sample struct: Write turns it into text, and Read turns text
 * back into a struct or an error result. The tests cover member order, missing and extra members,
 * mistyped text, number ranges and broken UTF-8.
 */
#include "platform/system/Json.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// zeta comes before alpha, so sorted output would differ from declaration order. The non-zero
// defaults show whether a missing member was left alone or cleared.
struct Entry {
    int zeta = 1;
    std::string alpha = "a";
    Engine::System::InstanceRef icon;
    std::vector<int> unlocked;
    bool flag = true;
};
ENGINE_JSON_FIELDS(Entry, zeta, alpha, icon, unlocked, flag)

TEST(Json, WritesCompactlyInDeclarationOrderWithInstanceReferences) {
    Entry entry;
    entry.zeta = 5;
    entry.icon.instanceID = 1234;
    entry.unlocked = {0, 2};
    EXPECT_EQ(Engine::System::JsonText::Write(entry),
              R"({"zeta":5,"alpha":"a","icon":{"instanceID":1234},"unlocked":[0,2],"flag":true})");
}

TEST(Json, ReadsBackAndKeepsDefaultsForMissingMembers) {
    // The members come in another order, "extra" is unknown and ignored, and the absent unlocked
    // and flag keep their defaults.
    auto entry = Engine::System::JsonText::Read<Entry>(R"({"alpha":"b","icon":{"instanceID":7},"extra":[1],"zeta":9})");
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(entry->zeta, 9);
    EXPECT_EQ(entry->alpha, "b");
    EXPECT_EQ(entry->icon.instanceID, 7);
    EXPECT_TRUE(entry->unlocked.empty());
    EXPECT_TRUE(entry->flag);
    // A null reference reads as instanceID 0, not as an error.
    auto nullRef = Engine::System::JsonText::Read<Entry>(R"({"icon":null})");
    ASSERT_TRUE(nullRef);
    EXPECT_EQ(nullRef->icon.instanceID, 0);
}

TEST(Json, MalformedOrMistypedTextIsAnErrorNotAThrow) {
    // A missing member of Entry is fine, but a reference object without instanceID is an error.
    // The last text is well formed except for a byte that isn't valid UTF-8.
    for (const char* text : {"", "{", "{\"zeta\":}", "[1,2", "{\"zeta\":\"five\"}", "{\"icon\":5}",
                             "{\"icon\":{\"id\":5}}", "[]", "\"text\"", "{\"alpha\":\"\xff\"}"}) {
        auto entry = Engine::System::JsonText::Read<Entry>(text);
        EXPECT_FALSE(entry) << text;
        EXPECT_FALSE(entry.error().empty());
    }
}

TEST(Json, FractionalNumbersMustFitTheirWholeNumberMembers) {
    // The second and third values lie one step outside the range of int at either end. List
    // elements are checked as well as plain members.
    for (const char* text : {R"({"zeta":1e10})", R"({"zeta":-2147483649.0})", R"({"zeta":2147483648.0})",
                             R"({"unlocked":[1,3e9]})", R"({"unlocked":[-1e300]})"}) {
        auto entry = Engine::System::JsonText::Read<Entry>(text);
        EXPECT_FALSE(entry) << text;
        EXPECT_NE(entry.error().find("does not fit a whole-number field"), std::string::npos) << entry.error();
    }
    // Within range the fraction is dropped, as it always was.
    auto lowest = Engine::System::JsonText::Read<Entry>(R"({"zeta":-2147483648.0,"unlocked":[2.9,-0.5]})");
    ASSERT_TRUE(lowest) << lowest.error();
    // Written as a subtraction because 2147483648 doesn't fit an int literal.
    EXPECT_EQ(lowest->zeta, -2147483647 - 1);
    // The fraction is cut towards zero, so 2.9 gives 2 and -0.5 gives 0.
    EXPECT_EQ(lowest->unlocked, (std::vector<int>{2, 0}));
}

TEST(Json, OrderedObjectsKeepInsertionOrderAndDumpSurvivesBadUtf8) {
    Engine::System::Json json;
    json["z"] = 1;
    json["a"] = 2;
    json["m"] = "\xff";
    // The byte ff can't stand in UTF-8, so Dump writes the replacement character U+FFFD (EF BF BD)
    // in its place.
    EXPECT_EQ(Engine::System::JsonText::Dump(json), "{\"z\":1,\"a\":2,\"m\":\"\xEF\xBF\xBD\"}");
}

}  // namespace
