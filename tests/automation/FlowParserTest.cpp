/*
 * Pins down how flow text in YAML becomes a Flow of Commands, and how bad text is refused.
 * ParseText takes the text and a name for its messages; ParseFile takes a path and pulls in the
 * files that runFlow names. Both return either a flow or an error that starts with the file's
 * name. The checks go from accepted forms, through a long table of refusals, to the bounds on
 * steps, nesting, file size and aliases. Those bounds matter because a short flow can stand for an
 * enormous amount of work.
 */
#include "automation/FlowParser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Nocturo::Automation {
namespace {

// The name given here heads the error texts, so the tables below expect messages such as
// test.yaml:2, with lines counted from the start of text.
FlowParseResult Parse(const std::string& text) { return FlowParser::ParseText(text, "test.yaml"); }

TEST(FlowParser, ReadsEveryCommand) {
    auto r = Parse(R"(appId: nocturo
---
- launchApp:
    clearState: true
- tapOn: Play
- tapOn:
    id: HUD/Home/btnPlay
- assertVisible:
    text: Hello
    timeout: 2000
- assertNotVisible: Bye
- inputText: "123"
- back
- swipe:
    direction: UP
- swipe:
    start: 50%, 80%
    end: 50%, 20%
    duration: 300
- waitForAnimationToEnd
- extendedWaitUntil:
    notVisible:
      id: Spinner
    timeout: 10000
- takeScreenshot: home
- repeat:
    times: 3
    commands:
      - back
- wait: {seconds: 30}
- background
- foreground
- setNetwork: off
- grantPermission: camera
)");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& c = r.flow->commands;
    EXPECT_EQ(r.flow->appId, "nocturo");
    // The back inside the repeat belongs to the repeat's body and does not count here. This has to
    // be an ASSERT, because the lines after it index c up to 17.
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(c[0].kind, CommandKind::LaunchApp);
    EXPECT_TRUE(c[0].clearState);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].selector.text, "Play");
    EXPECT_DOUBLE_EQ(c[1].seconds, FlowParser::kDefaultTimeout);
    EXPECT_EQ(c[2].selector.id, "HUD/Home/btnPlay");
    // Timeouts and durations are written in milliseconds and kept in seconds: 2000 becomes 2.0,
    // and the swipe's 300 below becomes 0.3. The wait step is written in seconds already, so its
    // 30 stays 30.
    EXPECT_DOUBLE_EQ(c[3].seconds, 2.0);
    EXPECT_EQ(c[4].kind, CommandKind::AssertNotVisible);
    EXPECT_EQ(c[5].text, "123");
    EXPECT_EQ(c[6].kind, CommandKind::Back);
    // A bare direction is turned into two points, as shares of the screen with y growing
    // downwards. UP runs from 0.7 to 0.3, in the same fields that a written start and end fill for
    // the next swipe.
    EXPECT_FLOAT_EQ(c[7].from.y, 0.7f);
    EXPECT_FLOAT_EQ(c[7].to.y, 0.3f);
    EXPECT_FLOAT_EQ(c[8].from.y, 0.8f);
    EXPECT_FLOAT_EQ(c[8].to.y, 0.2f);
    EXPECT_DOUBLE_EQ(c[8].seconds, 0.3);
    EXPECT_EQ(c[9].kind, CommandKind::WaitForAnimationToEnd);
    EXPECT_FALSE(c[10].expectVisible);
    EXPECT_EQ(c[10].selector.id, "Spinner");
    EXPECT_DOUBLE_EQ(c[10].seconds, 10.0);
    EXPECT_EQ(c[11].text, "home");
    EXPECT_EQ(c[12].times, 3);
    ASSERT_EQ(c[12].body->commands.size(), 1u);
    EXPECT_EQ(c[12].body->commands[0].line, 29);
    EXPECT_DOUBLE_EQ(c[13].seconds, 30.0);
    EXPECT_EQ(c[14].kind, CommandKind::Background);
    EXPECT_EQ(c[15].kind, CommandKind::Foreground);
    EXPECT_FALSE(c[16].on);
    EXPECT_EQ(c[17].text, "camera");
}

