/*
 * Checks how a condition in a flow gets its value in two steps. Substitute fills ${NAME} from a
 * map of variables, and EvaluateCondition then compares or judges the resulting text. Both report
 * problems as text, one through why, the other in the result's error.
 */
#include "automation/Expression.h"

#include <gtest/gtest.h>

namespace Nocturo::Automation {
namespace {

TEST(Expression, SubstitutesKnownVariablesAndNamesAnUnknownOne) {
    Variables vars{{"WHO", "Santa"}, {"maestro.copiedText", "00:10"}};
    std::string out, why;
    EXPECT_TRUE(Substitute("Call ${WHO} at ${ maestro.copiedText }", vars, out, why));
    EXPECT_EQ(out, "Call Santa at 00:10");
    // An opening ${ with no closing brace is kept as plain text, not refused.
    EXPECT_TRUE(Substitute("a lone ${ stays", vars, out, why));
    EXPECT_EQ(out, "a lone ${ stays");
    EXPECT_FALSE(Substitute("${WHO} and ${WHAT}", vars, out, why));
    EXPECT_NE(why.find("no variable 'WHAT'"), std::string::npos) << why;
}

TEST(Expression, EvaluatesSimpleConditions) {
    struct Case {
        const char* text;
        bool value;
    };
    // Bare numbers compare by value, quoted ones as text. So 10 > 9 holds, but '10' > '9' does
    // not, as '1' sorts before '9'.
    const Case cases[] = {
        {"true", true},
        {"false", false},
        {"", false},
        {"0", false},
        {"null", false},
        {"undefined", false},
        {"Santa", true},
        {"'false'", false},
        {"3 == 3", true},
        {"3 == 3.0", true},
        {"'3' == '3.0'", false},
        {"a == b", false},
        {"a != b", true},
        {"10 > 9", true},
        {"'10' > '9'", false},
        {"2 <= 2", true},
        {"1 >= 2", false},
        {"1 < 2", true},
        {"'a == b' == 'a == b'", true},
        {"Video Call == Video Call", true},
    };
    for (const Case& c : cases) {
        ExpressionResult r = EvaluateCondition(c.text);
        EXPECT_TRUE(r.error.empty()) << c.text << ": " << r.error;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
    EXPECT_FALSE(EvaluateCondition("== 3").error.empty());
    EXPECT_FALSE(EvaluateCondition("'open").error.empty());
}

}  // namespace
}  // namespace Nocturo::Automation
