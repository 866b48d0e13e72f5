#include "automation/FlowParser.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Nocturo::Automation {
namespace {

namespace fs = std::filesystem;

// A problem at a place in a file; caught at the top and turned into "file:line: message".
struct FlowError : std::runtime_error {
    FlowError(int line_, const std::string& what) : std::runtime_error(what), line(line_) {}
    int line;
    std::string file;  // filled in by the parser of the file it was found in
};

int LineOf(const YAML::Node& node) { return node.Mark().line + 1; }

std::string Scalar(const YAML::Node& node, const std::string& what) {
    if (!node.IsScalar()) throw FlowError(LineOf(node), what + " must be a plain value");
    return node.Scalar();
}

double Number(const YAML::Node& node, const std::string& what) {
    std::string text = Scalar(node, what);
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && value >= 0 && std::isfinite(value)) return value;
    } catch (const std::exception&) {}
    throw FlowError(LineOf(node), what + " must be a number of at least 0, got '" + text + "'");
}

bool Boolean(const YAML::Node& node, const std::string& what) {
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

void RefuseUnknownKeys(const YAML::Node& map, const std::string& command, const Keys& known) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        std::string key = it->first.Scalar();
        bool found = false;
        for (const std::string& k : known) found = found || key == k;
        if (!found) throw FlowError(LineOf(it->first), command + " has no option '" + key + "'");
    }
}

