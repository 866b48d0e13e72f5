/*
 * Fills variables into texts and decides the conditions of flows. Substitute makes one pass and
 * does not look again at the values it inserts, so a value containing "${" stays as it is.
 * EvaluateCondition knows nothing of variables: a caller has to fill them in first and then pass
 * the finished text.
 */
#include "automation/Expression.h"

#include <cstdlib>

namespace Nocturo::Automation {
namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A value without its quotes; quoted tells whether it had them.
std::string Value(const std::string& raw, bool& quoted) {
    std::string v = Trim(raw);
    quoted = v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front();
    return quoted ? v.substr(1, v.size() - 2) : v;
}

bool AsNumber(const std::string& v, double& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    // The number has to use up the whole text: "12px" stops after two characters and so remains a
    // text.
    return end == v.c_str() + v.size();
}

bool Truthy(const std::string& v) {
    return !(v.empty() || v == "false" || v == "0" || v == "null" || v == "undefined");
}

}  // namespace

bool Substitute(const std::string& text, const Variables& vars, std::string& out, std::string& why) {
    out.clear();
    size_t at = 0;
    while (true) {
        size_t open = text.find("${", at);
        size_t close = open == std::string::npos ? open : text.find('}', open + 2);
        // A "${" without a closing brace is ordinary text and is copied with the rest.
        if (close == std::string::npos) {
            out += text.substr(at);
            return true;
        }
        std::string name = Trim(text.substr(open + 2, close - open - 2));
        auto it = vars.find(name);
        if (it == vars.end()) {
            why = "no variable '" + name + "' (give it with env: in the flow or -e " + name + "=VALUE)";
            return false;
        }
        out += text.substr(at, open - at) + it->second;
        at = close + 1;
    }
}

ExpressionResult EvaluateCondition(const std::string& text) {
    // The two-character operators come first. With "<" ahead of "<=", "a <= 3" would split into
    // "a" and "= 3".
    static const char* const kOperators[] = {"==", "!=", "<=", ">=", "<", ">"};
    // The first operator outside quotes splits the text.
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        for (const char* op : kOperators) {
            std::string o = op;
            if (text.compare(i, o.size(), o) != 0) continue;
            bool lq = false, rq = false;
            std::string left = Value(text.substr(0, i), lq), right = Value(text.substr(i + o.size()), rq);
            // The sides are checked with their quotes still on, so '' counts as a value and can be
            // compared with.
            if (Trim(text.substr(i + o.size())).empty() || Trim(text.substr(0, i)).empty())
                return {false, "'" + text + "' compares with nothing on one side"};
            double a = 0, b = 0;
            bool numbers = !lq && !rq && AsNumber(left, a) && AsNumber(right, b);
            // Unquoted 10 and 9 compare as numbers, so 10 is greater; '10' and '9' compare as
            // texts, where "1" sorts before "9".
            int order = numbers ? (a < b ? -1 : a > b ? 1 : 0) : left.compare(right) < 0 ? -1 : left == right ? 0 : 1;
            if (o == "==") return {order == 0, {}};
            if (o == "!=") return {order != 0, {}};
            if (o == "<=") return {order <= 0, {}};
            if (o == ">=") return {order >= 0, {}};
            if (o == "<") return {order < 0, {}};
            return {order > 0, {}};
        }
    }
    if (quote) return {false, "'" + text + "' has an unclosed quote"};
    bool quoted = false;
    return {Truthy(Value(text, quoted)), {}};
}

}  // namespace Nocturo::Automation
