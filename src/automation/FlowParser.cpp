/*
 * Reads YAML flow text into a tree of commands and refuses the whole flow at the first problem,
 * naming file and line. Each text passes through Prescan, which bounds its size with aliases
 * written out, before yaml-cpp builds nodes from it. Parser then turns the nodes into commands,
 * and makes a deeper Parser for each repeat body, inline command list and runFlow file. These
 * parsers share one Totals, so the limits on size, steps and turns hold for the flow as a whole.
 * Problems travel as FlowError up to ParseText, which turns them into the result's error text.
 */
#include "automation/FlowParser.h"

#include "automation/FlowRunner.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Nocturo::Automation {
namespace {

namespace fs = std::filesystem;

// A problem at a place in a file; caught at the top and turned into "file:line: message".
struct FlowError : std::runtime_error {
    // The file stays empty here because the helpers that throw know a node and its line but not
    // which file it came from.
    FlowError(int line_, const std::string& what) : std::runtime_error(what), line(line_) {}
    int line;
    std::string file;  // filled in by the parser of the file it was found in
};

// yaml-cpp counts lines from 0, while messages and Command::line count from 1.
int LineOf(const YAML::Node& node) { return node.Mark().line + 1; }

// A key with nothing after its colon is a null node and not a scalar, so "text:" alone is refused
// here instead of being read as an empty text.
std::string Scalar(const YAML::Node& node, const std::string& what) {
    if (!node.IsScalar()) throw FlowError(LineOf(node), what + " must be a plain value");
    return node.Scalar();
}

// A stream prints six digits by default, which would show a limit of 3600000 as 3.6e+06. Fifteen
// digits print it in full.
std::string Shown(double value) {
    std::ostringstream out;
    out << std::setprecision(15) << value;
    return out.str();
}

// A number from 0 to most; unit names it in the refusal ("ms" for 60000 ms).
double Number(const YAML::Node& node, const std::string& what, double most, const std::string& unit = "") {
    std::string text = Scalar(node, what);
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // The used count refuses trailing text such as "5s". The comparison with 0 also fails for
        // NaN, and isfinite refuses "inf", which stod would accept.
        if (used == text.size() && value >= 0 && std::isfinite(value)) {
            if (value <= most) return value;
            throw FlowError(LineOf(node), what + " must be at most " + Shown(most) + unit + ", got '" + text + "'");
        }
    } catch (const FlowError&) {
        // FlowError is a std::exception as well. Without this rethrow the handler below would
        // swallow it, and a number that is too large would be reported as not being a number of at
        // least 0.
        throw;
    } catch (const std::exception&) {}
    throw FlowError(LineOf(node), what + " must be a number of at least 0, got '" + text + "'");
}

// Waits and timeouts in milliseconds, as the flows write them.
double Milliseconds(const YAML::Node& node, const std::string& what) {
    // The limit is kept in seconds, so it is scaled up for the check and the result scaled down:
    // "3000" is checked in milliseconds and returned as 3.
    return Number(node, what, FlowParser::kMostWaitSeconds * 1000.0, " ms") / 1000.0;
}

bool Boolean(const YAML::Node& node, const std::string& what) {
    // The words are compared exactly as written, so "True" or "1" is refused.
    std::string text = Scalar(node, what);
    if (text == "true" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "no" || text == "off") return false;
    throw FlowError(LineOf(node), what + " must be true or false, got '" + text + "'");
}

using Keys = std::vector<std::string>;

Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Options are read by asking the map for known names, so a misspelt one would go unnoticed. This
// check has to list each key its command reads, or a valid option is refused.
void RefuseUnknownKeys(const YAML::Node& map, const std::string& command, const Keys& known) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        std::string key = it->first.Scalar();
        bool found = false;
        for (const std::string& k : known) found = found || key == k;
        if (!found) throw FlowError(LineOf(it->first), command + " has no option '" + key + "'");
    }
}

int WholeNumber(const YAML::Node& node, const std::string& what, double least, double most) {
    // Called with the largest double as its bound so that a value out of range gets the message
    // below, which names both ends of the range.
    double v = Number(node, what, std::numeric_limits<double>::max());
    // Range first: converting a number beyond int is undefined.
    if (v < least || v > most || v != std::floor(v))
        throw FlowError(LineOf(node), what + " must be a whole number from " +
                                          std::to_string(static_cast<long long>(least)) + " to " +
                                          std::to_string(static_cast<long long>(most)));
    return static_cast<int>(v);
}

// The keys a selector map may hold beside those of its command.
const Keys kSelectorKeys = {"text",  "id",    "index",  "enabled", "selected",      "checked", "focused",
                            "below", "above", "leftOf", "rightOf", "containsChild", "childOf"};

// A selector from "text" or from a map of selector keys; extra are the command's own keys,
// which the command reads from the same map. depth counts the relations around it.
Selector ParseSelector(const YAML::Node& node, const std::string& command, const Keys& extra = {}, int depth = 0) {
    if (depth > FlowParser::kMostDepth)
        throw FlowError(LineOf(node), command + " nests relations more than " + std::to_string(FlowParser::kMostDepth) +
                                          " levels deep");
    Selector s;
    if (node.IsScalar()) {
        // A plain value is short for {text: value}; an empty one is refused by the check at the
        // end.
        s.text = node.Scalar();
    } else if (node.IsMap()) {
        RefuseUnknownKeys(node, command, kSelectorKeys + extra);
        if (node["text"]) s.text = Scalar(node["text"], command + " text");
        if (node["id"]) s.id = Scalar(node["id"], command + " id");
        if (node["index"]) s.index = WholeNumber(node["index"], command + " index", 0, 100000);
        if (node["enabled"]) s.enabled = Boolean(node["enabled"], command + " enabled");
        if (node["selected"]) s.selected = Boolean(node["selected"], command + " selected");
        if (node["checked"]) s.checked = Boolean(node["checked"], command + " checked");
        if (node["focused"]) s.focused = Boolean(node["focused"], command + " focused");
        using R = Selector::Relation;
        // Relations are stored in this fixed order, whatever order the file uses. Each anchor is a
        // full selector that may hold relations of its own; it gets no extra command keys and
        // counts one level deeper.
        for (R r : {R::Below, R::Above, R::LeftOf, R::RightOf, R::ContainsChild, R::ChildOf}) {
            const char* key = RelationName(r);
            if (node[key])
                s.related.push_back(
                    {r, std::make_shared<Selector>(ParseSelector(node[key], command + " " + key, {}, depth + 1))});
        }
    } else {
        throw FlowError(LineOf(node), command + " needs a text or a map with text: or id:");
    }
    // State flags and an index only narrow matches down, so {enabled: true} alone names no target
    // and is refused.
    if (s.empty()) throw FlowError(LineOf(node), command + " needs a non-empty text, id or relation");
    return s;
}