// Each accepted form, with its meaning as the runner prints it.
TEST(FlowParser, ReadsEachFormWithItsMeaning) {
    struct Case {
        const char* text;
        const char* meaning;
    };
    // The meaning leaves out options that only tune a step, such as timeout, optional and
    // duration, and fills in what was not written, such as 50 characters for a bare eraseText.
    // Relations need not keep their written order: the case with rightOf before above prints above
    // first. A state that is true prints as its bare name, one that is false as its name and
    // false. A label replaces the whole text.
    const Case cases[] = {
        {"- tapOn: Play", "tapOn text 'Play'"},
        {"- tapOn: {id: HUD/Home/btnPlay, text: Play}", "tapOn id 'HUD/Home/btnPlay' with text 'Play'"},
        {"- tapOn: {point: \"50%, 90%\"}", "tapOn point 50%,90%"},
        {"- tapOn: {point: \"10%,20%\", optional: true, timeout: 100}", "tapOn point 10%,20%"},
        {"- swipe: {direction: UP}", "swipe from 50%,70% to 50%,30%"},
        {"- swipe: {start: \"50%, 80%\", end: \"50%, 20%\"}", "swipe from 50%,80% to 50%,20%"},
        {"- swipe: {from: {id: btnAccept}, direction: UP}", "swipe UP from id 'btnAccept'"},
        {"- swipe: {from: Santa, direction: LEFT, duration: 500}", "swipe LEFT from text 'Santa'"},
        {"- waitForAnimationToEnd: {timeout: 3000}", "waitForAnimationToEnd"},
        // The common tool's own forms.
        {"- pressKey: Enter", "pressKey enter"},
        {"- pressKey: back", "pressKey back"},
        {"- pressKey: Home", "pressKey home"},
        {"- hideKeyboard", "hideKeyboard"},
        {"- eraseText", "eraseText 50"},
        {"- eraseText: 5", "eraseText 5"},
        {"- eraseText: {charactersToErase: 3}", "eraseText 3"},
        {"- stopApp", "stopApp"},
        {"- stopApp: nocturo", "stopApp"},
        {"- launchApp: {stopApp: false}", "launchApp (stopApp: false)"},
        {"- scroll", "scroll"},
        {"- scrollUntilVisible: {element: Batty}", "scrollUntilVisible text 'Batty' scrolling DOWN"},
        {"- scrollUntilVisible: {element: {id: Batty}, direction: UP, timeout: 5000, visibilityPercentage: 50}",
         "scrollUntilVisible id 'Batty' scrolling UP"},
        {"- doubleTapOn: Santa", "doubleTapOn text 'Santa'"},
        {"- longPressOn: {id: btnRecord}", "longPressOn id 'btnRecord'"},
        {"- tapOn: {text: Call, index: 2}", "tapOn text 'Call' at index 2"},
        {"- tapOn: {id: btnPlus, repeat: 3, delay: 50}", "tapOn id 'btnPlus' 3 times"},
        {"- tapOn: {id: btnPlay, retryTapIfNoChange: false, waitToSettleTimeoutMs: 500}", "tapOn id 'btnPlay'"},
        {"- tapOn: {text: 'Video.*', enabled: true}", "tapOn text 'Video.*' enabled"},
        {"- assertVisible: {id: Toggle, checked: false, selected: true, focused: false}",
         "assertVisible id 'Toggle' selected checked false focused false"},
        {"- tapOn: {text: Call, below: Santa Claus}", "tapOn text 'Call' below text 'Santa Claus'"},
        {"- tapOn: {text: Call, rightOf: {id: Name}, above: {text: Batty}}",
         "tapOn text 'Call' above text 'Batty' rightOf id 'Name'"},
        {"- tapOn: {leftOf: Call}", "tapOn leftOf text 'Call'"},
        {"- assertVisible: {id: OtherCharacterItem, containsChild: Batty}",
         "assertVisible id 'OtherCharacterItem' containsChild text 'Batty'"},
        {"- tapOn: {text: Call, childOf: {id: Content}}", "tapOn text 'Call' childOf id 'Content'"},
        {"- assertTrue: ${COUNT} == 3", "assertTrue '${COUNT} == 3'"},
        {"- assertTrue: {condition: '${A}'}", "assertTrue '${A}'"},
        {"- copyTextFrom: {id: Name}", "copyTextFrom id 'Name'"},
        {"- inputText: ${maestro.copiedText}", "inputText '${maestro.copiedText}'"},
        {"- runFlow: {when: {visible: {id: AdClose}}, commands: [{tapOn: {id: AdClose}}]}",
         "runFlow (commands) when visible id 'AdClose'"},
        {"- runFlow: {when: {notVisible: Home, true: '${ADS}', platform: Android}, commands: [back]}",
         "runFlow (commands) when notVisible text 'Home' and true '${ADS}' and platform Android"},
        {"- runFlow: {env: {NAME: Santa}, commands: [back]}", "runFlow (commands)"},
        {"- repeat: {while: {visible: Next}, commands: [back]}", "repeat while visible text 'Next'"},
        {"- repeat: {while: {true: '${N} < 3'}, times: 5, commands: [back]}",
         "repeat while true '${N} < 3', at most 5 times"},
        {"- tapOn: {text: Play, label: Start the game}", "Start the game"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.text);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
        ASSERT_EQ(r.flow->commands.size(), 1u) << c.text;
        EXPECT_EQ(r.flow->commands[0].Describe(), c.meaning) << c.text;
    }
}