int WholeNumber(const YAML::Node& node, const std::string& what, double least, double most) {
    double v = Number(node, what);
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
// which the command reads from the same map.
Selector ParseSelector(const YAML::Node& node, const std::string& command, const Keys& extra = {}) {
    Selector s;
    if (node.IsScalar()) {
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
        for (R r : {R::Below, R::Above, R::LeftOf, R::RightOf, R::ContainsChild, R::ChildOf}) {
            const char* key = RelationName(r);
            if (node[key])
                s.related.push_back({r, std::make_shared<Selector>(ParseSelector(node[key], command + " " + key))});
        }
    } else {
        throw FlowError(LineOf(node), command + " needs a text or a map with text: or id:");
    }
    if (s.empty()) throw FlowError(LineOf(node), command + " needs a non-empty text, id or relation");
    return s;
}

// The command keys of a step that waits for its target.
void ReadWaitKeys(const YAML::Node& map, const std::string& command, Command& cmd) {
    if (!map.IsMap()) return;
    if (map["optional"]) cmd.optional = Boolean(map["optional"], command + " optional");
    if (map["timeout"]) cmd.seconds = Number(map["timeout"], command + " timeout") / 1000.0;
    if (map["label"]) cmd.label = Scalar(map["label"], command + " label");
}
const Keys kWaitKeys = {"optional", "timeout", "label"};

// "50%, 80%" -> (0.5, 0.8)
Engine::Vector2 ParsePoint(const YAML::Node& node, const std::string& what) {
    std::string text = Scalar(node, what);
    auto comma = text.find(',');
    auto part = [&](std::string p) {
        while (!p.empty() && p.front() == ' ') p.erase(p.begin());
        while (!p.empty() && p.back() == ' ') p.pop_back();
        if (p.empty() || p.back() != '%') throw FlowError(LineOf(node), what + " must be 'X%, Y%', got '" + text + "'");
        p.pop_back();
        try {
            size_t used = 0;
            double v = std::stod(p, &used);
            if (used == p.size() && v >= 0 && v <= 100) return static_cast<float>(v / 100.0);
        } catch (const std::exception&) {}
        throw FlowError(LineOf(node), what + " must be 'X%, Y%' with percentages from 0 to 100, got '" + text + "'");
    };
    if (comma == std::string::npos) throw FlowError(LineOf(node), what + " must be 'X%, Y%', got '" + text + "'");
    return {part(text.substr(0, comma)), part(text.substr(comma + 1))};
}

struct SwipeDirection {
    const char* name;
    Engine::Vector2 from, to;  // fractions of the screen, y down
};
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

const SwipeDirection* ParseDirection(const YAML::Node& node, const std::string& what, std::string& name) {
    name = Scalar(node, what);
    const SwipeDirection* d = FindDirection(name);
    if (!d) throw FlowError(LineOf(node), what + " must be UP, DOWN, LEFT or RIGHT, got '" + name + "'");
    return d;
}

// Walks the documents of a text without building them and stops at the first one too many,
// noting where that one's content starts. yaml-cpp never gets past a ',' outside brackets at
// the top level and reports an empty document there again and again, so LoadAll would never
// return; counting first bounds the walk.
class DocumentCounter : public YAML::EventHandler {
public:
    static constexpr int kMostDocuments = 2;

    // Throws what YAML::Parser throws for text that is not YAML.
    void Walk(const std::string& source) {
        std::istringstream in(source);
        YAML::Parser parser(in);
        while (documents_ <= kMostDocuments && parser.HandleNextDocument(*this)) {}
    }
    bool TooMany() const { return documents_ > kMostDocuments; }
    int ExtraLine() const { return extraLine_; }

    void OnDocumentStart(const YAML::Mark&) override { ++documents_; }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Content(mark); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { Content(mark); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
        Content(mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        Content(mark);
    }
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        Content(mark);
    }
    void OnMapEnd() override {}

private:
    void Content(const YAML::Mark& mark) {
        if (documents_ > kMostDocuments && extraLine_ == 0) extraLine_ = mark.line + 1;
    }

    int documents_ = 0;
    int extraLine_ = 0;
};

class Parser {
public:
    explicit Parser(std::set<std::string>& openFiles) : openFiles_(openFiles) {}

    std::shared_ptr<Flow> ParseDocuments(const std::string& source, const std::string& file) {
        try {
            return ParseDocumentsOf(source, file);
        } catch (FlowError& e) {
            if (e.file.empty()) e.file = file;
            throw;
        }
    }

private:
    std::shared_ptr<Flow> ParseDocumentsOf(const std::string& source, const std::string& file) {
        file_ = file;
        std::vector<YAML::Node> docs;
        try {
            DocumentCounter counter;
            counter.Walk(source);
            if (counter.TooMany())
                throw FlowError(counter.ExtraLine(), "a flow has at most a header and a command list");
            docs = YAML::LoadAll(source);
        } catch (const YAML::Exception& e) {
            throw FlowError(e.mark.line + 1, "invalid YAML: " + e.msg);
        }
        auto flow = std::make_shared<Flow>();
        flow->file = file;
        YAML::Node commands;
        if (docs.size() == 2 && docs[0].IsMap()) {
            const YAML::Node& header = docs[0];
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
            throw FlowError(LineOf(docs[DocumentCounter::kMostDocuments]),
                            "a flow has at most a header and a command list");
        }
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

    // env: {NAME: value, ...}
    static Variables ParseEnv(const YAML::Node& node, const std::string& what) {
        if (!node.IsMap()) throw FlowError(LineOf(node), what + " must be a map of NAME: value");
        Variables vars;
        for (auto it = node.begin(); it != node.end(); ++it) {
            std::string name = Scalar(it->first, what + " name");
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
        if (node["true"]) c.expression = Scalar(node["true"], what + " true");
        if (node["platform"]) {
            c.platform = Scalar(node["platform"], what + " platform");
            if (*c.platform != "Android" && *c.platform != "iOS" && *c.platform != "Web")
                throw FlowError(LineOf(node["platform"]),
                                what + " platform must be Android, iOS or Web, got '" + *c.platform + "'");
        }
        if (c.empty()) throw FlowError(LineOf(node), what + " needs visible, notVisible, true or platform");
        return c;
    }

    std::shared_ptr<Flow> ParseBody(const YAML::Node& list, const std::string& what) {
        if (!list.IsSequence()) throw FlowError(LineOf(list), what + " must be a list");
        auto body = std::make_shared<Flow>();
        body->file = file_;
        body->commands = ParseList(list);
        return body;
    }

    std::shared_ptr<Flow> ParseFlowFile(const Command& cmd) {
        fs::path target =
            fs::path(cmd.text).is_absolute() ? fs::path(cmd.text) : fs::path(file_).parent_path() / cmd.text;
        // Only a plain file: a folder opens as an empty text, a device may never end. A name
        // the system refuses (too long, say) cannot be read either.
        std::error_code ec;
        std::string key = fs::weakly_canonical(target, ec).string();
        std::ifstream in;
        if (!ec && fs::is_regular_file(target, ec)) in.open(target);
        if (!in.is_open()) throw FlowError(cmd.line, "runFlow cannot read '" + target.string() + "'");
        if (openFiles_.count(key)) throw FlowError(cmd.line, "runFlow of '" + cmd.text + "' would run itself again");
        std::stringstream text;
        text << in.rdbuf();
        openFiles_.insert(key);
        Parser nested(openFiles_);
        auto body = nested.ParseDocuments(text.str(), target.string());
        openFiles_.erase(key);
        return body;
    }

    Command ParseCommand(const YAML::Node& item) {
        Command cmd;
        cmd.line = LineOf(item);
        cmd.file = file_;
        cmd.seconds = FlowParser::kDefaultTimeout;
        std::string name;
        YAML::Node arg;
        if (item.IsScalar()) {
            name = item.Scalar();
        } else if (item.IsMap() && item.size() == 1) {
            name = item.begin()->first.Scalar();
            arg = item.begin()->second;
        } else {
            throw FlowError(cmd.line, "each step is a command name or a map with one command");
        }
        bool hasArg = arg.IsDefined() && !arg.IsNull();
        auto need = [&](bool ok, const std::string& what) {
            if (!ok) throw FlowError(cmd.line, name + " " + what);
        };
        bool isMap = hasArg && arg.IsMap();

        if (name == "launchApp") {
            cmd.kind = CommandKind::LaunchApp;
            if (hasArg) {
                need(isMap, "takes a map such as {clearState: true}");
                RefuseUnknownKeys(arg, name, {"clearState", "appId", "stopApp", "label", "consentStored"});
                if (arg["clearState"]) cmd.clearState = Boolean(arg["clearState"], "clearState");
                if (arg["consentStored"]) cmd.consentStored = Boolean(arg["consentStored"], "consentStored");
                if (arg["stopApp"]) cmd.stopApp = Boolean(arg["stopApp"], "stopApp");
                if (arg["label"]) cmd.label = Scalar(arg["label"], "launchApp label");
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
            if (cmd.kind == CommandKind::TapOn && isMap && arg["point"]) {
                RefuseUnknownKeys(arg, name, own + Keys{"point"});
                cmd.atPoint = true;
                cmd.from = ParsePoint(arg["point"], "tapOn point");
            } else {
                cmd.selector = ParseSelector(arg, name, own);
            }
            ReadWaitKeys(arg, name, cmd);
            if (isMap && arg["repeat"]) cmd.times = WholeNumber(arg["repeat"], "tapOn repeat", 1, 1000);
            cmd.delay = cmd.kind == CommandKind::DoubleTapOn || cmd.times > 1 ? 0.1 : 0;
            if (isMap && arg["delay"]) cmd.delay = Number(arg["delay"], "tapOn delay") / 1000.0;
            if (isMap && arg["retryTapIfNoChange"])
                cmd.retryTapIfNoChange = Boolean(arg["retryTapIfNoChange"], "retryTapIfNoChange");
            if (isMap && arg["waitToSettleTimeoutMs"])
                cmd.settleSeconds = Number(arg["waitToSettleTimeoutMs"], "waitToSettleTimeoutMs") / 1000.0;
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
            if (cmd.kind == CommandKind::Scroll)
                cmd.from = kDirections[0].from, cmd.to = kDirections[0].to, cmd.seconds = 0.4;
        } else if (name == "swipe") {
            cmd.kind = CommandKind::Swipe;
            need(isMap, "needs {direction: UP} or {start: 'X%, Y%', end: 'X%, Y%'}");
            RefuseUnknownKeys(arg, name, {"direction", "start", "end", "duration", "from", "label"});
            if (arg["label"]) cmd.label = Scalar(arg["label"], "swipe label");
            cmd.seconds = 0.4;
            if (arg["duration"]) cmd.seconds = Number(arg["duration"], "swipe duration") / 1000.0;
            if (arg["from"]) {
                need(arg["direction"] && !arg["start"] && !arg["end"],
                     "from a target needs a direction and no start or end");
                cmd.selector = ParseSelector(arg["from"], "swipe from");
            }
            if (arg["direction"]) {
                const SwipeDirection* d = ParseDirection(arg["direction"], "swipe direction", cmd.direction);
                // Across the middle of the screen, or from the target by the same distance.
                cmd.from = cmd.selector.empty() ? d->from : Engine::Vector2{0, 0};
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
            need(static_cast<bool>(arg["visible"]) != static_cast<bool>(arg["notVisible"]),
                 "needs exactly one of visible or notVisible");
            cmd.expectVisible = static_cast<bool>(arg["visible"]);
            cmd.selector = ParseSelector(cmd.expectVisible ? arg["visible"] : arg["notVisible"], name);
            ReadWaitKeys(arg, name, cmd);
        } else if (name == "takeScreenshot") {
            cmd.kind = CommandKind::TakeScreenshot;
            need(hasArg, "needs a file name");
            if (isMap) RefuseUnknownKeys(arg, name, {"path", "label"});
            cmd.text = Scalar(isMap && arg["path"] ? arg["path"] : arg, name);
            if (isMap && arg["label"]) cmd.label = Scalar(arg["label"], "takeScreenshot label");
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
                if (arg["times"]) cmd.whileLimit = cmd.times;
            }
            cmd.body = ParseBody(arg["commands"], "repeat commands");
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
                    cmd.body = ParseBody(arg["commands"], "runFlow commands");
                } else {
                    cmd.text = Scalar(arg["file"], name);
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
            cmd.seconds = Number(arg["seconds"], "wait seconds");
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
        return cmd;
    }

    std::set<std::string>& openFiles_;
    std::string file_;
};

}  // namespace

FlowParseResult FlowParser::ParseText(const std::string& source, const std::string& file) {
    FlowParseResult result;
    std::set<std::string> open;
    std::error_code ec;
    if (!file.empty()) open.insert(fs::weakly_canonical(fs::path(file), ec).string());
    try {
        Parser parser(open);
        result.flow = parser.ParseDocuments(source, file);
    } catch (const FlowError& e) {
        result.error = (e.file.empty() ? file : e.file) + ":" + std::to_string(e.line) + ": " + e.what();
        result.flow.reset();
    }
    return result;
}

FlowParseResult FlowParser::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {nullptr, path + ": cannot read the flow file"};
    std::stringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), path);
}

}  // namespace Nocturo::Automation
