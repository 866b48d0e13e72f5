/*
 * Checks the JSON-lines files that the analytics and attribution backends write, by reading them
 * back from a temporary folder. Events are queued in memory as lines and reach the disk on a
 * pause, on quit, on an explicit flush, when enough have gathered, or when the file object is
 * destroyed. The pause and quit tests must first hand their file to the FlushOnPause component.
 * The rest covers failed writes, appending across runs and moving a full file aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/backend/desktop/sdk/DesktopAnalytics.h"
#include "platform/backend/desktop/sdk/DesktopAttribution.h"
#include "platform/backend/desktop/sdk/FlushOnPause.h"
#include "platform/engine/Engine.h"

using namespace Sdk;
using nlohmann::ordered_json;

namespace {

// Every line of the file, parsed; a line that is not JSON fails the test.
std::vector<ordered_json> ReadLines(const std::string& path) {
    // A missing file gives an empty list, because the stream fails to open and the loop never
    // runs. Tests use that to show that nothing has been written yet. A broken line is reported
    // but still added, so line counts stay true to the file.
    std::vector<ordered_json> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        auto line = ordered_json::parse(text, nullptr, false);
        EXPECT_FALSE(line.is_discarded()) << "not JSON: " << text;
        lines.push_back(line);
    }
    return lines;
}

// ordered_json keeps keys in the order they were read, so this returns the order in the file. The
// default json type would sort them and hide a wrong order.
std::vector<std::string> KeysOf(const ordered_json& object) {
    std::vector<std::string> keys;
    for (auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class EventFilesTest : public ::testing::Test {
protected:
    EventFilesTest() : runtime(clock) {
        // This switch is static and so outlasts the fixture, which is why the destructor turns it
        // back on for later tests.
        Engine::Log::SetStderrEnabled(false);
        hook = Engine::GameObject::Create("SdkFlush")->AddComponent<FlushOnPause>();
        // One tick takes the new component through a frame before a test pauses or quits the
        // runtime.
        runtime.Tick();
    }
    ~EventFilesTest() override { Engine::Log::SetStderrEnabled(true); }

    SdkTest::TempDir dir;
    Engine::ManualClock clock;
    Engine::Runtime runtime;
    FlushOnPause* hook = nullptr;
    // A constant time lets tests compare the written "time" field exactly.
    UnixClock fixedTime = [] { return int64_t{1'800'000'123}; };
};

TEST_F(EventFilesTest, AnalyticsLinesCarryNamesAndParametersInOrderAndAreWrittenOnPause) {
    DesktopAnalytics analytics(dir.File(DesktopAnalytics::kFileName), fixedTime);
    // Registering the file is what lets a pause of the runtime reach it through the hook.
    hook->Add(analytics.file());

    analytics.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                         {"ad_source", std::string("HouseAds")},
                                         {"ad_unit_name", std::string("inter-unit")},
                                         {"ad_format", std::string("INTER")},
                                         {"value", 0.0012},
                                         {"currency", std::string("USD")}});
    analytics.LogEvent("inter_ad", {{"placement", std::string("InterstitialAdClickEvent")}, {"error", std::string()}});
    analytics.LogEvent("no_params");
    EXPECT_TRUE(ReadLines(analytics.file()->path()).empty()) << "written on pause, not per event";

    runtime.SetApplicationPaused(true);
    auto lines = ReadLines(analytics.file()->path());
    ASSERT_EQ(lines.size(), 3u);

    EXPECT_EQ(lines[0]["time"], 1'800'000'123);
    EXPECT_EQ(lines[0]["event"], "ad_impression");
    EXPECT_EQ(KeysOf(lines[0]["params"]),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    // The type is checked as well as the value: a number must be written as a JSON number, not as
    // text.
    ASSERT_TRUE(lines[0]["params"]["value"].is_number_float());
    EXPECT_EQ(lines[0]["params"]["value"].get<double>(), 0.0012);
    EXPECT_EQ(lines[0]["params"]["ad_source"], "HouseAds");

    EXPECT_EQ(lines[1]["event"], "inter_ad");
    EXPECT_EQ(lines[1]["params"]["placement"], "InterstitialAdClickEvent");
    EXPECT_EQ(lines[1]["params"]["error"], "");
    EXPECT_TRUE(lines[2]["params"].is_object());
    // An event without parameters still gets an empty object, so a reader finds "params" on each
    // line.
    EXPECT_TRUE(lines[2]["params"].empty());
}

TEST_F(EventFilesTest, AttributionEventsAndAdRevenueAreWrittenOnQuit) {
    DesktopAttribution attribution(dir.File(DesktopAttribution::kFileName), fixedTime);
    hook->Add(attribution.file());

    attribution.SendEvent("af_inters_call_show");
    // The amount goes out twice in different forms: the revenue argument as a number, and the
    // "value" parameter as the text it was given.
    attribution.LogAdRevenue(
        "HouseAds", MediationNetwork::ApplovinMax, 0.0012, "USD",
        {{"ad_platform", "appLovin"}, {"placement", ""}, {"value", "0.0012"}, {"currency", "USD"}});
    runtime.Quit();

    // The attribution object is still alive here, so these lines were written by the quit and not
    // by its destructor.
    auto lines = ReadLines(attribution.file()->path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "af_inters_call_show");
    EXPECT_TRUE(lines[0]["values"].empty());
    const auto& revenue = lines[1]["adRevenue"];
    EXPECT_EQ(revenue["monetizationNetwork"], "HouseAds");
    EXPECT_EQ(revenue["mediationNetwork"], "applovin_max");
    EXPECT_EQ(revenue["revenue"].get<double>(), 0.0012);
    EXPECT_EQ(revenue["currency"], "USD");
    EXPECT_EQ(revenue["parameters"]["ad_platform"], "appLovin");
    EXPECT_EQ(revenue["parameters"]["value"], "0.0012");
    EXPECT_EQ(revenue["parameters"]["placement"], "");
}

TEST_F(EventFilesTest, LaterRunsAppendAndUnwritableLinesWaitForTheNextFlush) {
    std::string blocked = dir.File("blocker");
    // The temporary stream closes at the end of this statement, so the blocker is on disk before
    // the first flush. A plain file where the parent folder belongs makes the path impossible to
    // open.
    std::ofstream(blocked) << "a file where the folder should be";
    std::string path = blocked + "/analytics.jsonl";
    {
        DesktopAnalytics first(path, fixedTime);
        first.LogEvent("char_select", {{"character", std::string("Tobrin")}});
        EXPECT_FALSE(first.file()->Flush());
        EXPECT_EQ(first.file()->pendingLines(), 1u) << "a failed write keeps the line";
        // With the blocker gone, the next flush has to create the folder itself, as nothing in the
        // test does. It then writes the kept line before the new one.
        std::filesystem::remove(blocked);
        first.LogEvent("char_select", {{"character", std::string("Mira")}});
        EXPECT_TRUE(first.file()->Flush());
    }
    {
        DesktopAnalytics second(path, fixedTime);
        second.LogEvent("bad\xff\xfename");  // invalid UTF-8 still makes a line
    }                                        // the file object flushes as it goes
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["character"], "Tobrin");
    EXPECT_EQ(lines[1]["params"]["character"], "Mira");
    // Only the start is compared, which leaves open what the invalid bytes turn into.
    EXPECT_TRUE(lines[2]["event"].get<std::string>().starts_with("bad"));
}

TEST_F(EventFilesTest, AFileAtItsCapMovesAsideAndANewOneBegins) {
    const std::string path = dir.File("attribution.jsonl");
    const std::string line(40, 'x');  // 43 bytes a line as written: the quoted string and a newline
    // The cap is 200 bytes, so four lines of 43 fit (172) and a fifth does not (215).
    JsonLinesFile file(path, 200);
    auto write = [&](int lines) {
        for (int i = 0; i < lines; ++i) file.Append(line);
        // A failed ASSERT here leaves only the lambda, so the steps after it still run. One flush
        // covers the whole batch, which is why the cap is weighed against all its lines together.
        ASSERT_TRUE(file.Flush());
    };
    write(4);  // 172 bytes: under the cap
    EXPECT_EQ(ReadLines(path).size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(file.rotatedPath()));
    write(1);  // would make 215: the four move aside
    EXPECT_EQ(ReadLines(file.rotatedPath()).size(), 4u);
    EXPECT_EQ(ReadLines(path).size(), 1u);
    write(4);  // 215 again: the older file is replaced, never a third one
    EXPECT_EQ(ReadLines(file.rotatedPath()).size(), 1u);
    EXPECT_EQ(ReadLines(path).size(), 4u);
    // Two entries are the current file and the one moved aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    // One flush larger than the cap still lands whole in a fresh file.
    write(6);
    // Six lines make 258 bytes, over the cap on their own. The four already there move aside and
    // the batch is not split.
    EXPECT_EQ(ReadLines(path).size(), 6u);
    EXPECT_EQ(ReadLines(file.rotatedPath()).size(), 4u);
}

TEST_F(EventFilesTest, ManyEventsFlushWithoutWaitingForAPause) {
    DesktopAnalytics analytics(dir.File(DesktopAnalytics::kFileName), fixedTime);
    // The hook is not given this file, so reaching the count is the only thing that can write it
    // before the checks.
    for (size_t i = 0; i < JsonLinesFile::kFlushEvery; ++i) analytics.LogEvent("e" + std::to_string(i));
    EXPECT_EQ(ReadLines(analytics.file()->path()).size(), JsonLinesFile::kFlushEvery);
    EXPECT_EQ(analytics.file()->pendingLines(), 0u);
}

}  // namespace