// The command keys of a step that waits for its target.
void ReadWaitKeys(const YAML::Node& map, const std::string& command, Command& cmd) {
    // A step such as "tapOn: Play" has a plain value and so no options; yaml-cpp throws when a
    // scalar is asked for a key.
    if (!map.IsMap()) return;
    if (map["optional"]) cmd.optional = Boolean(map["optional"], command + " optional");
    // Replaces the waiting time the command already holds, so a command with a default of its own
    // has to set it before calling this.
    if (map["timeout"]) cmd.seconds = Milliseconds(map["timeout"], command + " timeout");
    if (map["label"]) cmd.label = Scalar(map["label"], command + " label");
}
// Has to match the keys ReadWaitKeys reads: one listed here but not read there would be accepted
// and then ignored.
const Keys kWaitKeys = {"optional", "timeout", "label"};

// "50%, 80%" -> (0.5, 0.8)
Engine::Vector2 ParsePoint(const YAML::Node& node, const std::string& what) {
    std::string text = Scalar(node, what);
    auto comma = text.find(',');
    auto part = [&](std::string p) {
        while (!p.empty() && p.front() == ' ') p.erase(p.begin());
        while (!p.empty() && p.back() == ' ') p.pop_back();
        // The percent sign is required and then cut off, so that "50%" leaves "50" for stod, which
        // becomes 0.5.
        if (p.empty() || p.back() != '%') throw FlowError(LineOf(node), what + " must be 'X%, Y%', got '" + text + "'");
        p.pop_back();
        try {
            size_t used = 0;
            double v = std::stod(p, &used);
            if (used == p.size() && v >= 0 && v <= 100) return static_cast<float>(v / 100.0);
        } catch (const std::exception&) {}
        // Reached when stod throws, when characters are left over and when the value is out of
        // range, so one message covers the three cases.
        throw FlowError(LineOf(node), what + " must be 'X%, Y%' with percentages from 0 to 100, got '" + text + "'");
    };
    if (comma == std::string::npos) throw FlowError(LineOf(node), what + " must be 'X%, Y%', got '" + text + "'");
    // Only the first comma splits. In "50%, 80%, 10%" the second part is "80%, 10%", which is not
    // a single number and is refused.
    return {part(text.substr(0, comma)), part(text.substr(comma + 1))};
}

// A direction names the way the finger moves. As y grows downwards, UP goes from 0.7 to 0.3 of the
// height.
struct SwipeDirection {
    const char* name;
    Engine::Vector2 from, to;  // fractions of the screen, y down
};
// UP has to stay the first entry, because the scroll command takes its start and end from
// kDirections[0].
constexpr SwipeDirection kDirections[] = {
    {"UP", {0.5f, 0.7f}, {0.5f, 0.3f}},
    {"DOWN", {0.5f, 0.3f}, {0.5f, 0.7f}},
    {"LEFT", {0.8f, 0.5f}, {0.2f, 0.5f}},
    {"RIGHT", {0.2f, 0.5f}, {0.8f, 0.5f}},
};

const SwipeDirection* FindDirection(const std::string& name) {
    for (const SwipeDirection& d : kDirections)
        if (name == d.name) return &d;
    return nullptr;
}

// Hands back the name as well as the table entry, since the command keeps the name for its
// description.
const SwipeDirection* ParseDirection(const YAML::Node& node, const std::string& what, std::string& name) {
    name = Scalar(node, what);
    const SwipeDirection* d = FindDirection(name);
    if (!d) throw FlowError(LineOf(node), what + " must be UP, DOWN, LEFT or RIGHT, got '" + name + "'");
    return d;
}

// Walks the documents of a text without building them, before yaml-cpp builds the nodes:
// - it stops at the first document too many, noting where that one's content starts. yaml-cpp
//   never gets past a ',' outside brackets at the top level and reports an empty document there
//   again and again, so LoadAll would never return; counting first bounds the walk;
// - it weighs the text as the flow will see it, every alias standing for a copy of its anchor's
//   node, so that a few lines of aliases of aliases cannot grow into gigabytes of steps;
// - it refuses a quoted text that is never closed, which yaml-cpp takes to run to the end.
class Prescan : public YAML::EventHandler {
public:
    // One header and one command list. The number also serves as the index of the first document
    // too many when a flow is refused.
    static constexpr int kMostDocuments = 2;

    // Throws what YAML::Parser throws for text that is not YAML, and FlowError for the above.
    void Walk(const std::string& source, uint64_t mostWeight) {
        source_ = &source;
        mostWeight_ = mostWeight;
        std::istringstream in(source);
        YAML::Parser parser(in);
        // Ends when the text runs out or once the third document has been counted, so documents_
        // never passes kMostDocuments + 1.
        while (documents_ <= kMostDocuments && parser.HandleNextDocument(*this)) {}
    }
    bool TooMany() const { return documents_ > kMostDocuments; }
    int ExtraLine() const { return extraLine_; }
    // The size of the text with every alias written out: one for each node and a scalar's bytes.
    uint64_t Weight() const { return weight_; }