TEST(FlowParser, SwipeFromATargetMovesByItsDirectionAndTapAtAPointKeepsItsOptions) {
    auto r = Parse(
        "- swipe: {from: {id: btnAccept}, direction: UP, duration: 500}\n"
        "- tapOn: {point: \"25%, 75%\", optional: true, timeout: 300}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const Command& swipe = r.flow->commands[0];
    EXPECT_EQ(swipe.selector.id, "btnAccept");
    // Where the target stands is not known until the flow runs, so only the difference between the
    // two points counts: for UP it is 0.3 - 0.7 = -0.4 of the height. The runner hands the app
    // that difference together with the target.
    EXPECT_FLOAT_EQ((swipe.to - swipe.from).x, 0.0f);
    EXPECT_FLOAT_EQ((swipe.to - swipe.from).y, -0.4f);
    EXPECT_DOUBLE_EQ(swipe.seconds, 0.5);
    const Command& tap = r.flow->commands[1];
    EXPECT_TRUE(tap.atPoint);
    EXPECT_TRUE(tap.selector.empty());
    EXPECT_FLOAT_EQ(tap.from.x, 0.25f);
    EXPECT_FLOAT_EQ(tap.from.y, 0.75f);
    EXPECT_TRUE(tap.optional);
    EXPECT_DOUBLE_EQ(tap.seconds, 0.3);
}

TEST(FlowParser, ReadsTheHeaderEnvAndNestedEnvAndConditions) {
    // The part before --- is the header, the part after it the commands. The header's env belongs
    // to the flow, the env of runFlow to that one step, and they are kept apart.
    auto r = Parse(R"(appId: nocturo
name: Calls
env:
  CHARACTER: Santa Claus
  DELAY: "10"
---
- runFlow:
    when:
      visible:
        id: AdClose
        index: 0
    env:
      WHO: ${CHARACTER}
    commands:
      - tapOn: ${WHO}
- repeat:
    while:
      notVisible: {text: "Bat.*", below: {text: Frankie}}
    times: 8
    commands:
      - scroll
)");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.flow->env, (Variables{{"CHARACTER", "Santa Claus"}, {"DELAY", "10"}}));
    const Command& run = r.flow->commands[0];
    ASSERT_TRUE(run.condition.visible);
    EXPECT_EQ(run.condition.visible->id, "AdClose");
    EXPECT_EQ(run.condition.visible->index, 0);
    // Names are not filled in while parsing: the nested env and the tap both keep their ${...} as
    // written. The values are settled only at run time, when variables given from outside can
    // replace the header's.
    EXPECT_EQ(run.env, (Variables{{"WHO", "${CHARACTER}"}}));
    EXPECT_EQ(run.body->commands[0].selector.text, "${WHO}");
    const Command& repeat = r.flow->commands[1];
    ASSERT_TRUE(repeat.condition.notVisible);
    ASSERT_EQ(repeat.condition.notVisible->related.size(), 1u);
    EXPECT_EQ(repeat.condition.notVisible->related[0].relation, Selector::Relation::Below);
    EXPECT_EQ(repeat.condition.notVisible->related[0].anchor->text, "Frankie");
    // Next to while, times is a cap and not a count, so it lands in whileLimit: at most 8 rounds,
    // fewer if the condition ends first.
    EXPECT_EQ(repeat.whileLimit, 8);
    EXPECT_EQ(repeat.body->commands[0].kind, CommandKind::Scroll);
}

TEST(FlowParser, ReportsProblemsWithTheirLine) {
    // Longer than a file name may be on common systems, so even looking it up fails, and that must
    // come back as an ordinary parse error. The string has to outlive the table, because its case
    // keeps only the c_str() pointer.
    const std::string tooLongName = "- runFlow: " + std::string(5000, 'x') + "\n";
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"- back\n- flyAway: now\n", "test.yaml:2: unknown command 'flyAway'"},
        {"- back\n- tapOn: [unclosed\n", "test.yaml:3: invalid YAML"},
        {"- back\n- tapOn\n", "test.yaml:2: tapOn needs a text"},
        {"- tapOn:\n    name: x\n", "test.yaml:2: tapOn has no option 'name'"},
        {"- wait: {minutes: 2}\n", "test.yaml:1: wait needs {seconds: N}"},
        {"- back\n- wait: {seconds: -1}\n", "test.yaml:2: wait seconds must be a number"},
        {"- setNetwork: sometimes\n", "test.yaml:1: setNetwork needs on or off"},
        {"- swipe: {direction: SIDEWAYS}\n", "test.yaml:1: swipe direction must be"},
        {"- swipe: {start: 50%, end: 10%}\n", "test.yaml:1: swipe start must be"},
        {"- repeat: {times: 0, commands: [back]}\n", "test.yaml:1: repeat times must be"},
        {"- repeat: {times: 1e10, commands: [back]}\n", "test.yaml:1: repeat times must be"},
        {"- wait: {seconds: .inf}\n", "test.yaml:1: wait seconds must be a number"},
        {"- wait: {seconds: inf}\n", "test.yaml:1: wait seconds must be a number"},
        {"- back\n---\n- back\n", "test.yaml:1: the header before '---' must be a map"},
        {"appId: a\n---\n- back\n---\n- back\n", "test.yaml:5: a flow has at most a header and a command list"},
        // The YAML reader never gets past a top-level ',' and would report empty documents for ever.
        {"- back\n, tapOn: Play\n", "test.yaml:2: a flow has at most a header and a command list"},
        {"- repeat:\n    times: 2\n    commands:\n      - jump\n", "test.yaml:4: unknown command 'jump'"},
        {"- takeScreenshot: ../../etc/x\n", "test.yaml:1: takeScreenshot needs a plain file name"},
        {"- back: now\n", "test.yaml:1: back takes no value"},
        {"tapOn: x\n", "test.yaml:1: the commands must be a list"},
        {"- runFlow: missing.yaml\n", "test.yaml:1: runFlow cannot read"},
        {"- runFlow: ''\n", "test.yaml:1: runFlow cannot read"},
        {"- runFlow: /dev/zero\n", "test.yaml:1: runFlow cannot read"},
        {tooLongName.c_str(), "test.yaml:1: runFlow cannot read"},
        {"- extendedWaitUntil: {timeout: 100}\n", "test.yaml:1: extendedWaitUntil needs exactly one of"},
        {"- tapOn: {point: 50%}\n", "test.yaml:1: tapOn point must be 'X%, Y%'"},
        {"- tapOn: {point: \"120%, 5%\"}\n",
         "test.yaml:1: tapOn point must be 'X%, Y%' with percentages from 0 to 100"},
        {"- tapOn:\n    point: 5%, 5%\n    id: btnPlay\n", "test.yaml:3: tapOn has no option 'id'"},
        {"- back\n- swipe: {from: {id: Icon}}\n",
         "test.yaml:2: swipe from a target needs a direction and no start or end"},
        {"- swipe: {from: {id: Icon}, start: \"5%, 5%\", end: \"9%, 9%\", direction: UP}\n",
         "test.yaml:1: swipe from a target needs a direction"},
        {"- swipe:\n    from: {name: Icon}\n    direction: UP\n", "test.yaml:2: swipe from has no option 'name'"},
        {"- swipe: {from: {id: Icon}, direction: NORTH}\n",
         "test.yaml:1: swipe direction must be UP, DOWN, LEFT or RIGHT"},
        {"- pressKey: Volume Up\n", "test.yaml:1: pressKey supports back, home, enter and backspace, got 'Volume Up'"},
        {"- eraseText: lots\n", "test.yaml:1: eraseText must be a number"},
        {"- hideKeyboard: now\n", "test.yaml:1: hideKeyboard takes no value"},
        {"- launchApp: {clearState: true, stopApp: false}\n", "test.yaml:1: launchApp cannot clear the state"},
        {"- launchApp: {permissions: {all: allow}}\n", "test.yaml:1: launchApp has no option 'permissions'"},
        {"- scrollUntilVisible: {direction: DOWN}\n", "test.yaml:1: scrollUntilVisible needs {element: ...}"},
        {"- scrollUntilVisible:\n    element: Batty\n    centerElement: true\n",
         "test.yaml:3: scrollUntilVisible has no option 'centerElement'"},
        {"- scrollUntilVisible: {element: Batty, visibilityPercentage: 0}\n",
         "test.yaml:1: visibilityPercentage must be a whole number from 1 to 100"},
        {"- tapOn: {text: Call, index: -1}\n", "test.yaml:1: tapOn index must be a number"},
        {"- tapOn: {text: Call, index: 1.5}\n", "test.yaml:1: tapOn index must be a whole number"},
        {"- tapOn: {text: Call, enabled: maybe}\n", "test.yaml:1: tapOn enabled must be true or false"},
        {"- tapOn:\n    text: Call\n    below:\n      name: x\n", "test.yaml:4: tapOn below has no option 'name'"},
        {"- tapOn: {text: Call, nearTo: x}\n", "test.yaml:1: tapOn has no option 'nearTo'"},
        {"- assertVisible: {text: Call, repeat: 2}\n", "test.yaml:1: assertVisible has no option 'repeat'"},
        {"- doubleTapOn: {text: Call, repeat: 2}\n", "test.yaml:1: doubleTapOn has no option 'repeat'"},
        {"- runFlow: {when: {visible: X}}\n", "test.yaml:1: runFlow needs exactly one of file or commands"},
        {"- runFlow: {when: {platform: Symbian}, commands: [back]}\n",
         "test.yaml:1: runFlow when platform must be Android, iOS or Web"},
        {"- runFlow:\n    when: {sometimes: true}\n    commands: [back]\n",
         "test.yaml:2: runFlow when has no option 'sometimes'"},
        {"- runFlow: {env: {'1X': a}, commands: [back]}\n", "test.yaml:1: runFlow env name '1X' must be"},
        {"- repeat: {commands: [back]}\n", "test.yaml:1: repeat needs commands and times or while"},
        {"- repeat: {while: {}, commands: [back]}\n",
         "test.yaml:1: repeat while needs visible, notVisible, true or platform"},
        {"- assertTrue\n", "test.yaml:1: assertTrue needs a condition"},
        {"- copyTextFrom\n", "test.yaml:1: copyTextFrom needs a text"},
        {"env: [A]\n---\n- back\n", "test.yaml:1: env must be a map"},
        {"appId: x\nonFlowStart: [back]\n---\n- back\n", "test.yaml:2: the header has no option 'onFlowStart'"},
        // Bounds: waits and timeouts that would never end, durations beyond a whole number of frames.
        {"- wait: {seconds: 1e300}\n", "test.yaml:1: wait seconds must be at most 3600 s, got '1e300'"},
        {"- wait: {seconds: 3600.5}\n", "test.yaml:1: wait seconds must be at most 3600 s"},
        {"- back\n- tapOn: {text: Call, timeout: 1e300}\n", "test.yaml:2: tapOn timeout must be at most 3600000 ms"},
        {"- extendedWaitUntil: {visible: Call, timeout: 1e10}\n",
         "test.yaml:1: extendedWaitUntil timeout must be at most"},
        {"- waitForAnimationToEnd: {timeout: 1e300}\n", "test.yaml:1: waitForAnimationToEnd timeout must be at most"},
        {"- tapOn: {text: Call, repeat: 3, delay: 1e300}\n", "test.yaml:1: tapOn delay must be at most 3600000 ms"},
        {"- tapOn: {text: Call, waitToSettleTimeoutMs: 1e300}\n", "test.yaml:1: waitToSettleTimeoutMs must be at most"},
        {"- swipe: {direction: UP, duration: 1e12}\n",
         "test.yaml:1: swipe duration must be at most 60000 ms, got '1e12'"},
        {"- swipe: {direction: UP, duration: -5}\n", "test.yaml:1: swipe duration must be a number of at least 0"},
        // Repeats inside repeats multiply.
        {"- repeat:\n    times: 100000\n    commands:\n      - repeat:\n          times: 100000\n"
         "          commands: [back]\n",
         "test.yaml:4: repeat runs its commands 10000000000 times with the repeats around it; at most 100000"},
        {"- repeat:\n    times: 1000\n    commands:\n      - repeat:\n          while: {visible: X}\n"
         "          commands: [back]\n",
         "test.yaml:4: repeat runs its commands 1000000 times"},
        {"- repeat:\n    times: 50000\n    commands: [back, back, back, back, back, back, back, back, back, back, "
         "back, back, back, back, back, back, back, back, back, back, back]\n",
         "test.yaml:3: the flow would run more than 1000000 steps with its repeats multiplied out"},
        {"- repeat:\n    times: 100000\n    commands:\n      - tapOn: {text: Call, repeat: 1000}\n",
         "test.yaml:4: the flow would run more than 1000000 steps"},
        // A quoted text must end; YAML readers take an open one to run to the end of the file.
        {"- tapOn: \"Play\n- back\n", "test.yaml:1: the text that starts with \" is never closed"},
        {"- back\n- tapOn: 'it''s\n", "test.yaml:2: the text that starts with ' is never closed"},
        {"- back\n- tapOn: &t \"Pl\\\"ay\n", "test.yaml:2: the text that starts with \" is never closed"},
        // An alias inside the node it names would be a list that holds itself.
        {"- repeat: &r {times: 2, commands: [{repeat: *r}]}\n",
         "test.yaml:1: an alias stands inside the node it names"},
    };
    for (const auto& c : cases) {
        auto r = Parse(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        // rfind from position 0 can match only at the very start, so this asks whether the error
        // begins with the expected text; what follows it is left open.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << "for:\n" << c.text << "got: " << r.error;
    }
}

