/*
 * These tests hand ParseCommandLine argument lists and inspect the result, which carries both an
 * AppOptions value and an error text, with ok() telling whether parsing was accepted. Accepted
 * lists are checked option by option. Refused lists are checked by looking for a telling fragment
 * of the error. No state is set up between the tests, so they can run in any order.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace Nocturo::App {
namespace {

TEST(CommandLine, AcceptsEveryFlagInBothForms) {
    // The list mixes "--name value" with "--name=value", and puts valueless switches between them.
    // An option that took too many or too few arguments would therefore upset its neighbours.
    auto r = ParseCommandLine({"--headless",       "--flow",  "a.yaml",           "--fast-forward", "--seed=42",
                               "--data-dir",       "/tmp/d",  "--content-dir=/c", "--content-url",  "file:///srv/x/",
                               "--screenshot-dir", "shots",   "--dump-tree",      "--scene",        "Demo",
                               "--fake-camera",    "--grant", "camera",           "--network=off",  "--ads-debug"});
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.flowFile, "a.yaml");
    EXPECT_TRUE(o.fastForward);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.contentUrl, "file:///srv/x/");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_TRUE(o.dumpTree);
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_TRUE(o.fakeCamera);
    EXPECT_EQ(o.grants, std::vector<std::string>{"camera"});
    // An unset network option compares unequal to false, so this line proves that "off" was stored
    // and not merely left at its default.
    EXPECT_EQ(o.network, false);
    EXPECT_TRUE(o.adsDebug);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, FlowVariablesComeFromRepeatedE) {
    // The name ends at the first equals sign, so "A.B=x=y" yields the name A.B and the value x=y.
    // A repeated name keeps its last value, and "EMPTY=" is accepted as an empty string.
    auto r = ParseCommandLine({"-e", "WHO=Santa Claus", "-e", "A.B=x=y", "-e", "WHO=Batty", "-e", "EMPTY="});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.flowEnv, (std::map<std::string, std::string>{{"A.B", "x=y"}, {"EMPTY", ""}, {"WHO", "Batty"}}));
}

TEST(CommandLine, DefaultsWithNoArguments) {
    auto r = ParseCommandLine({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.network.has_value());
    EXPECT_FALSE(r.options.adsDebug) << "ads run for real unless asked";
    EXPECT_EQ(r.options.scene, "") << "no scene named: the first of the build list";
}

TEST(CommandLine, RefusesUnknownFlagsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Each row pairs one argument list with a piece of the expected error. Seed 4294967296 is one
    // more than 4294967295, the largest unsigned 32-bit value, so it must be refused rather than
    // wrapped to 0.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--seed"}, "--seed needs a value"},
        {{"--flow"}, "--flow needs a value"},
        {{"--flow="}, "--flow needs a non-empty value"},
        {{"--network", "maybe"}, "--network accepts on or off"},
        {{"--grant", "contacts"}, "--grant accepts camera or microphone"},
        {{"--content-url", "ftp://host/"}, "--content-url refused: the content-server address \"ftp://host/\" must be"},
        {{"--content-url", "http://videos.example.org/"}, "plain http only on the loopback host"},
        {{"--content-url", "file:///srv/content-server"}, "must end in \"/\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fast-forward"}, "--fast-forward needs --headless"},
        {{"--dump-tree"}, "--dump-tree needs --headless"},
        {{"-e", "NOVALUE"}, "-e needs NAME=VALUE"},
        {{"-e", "=x"}, "-e needs NAME=VALUE"},
        {{"-e", "1A=x"}, "-e needs NAME=VALUE"},
        {{"-e"}, "-e needs a value"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        // Matching a fragment leaves the rest of the wording free to change.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "got: " << r.error;
    }
}

TEST(CommandLine, ClockTakesALocalDateAndTimeToTheMinute) {
    auto r = ParseCommandLine({"--headless", "--clock", "2026-12-10 09:00"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.clock, Engine::System::LocalDateTime::Of(2026, 12, 10, 9, 0));
    // 2028 is a leap year, so 29 February exists; the same day in 2027 is among the refused values
    // below. 23:59 is the last minute accepted, as 24:00 is refused too.
    EXPECT_EQ(ParseCommandLine({"--clock=2028-02-29 23:59"}).options.clock,
              Engine::System::LocalDateTime::Of(2028, 2, 29, 23, 59));
    EXPECT_FALSE(ParseCommandLine({}).options.clock.has_value()) << "no flag: the machine's clock";

    // Wrong shapes and moments that do not exist are refused, never read as something else.
    for (const char* bad : {"2026-12-10", "2026-12-10 9:00", "2026-12-10T09:00", "2026-12-10 09:00:00",
                            "2026-13-01 09:00", "2027-02-29 10:00", "2026-12-10 24:00", "2026-12-10 09:60",
                            "２026-12-10 09:00", "", " 2026-12-10 09:00", "2026-12-1a 09:00"}) {
        // The value travels as its own argument, so the empty string reaches the clock check as a
        // value and must give the same error as the others.
        auto refused = ParseCommandLine({"--clock", bad});
        EXPECT_FALSE(refused.ok()) << bad;
        EXPECT_NE(refused.error.find("--clock needs a local date and time"), std::string::npos) << refused.error;
    }
}

TEST(CommandLine, HelpWinsOverOtherChecksAndListsEveryFlag) {
    // Alone, --fast-forward is refused for want of --headless; adding -h must make the same list
    // acceptable.
    auto r = ParseCommandLine({"--fast-forward", "-h"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.help);
    for (const char* flag : {"--headless", "--flow", "--fast-forward", "--seed", "--data-dir", "--content-dir",
                             "--content-url", "--screenshot-dir", "--dump-tree", "--fake-camera", "--grant",
                             "--network", "--clock", "--ads-debug", "--help"})
        EXPECT_NE(UsageText().find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace Nocturo::App
