#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace Nocturo::App {
namespace {

TEST(CommandLine, AcceptsEveryFlagInBothForms) {
    auto r = ParseCommandLine({"--headless", "--flow", "a.yaml", "--fast-forward", "--seed=42", "--data-dir", "/tmp/d",
                               "--content-dir=/c", "--content-url", "file:///srv/x", "--screenshot-dir", "shots",
                               "--dump-tree", "--fake-camera", "--grant", "camera", "--network=off", "--ads-debug"});
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.flowFile, "a.yaml");
    EXPECT_TRUE(o.fastForward);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.contentUrl, "file:///srv/x");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_TRUE(o.dumpTree);
    EXPECT_TRUE(o.fakeCamera);
    EXPECT_EQ(o.grants, std::vector<std::string>{"camera"});
    EXPECT_EQ(o.network, false);
    EXPECT_TRUE(o.adsDebug);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, DefaultsWithNoArguments) {
    auto r = ParseCommandLine({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.network.has_value());
    EXPECT_FALSE(r.options.adsDebug) << "ads run for real unless asked";
}

TEST(CommandLine, RefusesUnknownFlagsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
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
        {{"--content-url", "ftp://host/"}, "--content-url needs an http://"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fast-forward"}, "--fast-forward needs --headless"},
        {{"--dump-tree"}, "--dump-tree needs --headless"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "got: " << r.error;
    }
}

TEST(CommandLine, HelpWinsOverOtherChecksAndListsEveryFlag) {
    auto r = ParseCommandLine({"--fast-forward", "-h"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.help);
    for (const char* flag : {"--headless", "--flow", "--fast-forward", "--seed", "--data-dir", "--content-dir",
                             "--content-url", "--screenshot-dir", "--dump-tree", "--fake-camera", "--grant",
                             "--network", "--ads-debug", "--help"})
        EXPECT_NE(UsageText().find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace Nocturo::App