TEST(FlowParser, NestedFlowsAreParsedUpFrontAndCyclesRefused) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / ("flowparser-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the parser opens the file. It does not make folders, which is why sub is created
    // before its files.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("main.yaml", "- back\n- runFlow: sub/child.yaml\n");
    fs::create_directories(dir / "sub");
    // broken.yaml is looked up beside child.yaml, in sub, not beside main.yaml where parsing
    // began.
    write("sub/child.yaml", "- tapOn: A\n- runFlow: broken.yaml\n");
    write("sub/broken.yaml", "- back\n- nope\n");
    auto r = FlowParser::ParseFile((dir / "main.yaml").string());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, (dir / "sub" / "broken.yaml").string() + ":2: unknown command 'nope'");

    // Now child runs broken and broken runs child. Reading ahead would follow this loop round and
    // round, so it must be recognised and refused with a reason of its own.
    write("sub/broken.yaml", "- runFlow: child.yaml\n");
    r = FlowParser::ParseFile((dir / "main.yaml").string());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("would run itself again"), std::string::npos) << r.error;

    write("sub/broken.yaml", "- back\n");
    r = FlowParser::ParseFile((dir / "main.yaml").string());
    ASSERT_TRUE(r.ok()) << r.error;
    // A runFlow step holds the parsed file as its body: the first body is child.yaml with its two
    // steps, and the body of its second step is broken.yaml.
    const Command& run = r.flow->commands[1];
    ASSERT_EQ(run.kind, CommandKind::RunFlow);
    ASSERT_EQ(run.body->commands.size(), 2u);
    EXPECT_EQ(run.body->commands[1].body->commands[0].kind, CommandKind::Back);
    fs::remove_all(dir);
}