    // The weight is not reset here, so the header and the command list count together towards the
    // limit.
    void OnDocumentStart(const YAML::Mark&) override {
        ++documents_;
        // Anchors are numbered afresh in each document.
        anchors_.clear();
        open_.clear();
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Leaf(mark, anchor, 1); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Content(mark);
        // For "&a [*a]" the anchor is still marked kOpen when its alias arrives. Writing such an
        // alias out would never end, so it has no weight to add.
        if (anchor >= anchors_.size() || anchors_[anchor] == kOpen)
            throw FlowError(mark.line + 1, "an alias stands inside the node it names");
        // The alias costs as much as the node it names. "&a [x, y]" weighs 1 for the list and 2
        // for each one-letter text, 5 in all, and each *a adds another 5.
        Add(anchors_[anchor], mark);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        // yaml-cpp tags every scalar that is not plain with "!".
        if (tag == "!") RefuseUnclosedQuote(mark);
        Leaf(mark, anchor, 1 + value.size());
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(mark, anchor);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(mark, anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    // Marks an anchor whose node is still being read. Real weights stop at mostWeight_ + 1, so
    // they do not reach this value as long as the limit is far below it.
    static constexpr uint64_t kOpen = ~uint64_t{0};

    struct Node {
        YAML::anchor_t anchor;
        uint64_t weight;
        YAML::Mark mark;
    };

    void Content(const YAML::Mark& mark) {
        // Lines are stored counting from 1, so 0 can mean that none has been noted yet and the
        // first content of the extra document wins.
        if (documents_ > kMostDocuments && extraLine_ == 0) extraLine_ = mark.line + 1;
    }
    void Name(YAML::anchor_t anchor, uint64_t weight) {
        // yaml-cpp numbers anchors from 1 and passes 0 for a node without one.
        if (anchor == 0) return;
        if (anchor >= anchors_.size()) anchors_.resize(anchor + 1, 0);
        anchors_[anchor] = weight;
    }
    // Weights saturate just past the limit, so even 64 doublings cannot wrap around.
    void Add(uint64_t weight, const YAML::Mark& mark) {
        // The weight goes to the innermost open list or map, or to the whole text when none is
        // open.
        uint64_t& into = open_.empty() ? weight_ : open_.back().weight;
        // Both the addend and the sum are capped. With a limit of 100, adding 80 to 60 stores 101,
        // which still reads as too heavy.
        into = std::min(into + std::min(weight, mostWeight_ + 1), mostWeight_ + 1);
        if (open_.empty() && weight_ > mostWeight_) TooHeavy(mark);
    }
    void Leaf(const YAML::Mark& mark, YAML::anchor_t anchor, uint64_t weight) {
        Content(mark);
        Name(anchor, weight);
        Add(weight, mark);
    }
    void Open(const YAML::Mark& mark, YAML::anchor_t anchor) {
        Content(mark);
        // The anchor is named before its content is read, so that an alias inside the node finds
        // kOpen and not a weight.
        Name(anchor, kOpen);
        // Starts at 1 for the list or map itself; its children add to this entry until Close.
        open_.push_back({anchor, 1, mark});
    }
    void Close() {
        // Copied before the pop, as the entry is gone afterwards. The pop has to come before Add,
        // so that the finished weight goes to the parent and not back into the node itself.
        Node node = open_.back();
        open_.pop_back();
        Name(node.anchor, node.weight);
        Add(node.weight, node.mark);
        // The whole is at least as heavy as any part: stop at the first part over the limit.
        if (node.weight > mostWeight_) TooHeavy(node.mark);
    }
    [[noreturn]] void TooHeavy(const YAML::Mark& mark) const {
        throw FlowError(mark.line + 1, "the flow grows past " + std::to_string(mostWeight_) +
                                           " bytes once its aliases are written out");
    }

    // From the scalar's start (after any anchor or tag) to its closing quote: a double-quoted
    // text ends at a '"' that no '\' escapes, a single-quoted one at a '\'' that is not doubled.
    void RefuseUnclosedQuote(const YAML::Mark& mark) const {
        const std::string& s = *source_;
        // A negative position means the mark points nowhere. Starting at the end of the text then
        // makes the check return without a refusal.
        size_t i = mark.pos < 0 ? s.size() : static_cast<size_t>(mark.pos);
        // Each turn steps over one '&name' or '!tag' and the blanks behind it, so &a !t "x" takes
        // two turns to reach the quote.
        while (i < s.size() && (s[i] == '&' || s[i] == '!')) {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r') ++i;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
        }
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return;  // a block text (| or >)
        const char quote = s[i];
        for (++i; i < s.size(); ++i) {
            if (quote == '"' && s[i] == '\\') {
                // Skips the escaped character, so the \" in "a\"b" does not end the text.
                ++i;
            } else if (s[i] == quote) {
                // Two single quotes in a row stand for one inside the text: 'it''s' ends at its
                // last quote, not at the pair.
                if (quote == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
                else return;
            }
        }
        throw FlowError(mark.line + 1, std::string("the text that starts with ") + quote + " is never closed");
    }

    // Borrowed from the caller of Walk and used only while Walk runs.
    const std::string* source_ = nullptr;
    uint64_t mostWeight_ = 0;
    int documents_ = 0;
    int extraLine_ = 0;
    uint64_t weight_ = 0;
    std::vector<uint64_t> anchors_;  // the weight of each anchor's node; kOpen while it is read
    std::vector<Node> open_;         // the sequences and maps being read, outermost first
};

// What every file of one flow shares while it is read: the bounds hold for the whole.
struct Totals {
    // Holds the chain of files that are open right now, not each file ever read, so a flow may run
    // the same file twice in a row.
    std::set<std::string> openFiles;  // the runFlow files being read, the top one first
    uint64_t weight = 0;              // of the texts read, aliases written out
    // A repeat of 10 turns around 3 commands adds 4 to this and 31 to runSteps: 1 for the repeat
    // and 30 for its commands.
    int64_t steps = 0;                // commands written in the flow and the files it pulls in
    int64_t runSteps = 0;             // commands run, with each repeat multiplied out
};

// Reads a flow file: only a regular file (a folder reads as an empty text, a device may never
// end), and no more of it than a flow may hold.
bool ReadFlowFile(const fs::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // With an error code, status reports trouble through its result instead of throwing, and the
    // reasons below are told apart by that result.
    if (!fs::is_regular_file(status)) {
        why = status.type() == fs::file_type::not_found ? "does not exist"
              : fs::exists(status)                      ? "is not a file"
                                                        : "cannot be opened: " + ec.message();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    // Asks for one byte more than allowed. A file of exactly the limit then still fits, while a
    // larger one shows itself without being read to its end.
    text.assign(FlowParser::kMostFlowBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that meets the end early sets the stream's fail bit, so the number of bytes is taken
    // from gcount and not from the stream's state.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > FlowParser::kMostFlowBytes) {
        why = "is larger than " + std::to_string(FlowParser::kMostFlowBytes) + " bytes";
        return false;
    }
    return true;
}

class Parser {
public:
    // turns: how often each of these commands runs, the repeats around it multiplied out.
    Parser(Totals& totals, int64_t turns, int depth) : totals_(totals), turns_(turns), depth_(depth) {}

    std::shared_ptr<Flow> ParseDocuments(const std::string& source, const std::string& file) {
        try {
            return ParseDocumentsOf(source, file);
        } catch (FlowError& e) {
            // The parser closest to the problem fills this in first, and the parsers of the outer
            // files leave it alone. As the error is caught by reference, the bare throw passes on
            // the changed object.
            if (e.file.empty()) e.file = file;
            throw;
        }
    }

private:
    std::shared_ptr<Flow> ParseDocumentsOf(const std::string& source, const std::string& file) {
        file_ = file;
        std::vector<YAML::Node> docs;
        try {
            // ReadFlowFile has already bounded files; this check covers text given directly to
            // ParseText.
            if (source.size() > FlowParser::kMostFlowBytes)
                throw FlowError(1, "a flow holds at most " + std::to_string(FlowParser::kMostFlowBytes) + " bytes");
            Prescan prescan;
            // Only what earlier files left over may be used: with a limit of 100 and 30 spent,
            // this text may weigh 70. The walk has to come before LoadAll, which builds the nodes.
            prescan.Walk(source, FlowParser::kMostExpandedBytes - totals_.weight);
            if (prescan.TooMany())
                throw FlowError(prescan.ExtraLine(), "a flow has at most a header and a command list");
            totals_.weight += prescan.Weight();
            docs = YAML::LoadAll(source);
        } catch (const YAML::Exception& e) {
            // Covers what both the walk and LoadAll throw for broken YAML. FlowError is not a
            // YAML::Exception and passes through untouched.
            throw FlowError(e.mark.line + 1, "invalid YAML: " + e.msg);
        }
        auto flow = std::make_shared<Flow>();
        flow->file = file;
        YAML::Node commands;
        // A header counts only when a second document follows it. A lone document is taken as the
        // command list, so a header on its own is refused below as not being a list.
        if (docs.size() == 2 && docs[0].IsMap()) {
            const YAML::Node& header = docs[0];
            // name and tags are accepted in a header but not read.
            RefuseUnknownKeys(header, "the header", {"appId", "name", "tags", "env"});
            if (header["appId"]) flow->appId = Scalar(header["appId"], "appId");
            if (header["env"]) flow->env = ParseEnv(header["env"], "env");
            commands = docs[1];
        } else if (docs.size() == 1) {
            commands = docs[0];
        } else if (docs.empty()) {
            throw FlowError(1, "the flow has no commands");
        } else if (docs.size() == 2) {
            throw FlowError(LineOf(docs[0]), "the header before '---' must be a map such as 'appId: nocturo'");
        } else {
            throw FlowError(LineOf(docs[Prescan::kMostDocuments]), "a flow has at most a header and a command list");
        }
        // Also catches an empty command list after a header, which yaml-cpp gives as a null node.
        if (!commands.IsSequence())
            throw FlowError(commands.IsDefined() ? LineOf(commands) : 1,
                            "the commands must be a list ('- tapOn: ...')");
        flow->commands = ParseList(commands);
        return flow;
    }

    std::vector<Command> ParseList(const YAML::Node& list) {
        std::vector<Command> out;
        for (const auto& item : list) out.push_back(ParseCommand(item));
        return out;
    }

    // Commands inside a repeat or a runFlow: one level deeper, run turns times each.
    std::vector<Command> ParseNested(const YAML::Node& list, int line, int64_t turns) {
        if (depth_ + 1 > FlowParser::kMostDepth)
            throw FlowError(
                line, "repeat and runFlow nest more than " + std::to_string(FlowParser::kMostDepth) + " levels deep");
        // The inner parser carries the multiplied turns: a repeat of 4 inside a repeat of 3 gives
        // its commands 12. Totals is passed by reference, so what the inner parser counts is seen
        // here too.
        Parser inner(totals_, turns_ * turns, depth_ + 1);
        // Needed for the commands' file names and for runFlow paths, which are resolved from this
        // file's folder.
        inner.file_ = file_;
        return inner.ParseList(list);
    }

    // env: {NAME: value, ...}
    static Variables ParseEnv(const YAML::Node& node, const std::string& what) {
        if (!node.IsMap()) throw FlowError(LineOf(node), what + " must be a map of NAME: value");
        Variables vars;
        for (auto it = node.begin(); it != node.end(); ++it) {
            std::string name = Scalar(it->first, what + " name");
            // The cast matters because isalpha is undefined for a negative char, which a byte of a
            // non-ASCII letter can be.
            bool good = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
            for (char c : name) good = good && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.');
            if (!good)
                throw FlowError(LineOf(it->first), what + " name '" + name + "' must be letters, digits, '_' or '.'");
            vars[name] = Scalar(it->second, what + " " + name);
        }
        return vars;
    }

    // when: / while: {visible, notVisible, true, platform}
    static Condition ParseCondition(const YAML::Node& node, const std::string& what) {
        if (!node.IsMap()) throw FlowError(LineOf(node), what + " must be a map such as {visible: ...}");
        RefuseUnknownKeys(node, what, {"visible", "notVisible", "true", "platform"});
        Condition c;
        if (node["visible"]) c.visible = ParseSelector(node["visible"], what + " visible");
        if (node["notVisible"]) c.notVisible = ParseSelector(node["notVisible"], what + " notVisible");
        // Kept as text. It is not evaluated while parsing, since it may hold variables that get
        // their values when the flow runs.
        if (node["true"]) c.expression = Scalar(node["true"], what + " true");
        if (node["platform"]) {
            c.platform = Scalar(node["platform"], what + " platform");
            if (*c.platform != "Android" && *c.platform != "iOS" && *c.platform != "Web")
                throw FlowError(LineOf(node["platform"]),
                                what + " platform must be Android, iOS or Web, got '" + *c.platform + "'");
        }
        // An empty Condition means that none was given, so an empty map here would turn a while or
        // when into no condition at all.
        if (c.empty()) throw FlowError(LineOf(node), what + " needs visible, notVisible, true or platform");
        return c;
    }

    std::shared_ptr<Flow> ParseBody(const YAML::Node& list, const std::string& what, int line, int64_t turns = 1) {
        if (!list.IsSequence()) throw FlowError(LineOf(list), what + " must be a list");
        // Wrapped in a Flow so that inline commands and flow files have the same form in
        // Command::body; here appId and env stay empty.
        auto body = std::make_shared<Flow>();
        body->file = file_;
        body->commands = ParseNested(list, line, turns);
        return body;
    }

    std::shared_ptr<Flow> ParseFlowFile(const Command& cmd) {
        // A relative path starts from the folder of the file that names it, not from the working
        // directory: "login.yaml" in flows/main.yaml means flows/login.yaml.
        fs::path target =
            fs::path(cmd.text).is_absolute() ? fs::path(cmd.text) : fs::path(file_).parent_path() / cmd.text;
        // A name the system refuses (too long, say) cannot be read either.
        std::error_code ec;
        // The canonical path makes different spellings of one file equal, so "a.yaml" and
        // "sub/../a.yaml" are recognised as the same when looking for a loop.
        std::string key = fs::weakly_canonical(target, ec).string();
        std::string text, why = "cannot be opened: " + ec.message();
        if (ec || !ReadFlowFile(target, text, why))
            throw FlowError(cmd.line, "runFlow cannot read '" + target.string() + "': it " + why);
        // A file that is still being read further up the chain would pull itself in without end.
        if (totals_.openFiles.count(key))
            throw FlowError(cmd.line, "runFlow of '" + cmd.text + "' would run itself again");
        // Each nested file is a parser deeper on the stack: a chain of runFlow files ends here.
        if (totals_.openFiles.size() >= static_cast<size_t>(FlowParser::kMostNestedFlows))
            throw FlowError(cmd.line, "runFlow nests flow files more than " +
                                          std::to_string(FlowParser::kMostNestedFlows) + " deep");
        if (depth_ + 1 > FlowParser::kMostDepth)
            throw FlowError(cmd.line, "repeat and runFlow nest more than " + std::to_string(FlowParser::kMostDepth) +
                                          " levels deep");
        // Entered before parsing, so that the nested file sees itself in the chain, and taken out
        // afterwards so that a later step may run it again. If parsing throws, the entry stays,
        // which does no harm because the whole parse ends with it.
        totals_.openFiles.insert(key);
        // The turns are passed on unchanged, because a runFlow runs its file once each time it is
        // reached.
        Parser nested(totals_, turns_, depth_ + 1);
        auto body = nested.ParseDocuments(text, target.string());
        totals_.openFiles.erase(key);
        return body;
    }

    Command ParseCommand(const YAML::Node& item) {
        Command cmd;
        cmd.line = LineOf(item);
        cmd.file = file_;
        if (++totals_.steps > FlowParser::kMostSteps)
            throw FlowError(cmd.line, "the flow has more than " + std::to_string(FlowParser::kMostSteps) +
                                          " steps, counting those of its runFlow files");
        // Counts one run for each turn of the repeats around the step, before its body is read. A
        // tapOn with repeat: 5 adds its other four taps at the end of this method.
        CountRunSteps(cmd.line, turns_);
        // The default for steps that wait. Commands for which seconds means something else, such
        // as swipe and wait, overwrite it below.
        cmd.seconds = FlowParser::kDefaultTimeout;
        std::string name;
        YAML::Node arg;
        // "- back" arrives as a plain value, and "- tapOn: Play" as a map with a single key. Two
        // commands under one dash make a map of size 2 and are refused.
        if (item.IsScalar()) {
            name = item.Scalar();
        } else if (item.IsMap() && item.size() == 1) {
            name = item.begin()->first.Scalar();
            arg = item.begin()->second;
        } else {
            throw FlowError(cmd.line, "each step is a command name or a map with one command");
        }
        // A bare "back" and a "back:" with nothing behind it both count as having no value.
        bool hasArg = arg.IsDefined() && !arg.IsNull();
        auto need = [&](bool ok, const std::string& what) {
            if (!ok) throw FlowError(cmd.line, name + " " + what);
        };
        bool isMap = hasArg && arg.IsMap();

        if (name == "launchApp") {
            cmd.kind = CommandKind::LaunchApp;
            if (hasArg) {
                need(isMap, "takes a map such as {clearState: true}");
                RefuseUnknownKeys(arg, name,
                                  {"clearState", "appId", "stopApp", "label", "consentStored", "waitForHub"});
                if (arg["clearState"]) cmd.clearState = Boolean(arg["clearState"], "clearState");
                if (arg["consentStored"]) cmd.consentStored = Boolean(arg["consentStored"], "consentStored");
                if (arg["waitForHub"]) cmd.waitForHub = Boolean(arg["waitForHub"], "waitForHub");
                if (arg["stopApp"]) cmd.stopApp = Boolean(arg["stopApp"], "stopApp");
                if (arg["label"]) cmd.label = Scalar(arg["label"], "launchApp label");
                // Checked after both options are read, because stopApp is true unless it is given.
                need(cmd.stopApp || !cmd.clearState, "cannot clear the state of an app it does not stop");
            }
        } else if (name == "tapOn" || name == "doubleTapOn" || name == "longPressOn") {
            cmd.kind = name == "tapOn"         ? CommandKind::TapOn
                       : name == "doubleTapOn" ? CommandKind::DoubleTapOn
                                               : CommandKind::LongPressOn;
            need(hasArg, "needs a text or {id: ...}");
            Keys own = kWaitKeys;
            if (cmd.kind == CommandKind::TapOn)
                own = own + Keys{"retryTapIfNoChange", "repeat", "delay", "waitToSettleTimeoutMs"};
            // With a point no selector is parsed, so a point together with text or id is refused
            // as an unknown option.
            if (cmd.kind == CommandKind::TapOn && isMap && arg["point"]) {
                RefuseUnknownKeys(arg, name, own + Keys{"point"});
                cmd.atPoint = true;
                cmd.from = ParsePoint(arg["point"], "tapOn point");
            } else {
                // The command's own keys are passed along because they stand in the same map as
                // the selector's, where they would otherwise be refused as unknown.
                cmd.selector = ParseSelector(arg, name, own);
            }
            ReadWaitKeys(arg, name, cmd);
            if (isMap && arg["repeat"]) cmd.times = WholeNumber(arg["repeat"], "tapOn repeat", 1, 1000);
            // Depends on times, so the repeat has to be read first. Taps that repeat are 0.1
            // seconds apart by default, and a delay given for tapOn replaces that.
            cmd.delay = cmd.kind == CommandKind::DoubleTapOn || cmd.times > 1 ? 0.1 : 0;
            if (isMap && arg["delay"]) cmd.delay = Milliseconds(arg["delay"], "tapOn delay");
            if (isMap && arg["retryTapIfNoChange"])
                cmd.retryTapIfNoChange = Boolean(arg["retryTapIfNoChange"], "retryTapIfNoChange");
            if (isMap && arg["waitToSettleTimeoutMs"])
                cmd.settleSeconds = Milliseconds(arg["waitToSettleTimeoutMs"], "waitToSettleTimeoutMs");
            // A double tap is stored as two taps with the delay chosen above.
            if (cmd.kind == CommandKind::DoubleTapOn) cmd.times = 2;
        } else if (name == "assertVisible" || name == "assertNotVisible" || name == "copyTextFrom") {
            cmd.kind = name == "assertVisible"      ? CommandKind::AssertVisible
                       : name == "assertNotVisible" ? CommandKind::AssertNotVisible
                                                    : CommandKind::CopyTextFrom;
            need(hasArg, "needs a text or {id: ...}");
            cmd.selector = ParseSelector(arg, name, kWaitKeys);
            ReadWaitKeys(arg, name, cmd);
        } else if (name == "assertTrue") {
            cmd.kind = CommandKind::AssertTrue;
            need(hasArg, "needs a condition such as ${COUNT} == 3");
            if (isMap) {
                RefuseUnknownKeys(arg, name, {"condition", "label", "optional"});
                // The cast is needed because a yaml-cpp node converts to bool only explicitly.
                need(static_cast<bool>(arg["condition"]), "needs a condition");
                cmd.text = Scalar(arg["condition"], "assertTrue condition");
                ReadWaitKeys(arg, name, cmd);
            } else {
                cmd.text = Scalar(arg, name);
            }
        } else if (name == "inputText") {
            cmd.kind = CommandKind::InputText;
            need(hasArg, "needs the text to type");
            if (isMap) {
                RefuseUnknownKeys(arg, name, {"text", "label"});
                need(static_cast<bool>(arg["text"]), "needs the text to type");
                cmd.text = Scalar(arg["text"], name);
                if (arg["label"]) cmd.label = Scalar(arg["label"], "inputText label");
            } else {
                cmd.text = Scalar(arg, name);
            }
        } else if (name == "eraseText") {
            // Without a count the tool erases 50 characters.
            cmd.kind = CommandKind::EraseText;
            // Set before the value is looked at, so that both a bare step and a map with just a
            // label keep it.
            cmd.times = 50;
            if (isMap) {
                RefuseUnknownKeys(arg, name, {"charactersToErase", "label"});
                if (arg["charactersToErase"])
                    cmd.times = WholeNumber(arg["charactersToErase"], "charactersToErase", 0, 100000);
                if (arg["label"]) cmd.label = Scalar(arg["label"], "eraseText label");
            } else if (hasArg) {
                cmd.times = WholeNumber(arg, "eraseText", 0, 100000);
            }
        } else if (name == "pressKey") {
            cmd.kind = CommandKind::PressKey;
            need(hasArg, "needs a key: back, home, enter or backspace");
            std::string key = Scalar(arg, name);
            // Lower case is what gets stored, so "Back" is accepted as "back"; the refusal below
            // shows the key as it was written.
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            need(key == "back" || key == "home" || key == "enter" || key == "backspace",
                 "supports back, home, enter and backspace, got '" + Scalar(arg, name) + "'");
            cmd.text = key;
        } else if (name == "back" || name == "background" || name == "foreground" || name == "hideKeyboard" ||
                   name == "stopApp" || name == "scroll") {
            cmd.kind = name == "back"           ? CommandKind::Back
                       : name == "background"   ? CommandKind::Background
                       : name == "foreground"   ? CommandKind::Foreground
                       : name == "hideKeyboard" ? CommandKind::HideKeyboard
                       : name == "stopApp"      ? CommandKind::StopApp
                                                : CommandKind::Scroll;
            // stopApp may name the app; there is only this one.
            need(!hasArg || (cmd.kind == CommandKind::StopApp && arg.IsScalar()), "takes no value");
            // Uses the UP swipe: the finger moves from 0.7 to 0.3 of the height in 0.4 seconds,
            // which brings up what lies further down.
            if (cmd.kind == CommandKind::Scroll)
                cmd.from = kDirections[0].from, cmd.to = kDirections[0].to, cmd.seconds = 0.4;
        } else if (name == "swipe") {
            cmd.kind = CommandKind::Swipe;
            need(isMap, "needs {direction: UP} or {start: 'X%, Y%', end: 'X%, Y%'}");
            RefuseUnknownKeys(arg, name, {"direction", "start", "end", "duration", "from", "label"});
            if (arg["label"]) cmd.label = Scalar(arg["label"], "swipe label");
            cmd.seconds = 0.4;
            if (arg["duration"])
                cmd.seconds =
                    Number(arg["duration"], "swipe duration", FlowParser::kMostSwipeSeconds * 1000.0, " ms") / 1000.0;
            if (arg["from"]) {
                // Only a direction can be turned into an offset from a target; start and end are
                // fixed places on the screen.
                need(arg["direction"] && !arg["start"] && !arg["end"],
                     "from a target needs a direction and no start or end");
                cmd.selector = ParseSelector(arg["from"], "swipe from");
            }
            if (arg["direction"]) {
                const SwipeDirection* d = ParseDirection(arg["direction"], "swipe direction", cmd.direction);
                // Across the middle of the screen, or from the target by the same distance.
                cmd.from = cmd.selector.empty() ? d->from : Engine::Vector2{0, 0};
                // For UP from a target this gives (0, 0.3 - 0.7) = (0, -0.4), a move up by 40% of
                // the screen height.
                cmd.to = cmd.selector.empty() ? d->to : d->to - d->from;
            } else {
                need(arg["start"] && arg["end"], "needs a direction, or both start and end");
                cmd.from = ParsePoint(arg["start"], "swipe start");
                cmd.to = ParsePoint(arg["end"], "swipe end");
            }
        } else if (name == "scrollUntilVisible") {
            cmd.kind = CommandKind::ScrollUntilVisible;
            need(isMap && arg["element"],
                 "needs {element: ...} and optionally direction, timeout, visibilityPercentage");
            RefuseUnknownKeys(arg, name,
                              {"element", "direction", "timeout", "visibilityPercentage", "optional", "label"});
            cmd.selector = ParseSelector(arg["element"], "scrollUntilVisible element");
            // Set ahead of ReadWaitKeys, so that a timeout in the map replaces the 20 seconds.
            cmd.seconds = 20;
            ReadWaitKeys(arg, name, cmd);
            cmd.direction = "DOWN";
            const SwipeDirection* d = FindDirection("DOWN");
            if (arg["direction"]) d = ParseDirection(arg["direction"], "scrollUntilVisible direction", cmd.direction);
            // Scrolling down moves the content up: the finger goes the other way, a short way
            // so that nothing is skipped.
            // Around a point in the upper quarter: while an MREC may show, the hub's screens
            // fill only the upper 61% of the screen, with the bottom bar at its foot.
            Engine::Vector2 centre{0.5f, 0.25f};
            // For DOWN the height part is (0.3 - 0.7) * 0.2 = -0.08, so the finger goes from 0.29
            // to 0.21, an upward move around the centre at 0.25.
            Engine::Vector2 way = (d->from - d->to) * 0.2f;
            cmd.from = centre - way * 0.5f;
            cmd.to = centre + way * 0.5f;
            if (arg["visibilityPercentage"])
                cmd.visibilityPercentage = WholeNumber(arg["visibilityPercentage"], "visibilityPercentage", 1, 100);
        } else if (name == "waitForAnimationToEnd") {
            cmd.kind = CommandKind::WaitForAnimationToEnd;
            if (hasArg) {
                need(isMap, "takes a map such as {timeout: 3000}");
                RefuseUnknownKeys(arg, name, {"timeout", "label"});
                ReadWaitKeys(arg, name, cmd);
            }
        } else if (name == "extendedWaitUntil") {
            cmd.kind = CommandKind::ExtendedWaitUntil;
            need(isMap, "needs {visible: ...} or {notVisible: ...} and an optional timeout");
            RefuseUnknownKeys(arg, name, {"visible", "notVisible", "timeout", "optional", "label"});
            // Two bools that differ mean that one was given and the other was not; both and
            // neither are refused alike.
            need(static_cast<bool>(arg["visible"]) != static_cast<bool>(arg["notVisible"]),
                 "needs exactly one of visible or notVisible");
            cmd.expectVisible = static_cast<bool>(arg["visible"]);
            cmd.selector = ParseSelector(cmd.expectVisible ? arg["visible"] : arg["notVisible"], name);
            ReadWaitKeys(arg, name, cmd);
        } else if (name == "takeScreenshot") {
            cmd.kind = CommandKind::TakeScreenshot;
            need(hasArg, "needs a file name");
            if (isMap) RefuseUnknownKeys(arg, name, {"path", "label"});
            // A map without a path is handed on as it is, and Scalar refuses it as not being a
            // plain value.
            cmd.text = Scalar(isMap && arg["path"] ? arg["path"] : arg, name);
            if (isMap && arg["label"]) cmd.label = Scalar(arg["label"], "takeScreenshot label");
            // The empty check comes first because front() must not be called on an empty string.
            // Any ".." is refused, even inside a name such as "a..b".
            need(!cmd.text.empty() && cmd.text.find("..") == std::string::npos && cmd.text.front() != '/',
                 "needs a plain file name inside the screenshot folder");
        } else if (name == "repeat") {
            cmd.kind = CommandKind::Repeat;
            need(isMap, "needs {times: N, commands: [...]} or {while: {...}, commands: [...]}");
            RefuseUnknownKeys(arg, name, {"times", "while", "commands", "label"});
            need(arg["commands"] && (arg["times"] || arg["while"]), "needs commands and times or while");
            if (arg["label"]) cmd.label = Scalar(arg["label"], "repeat label");
            if (arg["times"]) cmd.times = WholeNumber(arg["times"], "repeat times", 1, 100000);
            if (arg["while"]) {
                cmd.condition = ParseCondition(arg["while"], "repeat while");
                // Remembers that the count was written out. times alone cannot tell, since it is 1
                // both by default and when given as 1.
                if (arg["times"]) cmd.whileLimit = cmd.times;
            }
            // A while without times may go on for the runner's most turns.
            int64_t turns = arg["times"] ? cmd.times : FlowRunner::kMostWhileTurns;
            // Checked before the body is read. A repeat of 500 inside one of 100 counts as 50000
            // turns, although neither number says so by itself.
            if (turns_ * turns > FlowParser::kMostRepeatTurns)
                throw FlowError(cmd.line, "repeat runs its commands " + std::to_string(turns_ * turns) +
                                              " times with the repeats around it; at most " +
                                              std::to_string(FlowParser::kMostRepeatTurns));
            cmd.body = ParseBody(arg["commands"], "repeat commands", cmd.line, turns);
        } else if (name == "runFlow") {
            cmd.kind = CommandKind::RunFlow;
            need(hasArg, "needs a file name or {commands: [...]}");
            if (isMap) {
                RefuseUnknownKeys(arg, name, {"file", "commands", "when", "env", "label"});
                need(static_cast<bool>(arg["file"]) != static_cast<bool>(arg["commands"]),
                     "needs exactly one of file or commands");
                if (arg["when"]) cmd.condition = ParseCondition(arg["when"], "runFlow when");
                if (arg["env"]) cmd.env = ParseEnv(arg["env"], "runFlow env");
                if (arg["label"]) cmd.label = Scalar(arg["label"], "runFlow label");
                if (arg["commands"]) {
                    // text stays empty in this case, and the step's description relies on that to
                    // print "(commands)".
                    cmd.body = ParseBody(arg["commands"], "runFlow commands", cmd.line);
                } else {
                    cmd.text = Scalar(arg["file"], name);
                    // ParseFlowFile takes the path from cmd.text, so the text has to be set first.
                    cmd.body = ParseFlowFile(cmd);
                }
            } else {
                cmd.text = Scalar(arg, name);
                cmd.body = ParseFlowFile(cmd);
            }
        } else if (name == "wait") {
            cmd.kind = CommandKind::Wait;
            need(isMap && arg["seconds"], "needs {seconds: N}");
            RefuseUnknownKeys(arg, name, {"seconds"});
            // Given in seconds, unlike the timeouts and delays of other commands, which are
            // written in milliseconds.
            cmd.seconds = Number(arg["seconds"], "wait seconds", FlowParser::kMostWaitSeconds, " s");
        } else if (name == "setNetwork") {
            cmd.kind = CommandKind::SetNetwork;
            need(hasArg, "needs on or off");
            std::string v = Scalar(arg, name);
            // YAML 1.1 readers turn bare on/off into booleans; yaml-cpp keeps the text.
            if (v == "on" || v == "true") cmd.on = true;
            else if (v == "off" || v == "false") cmd.on = false;
            else throw FlowError(cmd.line, "setNetwork needs on or off, got '" + v + "'");
        } else if (name == "grantPermission") {
            cmd.kind = CommandKind::GrantPermission;
            need(hasArg, "needs a permission name");
            cmd.text = Scalar(arg, name);
            need(cmd.text == "camera" || cmd.text == "microphone",
                 "accepts camera or microphone, got '" + cmd.text + "'");
        } else {
            throw FlowError(cmd.line, "unknown command '" + name + "'");
        }
        // Each tap of a repeated tapOn is a step of its own.
        if (cmd.kind == CommandKind::TapOn && cmd.times > 1) CountRunSteps(cmd.line, turns_ * (cmd.times - 1));
        return cmd;
    }

    void CountRunSteps(int line, int64_t steps) {
        // Added first and compared afterwards, so a flow with exactly kMostRunSteps runs is still
        // accepted.
        totals_.runSteps += steps;
        if (totals_.runSteps > FlowParser::kMostRunSteps)
            throw FlowError(line, "the flow would run more than " + std::to_string(FlowParser::kMostRunSteps) +
                                      " steps with its repeats multiplied out");
    }

    // Owned by ParseText, whose local Totals outlives the parsers that refer to it.
    Totals& totals_;
    const int64_t turns_;
    const int depth_;
    std::string file_;
};

}  // namespace

FlowParseResult FlowParser::ParseText(const std::string& source, const std::string& file) {
    FlowParseResult result;
    Totals totals;
    std::error_code ec;
    // The top file joins the chain too, so that a nested flow that runs it again is caught. Text
    // without a file name has nothing to enter.
    if (!file.empty()) totals.openFiles.insert(fs::weakly_canonical(fs::path(file), ec).string());
    try {
        Parser parser(totals, 1, 0);
        result.flow = parser.ParseDocuments(source, file);
    } catch (const FlowError& e) {
        // Names the nested file when the problem was found there, for example "flows/login.yaml:7:
        // ..." while main.yaml was being read.
        result.error = (e.file.empty() ? file : e.file) + ":" + std::to_string(e.line) + ": " + e.what();
        // A result carries either a flow or an error, not part of a flow beside an error.
        result.flow.reset();
    }
    return result;
}

FlowParseResult FlowParser::ParseFile(const std::string& path) {
    std::string text, why;
    // A top file that cannot be read has no line to point at, so the message gives just its path
    // and the reason.
    if (!ReadFlowFile(path, text, why)) return {nullptr, path + ": the flow file " + why};
    return ParseText(text, path);
}

}  // namespace Nocturo::Automation
