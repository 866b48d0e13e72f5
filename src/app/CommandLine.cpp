/*
 * Turns the argument list into AppOptions by way of one table, whose entries each check and store
 * their own flag. ParseCommandLine walks the arguments from left to right, looks each one up and
 * lets the entry write into the options; the first refusal ends the walk with an error text. Rules
 * between flags wait until the walk is over, so flags may come in any order. A repeated flag
 * overwrites its earlier value, while --grant appends and -e adds by name.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <string_view>

#include "platform/system/ContentServer.h"

namespace Nocturo::App {
namespace {

struct FlagSpec {
    std::string_view name;
    bool takesValue;
    // Stores the value (or the flag's presence); returns an error text or "".
    std::function<std::string(AppOptions&, const std::string&)> apply;
};

// Callers store the value before asking, which does no harm: a returned text refuses the whole
// command line.
std::string NonEmpty(const std::string& flag, const std::string& value) {
    return value.empty() ? flag + " needs a non-empty value" : "";
}

// Built on the first call and constant from then on, so the pointers FindFlag gives out stay
// valid.
const std::vector<FlagSpec>& Flags() {
    static const std::vector<FlagSpec> flags = {
        {"--headless", false,
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--flow", true,
         [](AppOptions& o, const std::string& v) {
             o.flowFile = v;
             return NonEmpty("--flow", v);
         }},
        {"-e", true,
         [](AppOptions& o, const std::string& v) {
             auto eq = v.find('=');
             // Without a '=' the name is the whole text, and the npos check below refuses it.
             std::string name = v.substr(0, eq);
             bool good = eq != std::string::npos && !name.empty() &&
                         (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
             // Dots are accepted here but not as the first character, so user.name passes and
             // .name does not.
             for (char c : name) good = good && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.');
             if (!good) return "-e needs NAME=VALUE with a name of letters, digits, '_' or '.', got '" + v + "'";
             // Only the first '=' splits: A=b=c gives A the value b=c, and A= gives it an empty
             // value.
             o.flowEnv[name] = v.substr(eq + 1);
             return std::string();
         }},
        {"--fast-forward", false,
         [](AppOptions& o, const std::string&) {
             o.fastForward = true;
             return std::string();
         }},
        {"--seed", true,
         [](AppOptions& o, const std::string& v) {
             uint32_t seed = 0;
             // Reads bare decimal digits without skipping spaces or a sign. For 12x it stops at
             // the x, so end falls short of the text's end; 4294967296 does not fit 32 bits and
             // sets ec. Both are refused.
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
             if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                 return "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
             o.seed = seed;
             return std::string();
         }},
        {"--data-dir", true,
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return NonEmpty("--data-dir", v);
         }},
        {"--content-dir", true,
         [](AppOptions& o, const std::string& v) {
             o.contentDir = v;
             return NonEmpty("--content-dir", v);
         }},
        {"--content-url", true,
         [](AppOptions& o, const std::string& v) {
             // The same check as the start-up's, so a bad address is refused before anything starts.
             if (Engine::System::Status usable = Engine::System::ContentServer::CheckBase(v); !usable)
                 return "--content-url refused: " + usable.error();
             o.contentUrl = v;
             return std::string();
         }},
        {"--screenshot-dir", true,
         [](AppOptions& o, const std::string& v) {
             o.screenshotDir = v;
             return NonEmpty("--screenshot-dir", v);
         }},
        {"--scene", true,
         [](AppOptions& o, const std::string& v) {
             o.scene = v;
             return NonEmpty("--scene", v);
         }},
        {"--dump-tree", false,
         [](AppOptions& o, const std::string&) {
             o.dumpTree = true;
             return std::string();
         }},
        {"--fake-camera", false,
         [](AppOptions& o, const std::string&) {
             o.fakeCamera = true;
             return std::string();
         }},
        {"--grant", true,
         [](AppOptions& o, const std::string& v) {
             // Checked here because AppServices::PermissionName passes a name it does not know
             // through unchanged.
             if (v != "camera" && v != "microphone") return "--grant accepts camera or microphone, got '" + v + "'";
             o.grants.push_back(v);
             return std::string();
         }},
        {"--network", true,
         [](AppOptions& o, const std::string& v) {
             // Without the flag the option stays unset, which AppServices tells apart from off: a
             // headless run then counts as online, and a windowed one gets no override.
             if (v == "on") o.network = true;
             else if (v == "off") o.network = false;
             else return "--network accepts on or off, got '" + v + "'";
             return std::string();
         }},
        {"--clock", true,
         [](AppOptions& o, const std::string& v) {
             o.clock = ParseClock(v);
             if (!o.clock) return "--clock needs a local date and time as \"YYYY-MM-DD HH:MM\", got '" + v + "'";
             return std::string();
         }},
        {"--consent-region", true,
         [](AppOptions& o, const std::string& v) {
             if (v == "in") o.inConsentRegion = true;
             else if (v == "out") o.inConsentRegion = false;
             else return "--consent-region accepts in or out, got '" + v + "'";
             return std::string();
         }},
        {"--ads-debug", false,
         [](AppOptions& o, const std::string&) {
             o.adsDebug = true;
             return std::string();
         }},
        {"--help", false,
         [](AppOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return flags;
}

// Matches the full name only, so shortened flags are unknown; null means no such flag.
const FlagSpec* FindFlag(std::string_view name) {
    for (auto& flag : Flags())
        if (flag.name == name) return &flag;
    return nullptr;
}

}  // namespace

std::optional<Engine::System::LocalDateTime> ParseClock(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM": digits where digits go, the separators where they go.
    constexpr std::string_view shape = "dddd-dd-dd dd:dd";
    // The length check comes first so that the loop can index text by the shape's positions.
    // 2024-5-7 9:30 has 13 characters instead of 16 and is refused here.
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape stands for a digit; any other shape character must appear in the text
        // as it is.
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    // Needs no checks of its own, since the loop above has proved these positions to be digits.
    // For 2024-05-07 09:30, number(5, 2) reads 0 and then 0 * 10 + 5, giving month 5.
    auto number = [&](size_t from, size_t length) {
        int value = 0;
        for (size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    Engine::System::LocalDateTime t =
        Engine::System::LocalDateTime::Of(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2));
    // The shape says nothing about ranges: 2024-13-45 99:99 gets this far, and IsValid has to
    // judge it.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    // Returns a copy of the result, so the options stored before the refusal come along with the
    // error.
    auto refuse = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only arguments starting with two dashes are split, at their first '=': --seed=7 becomes
        // --seed and 7. A joined form such as -e=A=1 is looked up whole and refused as unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (name == "-h") name = "--help";
        const FlagSpec* flag = FindFlag(name);
        if (!flag) {
            if (arg.rfind("-", 0) == 0) return refuse("unknown option '" + arg + "'");
            return refuse("unexpected argument '" + arg + "'");
        }
        std::string value;
        if (flag->takesValue) {
            // Tests whether a value was given, not whether it has text: --seed= passes an empty
            // string on for the entry to refuse, and does not take the next argument.
            if (inlineValue) {
                value = *inlineValue;
            } else {
                if (i + 1 >= args.size()) return refuse(name + " needs a value");
                // The next argument is taken whatever it looks like, so --flow --headless names a
                // flow file called --headless. Moving i keeps the loop from reading it again as a
                // flag.
                value = args[++i];
            }
        } else if (inlineValue) {
            // Refused rather than ignored, so that --headless=off cannot switch headless on.
            return refuse(name + " takes no value");
        }
        if (auto error = flag->apply(result.options, value); !error.empty()) return refuse(error);
    }
    const AppOptions& o = result.options;
    // Help skips only the rules between flags; an unknown flag or a bad value beside --help has
    // already been refused in the loop.
    if (o.help) return result;
    if (o.fastForward && !o.headless) return refuse("--fast-forward needs --headless");
    if (o.dumpTree && !o.headless) return refuse("--dump-tree needs --headless");
    return result;
}

// Written by hand apart from the table: a flag added to Flags() needs its line here as well.
std::string UsageText() {
    return "Usage: nocturo [options]\n"
           "\n"
           "Opens the app in a window, or runs it without one.\n"
           "\n"
           "  --headless            run without a window: offscreen rendering, no sound device\n"
           "  --flow FILE           run the automation flow FILE, exit 0 when every step passed\n"
           "  -e NAME=VALUE         (with --flow) give the flow's ${NAME} a value; repeatable\n"
           "  --fast-forward        (headless) step the clock as fast as frames compute\n"
           "  --seed N              seed the random generator (0 to 4294967295)\n"
           "  --data-dir DIR        keep settings, saves and downloads in DIR\n"
           "  --content-dir DIR     read the built content from DIR\n"
           "  --content-url URL     base address of the content server (http, https or file)\n"
           "  --screenshot-dir DIR  where flows write their screenshots\n"
           "  --scene NAME          start in the scene NAME (default Game; Demo is the renderer demo)\n"
           "  --dump-tree           (headless) print the visible UI tree as JSON and exit\n"
           "                        (with --flow: the tree the flow ends on)\n"
           "  --fake-camera         use a generated picture instead of a camera device\n"
           "  --grant PERMISSION    grant camera or microphone without asking\n"
           "  --network on|off      pretend the network is reachable or not (headless: on unless off)\n"
           "  --clock \"YYYY-MM-DD HH:MM\"  start the local clock at that date and time\n"
           "  --ads-debug           start no ad SDK: every ad request completes at once\n"
           "  --consent-region in|out  whether the user is where a consent form is required\n"
           "                        (default in)\n"
           "  --help                print this text\n"
           "\n"
           "Exit codes: 0 success, 1 a flow step failed, 2 the command line or flow file was refused.\n";
}

}  // namespace Nocturo::App