TEST(FlowParser, AliasesAndQuotesWithinBoundsReadAsWritten) {
    // These sit close to forms that the table of refusals turns down. A doubled '' and a quote
    // after a backslash are part of the text, not its end, and in a | block a lone quote is just a
    // character.
    auto r = Parse(
        "- tapOn: 'it''s'\n"
        "- tapOn: \"say \\\"hi\\\"\"\n"
        "- tapOn: &name |\n    Block \"text\n"
        "- assertVisible: *name\n"
        "- repeat: {times: 2, commands: &twice [back, back]}\n"
        "- repeat: {times: 3, commands: *twice}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.flow->commands.size(), 6u);
    EXPECT_EQ(r.flow->commands[0].selector.text, "it's");
    EXPECT_EQ(r.flow->commands[1].selector.text, "say \"hi\"");
    EXPECT_EQ(r.flow->commands[3].selector.text, "Block \"text\n");
    EXPECT_EQ(r.flow->commands[5].times, 3);
    EXPECT_EQ(r.flow->commands[5].body->commands.size(), 2u);
}

TEST(FlowParser, AnAliasBombIsRefusedBeforeItGrows) {
    // Ten levels of ten aliases each would be 10^10 steps.
    std::string text = "- runFlow: {commands: &a0 [back, back, back, back, back, back, back, back, back, back]}\n";
    // Level n names the list of level n - 1 ten times, so an anchor always stands before the
    // aliases to it, as YAML requires. The text is only ten lines long, yet its levels stand for
    // 10, 100, 1000 backs and so on once written out.
    for (int level = 1; level < 10; ++level) {
        std::string alias = "{runFlow: {commands: *a" + std::to_string(level - 1) + "}}";
        text += "- runFlow: {commands: &a" + std::to_string(level) + " [" + alias;
        for (int i = 1; i < 10; ++i) text += ", " + alias;
        text += "]}\n";
    }
    auto r = Parse(text);
    ASSERT_FALSE(r.ok());
    // The error speaks of bytes, not of steps, so the size with aliases written out is checked
    // ahead of the step count. Counting steps first would mean walking the grown tree.
    EXPECT_NE(r.error.find("the flow grows past 2097152 bytes once its aliases are written out"), std::string::npos)
        << r.error;

    // Without aliases a flow is bounded by its steps.
    std::string many;
    // The <= adds one step more than allowed, 10001 lines, so the error falls on the last line.
    for (int i = 0; i <= FlowParser::kMostSteps; ++i) many += "- back\n";
    r = Parse(many);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "test.yaml:10001: the flow has more than 10000 steps, counting those of its runFlow files");
    // One "- back" with its line end is 7 characters, so this drops exactly one step and leaves
    // 10000, the largest flow still accepted.
    many.resize(many.size() - 7);
    EXPECT_TRUE(Parse(many).ok());
}

