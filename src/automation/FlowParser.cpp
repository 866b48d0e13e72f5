#include "automation/FlowParser.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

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
    } catch (const std::exception&) {
    }
    throw FlowError(LineOf(node), what + " must be a number of at least 0, got '" + text + "'");
}

bool Boolean(const YAML::Node& node, const std::string& what) {
    std::string text = Scalar(node, what);
    if (text == "true" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "no" || text == "off") return false;
    throw FlowError(LineOf(node), what + " must be true or false, got '" + text + "'");
}

void RefuseUnknownKeys(const YAML::Node& map, const std::string& command, std::initializer_list<const char*> known) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        std::string key = it->first.Scalar();
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (!found) throw FlowError(LineOf(it->first), command + " has no option '" + key + "'");
    }
}

// A selector from "text" or from a map with text: / id: (and optional:).
Selector ParseSelector(const YAML::Node& node, const std::string& command, Command* cmd) {
    Selector s;
    if (node.IsScalar()) {
        s.text = node.Scalar();
    } else if (node.IsMap()) {
        RefuseUnknownKeys(node, command, {"text", "id", "optional", "timeout"});
        if (node["text"]) s.text = Scalar(node["text"], command + " text");
        if (node["id"]) s.id = Scalar(node["id"], command + " id");
        if (cmd && node["optional"]) cmd->optional = Boolean(node["optional"], command + " optional");
        if (cmd && node["timeout"]) cmd->seconds = Number(node["timeout"], command + " timeout") / 1000.0;
    } else {
        throw FlowError(LineOf(node), command + " needs a text or a map with text: or id:");
    }
    if (s.text.empty() && s.id.empty())
        throw FlowError(LineOf(node), command + " needs a non-empty text or id");
    return s;
}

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
        } catch (const std::exception&) {
        }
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
        while (documents_ <= kMostDocuments && parser.HandleNextDocument(*this)) {
        }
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
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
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
            if (counter.TooMany()) throw FlowError(counter.ExtraLine(), "a flow has at most a header and a command list");
            docs = YAML::LoadAll(source);
        } catch (const YAML::Exception& e) {
            throw FlowError(e.mark.line + 1, "invalid YAML: " + e.msg);
        }
        auto flow = std::make_shared<Flow>();
        flow->file = file;
        YAML::Node commands;
        if (docs.size() == 2 && docs[0].IsMap()) {
            if (docs[0]["appId"]) flow->appId = Scalar(docs[0]["appId"], "appId");
            commands = docs[1];
        } else if (docs.size() == 1) {
            commands = docs[0];
        } else if (docs.empty()) {
            throw FlowError(1, "the flow has no commands");
        } else if (docs.size() == 2) {
            throw FlowError(LineOf(docs[0]), "the header before '---' must be a map such as 'appId: nocturo'");
        } else {
            throw FlowError(LineOf(docs[DocumentCounter::kMostDocuments]), "a flow has at most a header and a command list");
        }
        if (!commands.IsSequence())
            throw FlowError(commands.IsDefined() ? LineOf(commands) : 1, "the commands must be a list ('- tapOn: ...')");
        flow->commands = ParseList(commands);
        return flow;
    }

    std::vector<Command> ParseList(const YAML::Node& list) {
        std::vector<Command> out;
        for (const auto& item : list) out.push_back(ParseCommand(item));
        return out;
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

        if (name == "launchApp") {
            cmd.kind = CommandKind::LaunchApp;
            if (hasArg) {
                need(arg.IsMap(), "takes a map such as {clearState: true}");
                RefuseUnknownKeys(arg, name, {"clearState", "appId"});
                if (arg["clearState"]) cmd.clearState = Boolean(arg["clearState"], "clearState");
            }
        } else if (name == "tapOn" || name == "assertVisible" || name == "assertNotVisible") {
            cmd.kind = name == "tapOn"           ? CommandKind::TapOn
                       : name == "assertVisible" ? CommandKind::AssertVisible
                                                 : CommandKind::AssertNotVisible;
            need(hasArg, "needs a text or {id: ...}");
            if (cmd.kind == CommandKind::TapOn && arg.IsMap() && arg["point"]) {
                RefuseUnknownKeys(arg, name, {"point", "optional", "timeout"});
                cmd.atPoint = true;
                cmd.from = ParsePoint(arg["point"], "tapOn point");
                if (arg["optional"]) cmd.optional = Boolean(arg["optional"], "tapOn optional");
                if (arg["timeout"]) cmd.seconds = Number(arg["timeout"], "tapOn timeout") / 1000.0;
            } else {
                cmd.selector = ParseSelector(arg, name, &cmd);
            }
        } else if (name == "inputText") {
            cmd.kind = CommandKind::InputText;
            need(hasArg, "needs the text to type");
            cmd.text = Scalar(arg, name);
        } else if (name == "back" || name == "background" || name == "foreground") {
            cmd.kind = name == "back" ? CommandKind::Back : name == "background" ? CommandKind::Background : CommandKind::Foreground;
            need(!hasArg, "takes no value");
        } else if (name == "swipe") {
            cmd.kind = CommandKind::Swipe;
            need(hasArg && arg.IsMap(), "needs {direction: UP} or {start: 'X%, Y%', end: 'X%, Y%'}");
            RefuseUnknownKeys(arg, name, {"direction", "start", "end", "duration", "from"});
            cmd.seconds = 0.4;
            if (arg["duration"]) cmd.seconds = Number(arg["duration"], "swipe duration") / 1000.0;
            if (arg["from"]) {
                need(arg["direction"] && !arg["start"] && !arg["end"], "from a target needs a direction and no start or end");
                cmd.selector = ParseSelector(arg["from"], "swipe from", nullptr);
            }
            if (arg["direction"]) {
                cmd.direction = Scalar(arg["direction"], "swipe direction");
                const SwipeDirection* d = FindDirection(cmd.direction);
                if (!d)
                    throw FlowError(LineOf(arg["direction"]),
                                    "swipe direction must be UP, DOWN, LEFT or RIGHT, got '" + cmd.direction + "'");
                // Across the middle of the screen, or from the target by the same distance.
                cmd.from = cmd.selector.empty() ? d->from : Engine::Vector2{0, 0};
                cmd.to = cmd.selector.empty() ? d->to : d->to - d->from;
            } else {
                need(arg["start"] && arg["end"], "needs a direction, or both start and end");
                cmd.from = ParsePoint(arg["start"], "swipe start");
                cmd.to = ParsePoint(arg["end"], "swipe end");
            }
        } else if (name == "waitForAnimationToEnd") {
            cmd.kind = CommandKind::WaitForAnimationToEnd;
            if (hasArg) {
                need(arg.IsMap(), "takes a map such as {timeout: 3000}");
                RefuseUnknownKeys(arg, name, {"timeout"});
                if (arg["timeout"]) cmd.seconds = Number(arg["timeout"], "timeout") / 1000.0;
            }
        } else if (name == "extendedWaitUntil") {
            cmd.kind = CommandKind::ExtendedWaitUntil;
            need(hasArg && arg.IsMap(), "needs {visible: ...} or {notVisible: ...} and an optional timeout");
            RefuseUnknownKeys(arg, name, {"visible", "notVisible", "timeout", "optional"});
            need(static_cast<bool>(arg["visible"]) != static_cast<bool>(arg["notVisible"]), "needs exactly one of visible or notVisible");
            cmd.expectVisible = static_cast<bool>(arg["visible"]);
            cmd.selector = ParseSelector(cmd.expectVisible ? arg["visible"] : arg["notVisible"], name, nullptr);
            if (arg["timeout"]) cmd.seconds = Number(arg["timeout"], "timeout") / 1000.0;
            if (arg["optional"]) cmd.optional = Boolean(arg["optional"], "optional");
        } else if (name == "takeScreenshot") {
            cmd.kind = CommandKind::TakeScreenshot;
            need(hasArg, "needs a file name");
            cmd.text = Scalar(arg.IsMap() && arg["path"] ? arg["path"] : arg, name);
            need(!cmd.text.empty() && cmd.text.find("..") == std::string::npos && cmd.text.front() != '/',
                 "needs a plain file name inside the screenshot folder");
        } else if (name == "repeat") {
            cmd.kind = CommandKind::Repeat;
            need(hasArg && arg.IsMap(), "needs {times: N, commands: [...]}");
            RefuseUnknownKeys(arg, name, {"times", "commands"});
            need(arg["times"] && arg["commands"], "needs both times and commands");
            double times = Number(arg["times"], "repeat times");
            // Range first: converting a number beyond int is undefined.
            need(times >= 1 && times <= 100000 && times == std::floor(times), "times must be a whole number from 1 to 100000");
            cmd.times = static_cast<int>(times);
            need(arg["commands"].IsSequence(), "commands must be a list");
            cmd.body = std::make_shared<Flow>();
            cmd.body->file = file_;
            cmd.body->commands = ParseList(arg["commands"]);
        } else if (name == "runFlow") {
            cmd.kind = CommandKind::RunFlow;
            need(hasArg, "needs a file name");
            cmd.text = Scalar(arg.IsMap() && arg["file"] ? arg["file"] : arg, name);
            fs::path target = fs::path(cmd.text).is_absolute() ? fs::path(cmd.text) : fs::path(file_).parent_path() / cmd.text;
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
            cmd.body = nested.ParseDocuments(text.str(), target.string());
            openFiles_.erase(key);
        } else if (name == "wait") {
            cmd.kind = CommandKind::Wait;
            need(hasArg && arg.IsMap() && arg["seconds"], "needs {seconds: N}");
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
            need(cmd.text == "camera" || cmd.text == "microphone", "accepts camera or microphone, got '" + cmd.text + "'");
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