TEST(FlowParser, NestingIsBounded) {
    // Repeats inside repeats, each one line deeper.
    auto nested = [](int levels) {
        std::string text, indent;
        for (int i = 0; i < levels; ++i) {
            text += indent + "- repeat:\n" + indent + "    times: 1\n" + indent + "    commands:\n";
            indent += "      ";
        }
        return text + indent + "- back\n";
    };
    EXPECT_TRUE(Parse(nested(FlowParser::kMostDepth)).ok()) << Parse(nested(FlowParser::kMostDepth)).error;
    auto r = Parse(nested(FlowParser::kMostDepth + 1));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(":97: repeat and runFlow nest more than 32 levels deep"), std::string::npos) << r.error;

    std::string relations = "- tapOn:\n";
    std::string indent = "    ";
    // Runs 33 times because of the <=, one relation deeper than the limit. Relations nest inside a
    // single step, so the bound on repeats does not hold them back and they need a check of their
    // own.
    for (int i = 0; i <= FlowParser::kMostDepth; ++i) {
        relations += indent + "below:\n";
        indent += "  ";
    }
    relations += indent + "text: Call\n";
    r = Parse(relations);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nests relations more than 32 levels deep"), std::string::npos) << r.error;
}

// Gives each file test a folder of its own that is removed afterwards, with helpers that write
// flows into it and return the path to parse.
class FlowFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("flowfiles-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // Runs even when an ASSERT has ended the test early, so the files are removed in that case
    // too.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Replaces a file of the same name, which lets a test write a second chain over its first. The
    // returned path is the full one, the form in which errors quote it.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // chain-1 runs chain-2 and so on; the last one goes back.
    std::string Chain(int files) {
        for (int i = 1; i < files; ++i)
            Write("chain-" + std::to_string(i) + ".yaml", "- runFlow: chain-" + std::to_string(i + 1) + ".yaml\n");
        Write("chain-" + std::to_string(files) + ".yaml", "- back\n");
        return (dir / "chain-1.yaml").string();
    }
    std::filesystem::path dir;
};

TEST_F(FlowFilesTest, ALongChainOfRunFlowFilesIsRefusedNotOverflowed) {
    auto r = FlowParser::ParseFile(Chain(600));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, (dir / "chain-16.yaml").string() + ":1: runFlow nests flow files more than 16 deep");

    r = FlowParser::ParseFile(Chain(FlowParser::kMostNestedFlows));
    ASSERT_TRUE(r.ok()) << r.error;
    const Flow* flow = r.flow.get();
    // Fifteen steps down lead from chain-1 to chain-16. The plain pointer only borrows from r, so
    // r must not be assigned again before the check below.
    for (int i = 1; i < FlowParser::kMostNestedFlows; ++i) flow = flow->commands[0].body.get();
    EXPECT_EQ(flow->commands[0].kind, CommandKind::Back);
}

TEST_F(FlowFilesTest, FilesThatAreTooLargeOrNotFilesAreRefused) {
    // One byte over the limit and still valid YAML: a single comment line ended by a newline. Only
    // its size can be the reason to refuse it.
    std::string big(FlowParser::kMostFlowBytes + 1, '#');
    big[big.size() - 1] = '\n';
    const std::string bigPath = Write("big.yaml", big);
    auto r = FlowParser::ParseFile(bigPath);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, bigPath + ": the flow file is larger than 1048576 bytes");

    r = FlowParser::ParseFile(Write("main.yaml", "- back\n- runFlow: big.yaml\n"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, (dir / "main.yaml").string() + ":2: runFlow cannot read '" + bigPath +
                           "': it is larger than 1048576 bytes");

    struct Case {
        std::string path;
        std::string expected;
    };
    // /dev/zero exists and can be opened but never ends, so it has to be turned away by its kind
    // and not by reading up to a limit. A folder gets the same reason, a missing path its own.
    for (const Case& c :
         {Case{"/dev/zero", "/dev/zero: the flow file is not a file"},
          Case{dir.string(), dir.string() + ": the flow file is not a file"},
          Case{(dir / "none.yaml").string(), (dir / "none.yaml").string() + ": the flow file does not exist"}}) {
        r = FlowParser::ParseFile(c.path);
        EXPECT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.error, c.expected);
    }

    // One file pulled in many times counts each time it is read.
    std::string piece;
    // 200 steps by 60 runs make 12000, over the limit of 10000, though neither file comes near it
    // alone. Counting piece.yaml only once would let this flow through.
    for (int i = 0; i < 200; ++i) piece += "- back\n";
    Write("piece.yaml", piece);
    std::string main;
    for (int i = 0; i < 60; ++i) main += "- runFlow: piece.yaml\n";
    r = FlowParser::ParseFile(Write("many.yaml", main));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind((dir / "piece.yaml").string() + ":", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(": the flow has more than 10000 steps"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace Nocturo::Automation
