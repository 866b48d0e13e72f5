/*
 * Checks how the desktop remote config fetches, activates and keeps values, using a real HTTP
 * client against a small server on the same machine. A fetch only stores the server's values;
 * reads keep giving the old ones until ActivateAsync is called. Time has two sources here: the
 * manual clock drives frames, while `unixNow` is what the config sees as the date and moves only
 * when a test changes it. The last test covers the dependency check of the SDK core, which needs
 * no server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "platform/backend/desktop/sdk/DesktopRemoteConfig.h"
#include "platform/backend/desktop/sdk/DesktopSdkCore.h"
#include "platform/backend/desktop/sdk/HttpClientFetch.h"
#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/engine/Engine.h"

using namespace Sdk;

namespace {

// One value for each case: a fraction, a boolean, a string, a negative number, and a nested object
// that the config is expected to skip. The first three keys also have defaults with different
// values, so a read shows which side it came from.
const char* kServerValues = R"({"inter_ad_capping_time": 12.9, "inter_ad_on_off": true,
                                "mrec_ad_id": "f00dfeedf00dfeed", "level_show_rate": -3.5,
                                "nested": {"skipped": 1}})";

// Shares the clocks, the HTTP client and the online switch among the tests. A test creates its
// server first, then a config through Make, and waits for answers through Fetch.
class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() : runtime(clock) { Engine::Log::SetStderrEnabled(false); }
    ~RemoteConfigTest() override { Engine::Log::SetStderrEnabled(true); }

    // The two lambdas read the fixture's members each time they are called, so a test can change
    // `unixNow` or `online` after the config exists. They capture `this`, so the config must not
    // outlive the fixture.
    std::unique_ptr<DesktopRemoteConfig> Make(const std::string& baseUrl) {
        DesktopRemoteConfig::Settings s;
        s.baseUrl = baseUrl;
        s.fetch = HttpClientFetch(http);
        s.unixNow = [this] { return unixNow; };
        s.isOnline = [this] { return online; };
        auto config = std::make_unique<DesktopRemoteConfig>(s);
        config->SetDefaultsAsync({{"inter_ad_capping_time", int32_t{12}},
                                  {"inter_ad_on_off", false},
                                  {"mrec_ad_id", std::string("built-in")},
                                  {"rate_on_off", true}});
        return config;
    }

    // Fetches and runs frames until the answer arrives: the request goes over a real socket,
    // so this waits for the HTTP client's worker thread, never for a time. The client hands
    // its answers over once a frame, as the app's frame loop has it do.
    std::optional<TaskStatus> Fetch(DesktopRemoteConfig& config, double cacheExpiration = 0) {
        // Stays empty if the deadline passes. An empty optional equals no status, so the caller's
        // comparison then fails.
        std::optional<TaskStatus> answer;
        config.FetchAsync(cacheExpiration, [&](TaskStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "answered from inside the call";
        // The deadline uses the real clock, because the manual one would run out long before a
        // socket could answer. It only stops a lost answer from hanging the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            clock.Advance(1.0 / 60);
            // Poll runs before Tick, so what the client hands over can still be handled in this
            // frame.
            http.Poll();
            runtime.Tick();
            // Gives the worker thread real time to run; the manual clock has already moved its
            // 1/60 s.
            if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    }

    // Must stay above `runtime`, which is constructed from it.
    Engine::ManualClock clock;
    Engine::Runtime runtime;
    Engine::System::CurlHttpClient http;
    // Running frames does not change this. Tests add seconds to it to make fetched values older or
    // a waiting time end.
    int64_t unixNow = 1'800'000'000;
    bool online = true;
};

TEST_F(RemoteConfigTest, FetchedValuesFromTheServerReadAfterActivation) {
    SdkTest::LoopbackServer server;
    server.Set("/remote_config.json", {200, kServerValues, {}});
    auto config = Make(server.BaseUrl());

    // Zero stands for "never fetched".
    EXPECT_EQ(config->Info().FetchTime, 0);
    EXPECT_EQ(Fetch(*config), TaskStatus::RanToCompletion);
    EXPECT_EQ(server.requests(), 1);
    ConfigInfo info = config->Info();
    EXPECT_EQ(info.LastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(info.LastFetchFailureReason, FetchFailureReason::None);
    EXPECT_EQ(info.FetchTime, unixNow);

    // Fetched values wait for activation.
    EXPECT_EQ(config->GetValue("inter_ad_capping_time").DoubleValue(), 12);
    EXPECT_EQ(config->GetValue("inter_ad_capping_time").Source(), ValueSource::DefaultValue);

    bool changed = false;
    // The new values are readable as soon as this call returns, but its callback waits for the
    // next Tick. That is why `changed` is checked only at the end.
    config->ActivateAsync([&](bool c) { changed = c; });
    EXPECT_DOUBLE_EQ(config->GetValue("inter_ad_capping_time").DoubleValue(), 12.9);
    EXPECT_DOUBLE_EQ(config->GetValue("level_show_rate").DoubleValue(), -3.5);
    EXPECT_TRUE(config->GetValue("inter_ad_on_off").BooleanValue());
    EXPECT_EQ(config->GetValue("mrec_ad_id").StringValue(), "f00dfeedf00dfeed");
    EXPECT_EQ(config->GetValue("mrec_ad_id").Source(), ValueSource::RemoteValue);
    // A key the server does not send keeps its default; one nobody knows is empty.
    EXPECT_TRUE(config->GetValue("rate_on_off").BooleanValue());
    EXPECT_EQ(config->GetValue("rate_on_off").Source(), ValueSource::DefaultValue);
    // The nested object was dropped and the key has no default, so it reads like an unknown key.
    EXPECT_EQ(config->GetValue("nested").Source(), ValueSource::StaticValue);
    EXPECT_EQ(config->GetValue("unknown").StringValue(), "");

    runtime.Tick();
    EXPECT_TRUE(changed);
}

// One bad answer of the server. The name becomes part of the test's name, so it may hold only
// letters and digits.
struct ServerFailureCase {
    const char* name;
    int status;
    const char* body;
};

class RemoteConfigServerFailureTest : public RemoteConfigTest,
                                      public ::testing::WithParamInterface<ServerFailureCase> {};

// A good fetch first puts 40 in use. That differs from the default of 12, so falling back to the
// defaults would be noticed as well.
TEST_P(RemoteConfigServerFailureTest, FailedFetchKeepsTheValuesInUse) {
    SdkTest::LoopbackServer server;
    server.Set("/remote_config.json", {200, R"({"inter_ad_capping_time": 40})", {}});
    auto config = Make(server.BaseUrl());
    ASSERT_EQ(Fetch(*config), TaskStatus::RanToCompletion);
    config->ActivateAsync();
    ASSERT_EQ(config->GetValue("inter_ad_capping_time").DoubleValue(), 40);

    // Moves the date so that the time of the good fetch and the time of the failed one can be told
    // apart.
    unixNow += 100;
    server.Set("/remote_config.json", {GetParam().status, GetParam().body, {}});
    EXPECT_EQ(Fetch(*config), TaskStatus::Faulted);
    ConfigInfo info = config->Info();
    EXPECT_EQ(info.LastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(info.LastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(info.FetchTime, unixNow - 100) << "the last successful fetch time stays";
    EXPECT_FALSE(config->lastError().empty());
    // Activating after a failed fetch must find nothing new and leave the 40 alone.
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("inter_ad_capping_time").DoubleValue(), 40);
}

// Two answers fail by status. The other two come with status 200 but a body that is cut off or is
// an array instead of an object.
INSTANTIATE_TEST_SUITE_P(Answers, RemoteConfigServerFailureTest,
                         ::testing::Values(ServerFailureCase{"ServerError", 500, "oops"},
                                           ServerFailureCase{"NotFound", 404, ""},
                                           ServerFailureCase{"NotJson", 200, "{\"a\": "},
                                           ServerFailureCase{"NotAnObject", 200, "[1, 2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, AnOversizedAnswerIsRefusedAndTheValuesInUseStay) {
    SdkTest::LoopbackServer server;
    server.Set("/remote_config.json", {200, R"({"inter_ad_capping_time": 40})", {}});
    auto config = Make(server.BaseUrl());
    ASSERT_EQ(Fetch(*config), TaskStatus::RanToCompletion);
    config->ActivateAsync();

    // Valid JSON that would be taken if it were small.
    unixNow += 100;
    // The padding alone is 2 * 1,048,576 = 2,097,152 bytes, twice the limit. The 99 would show up
    // below if the body were taken after all.
    std::string big = R"({"inter_ad_capping_time": 99, "pad": ")" + std::string(2 * 1024 * 1024, 'x') + "\"}";
    server.Set("/remote_config.json", {200, big, {}});
    EXPECT_EQ(Fetch(*config), TaskStatus::Faulted);
    // The text is checked so that the test cannot pass on some other failure, such as a parse
    // error.
    EXPECT_NE(config->lastError().find("larger than the limit of 1048576 bytes"), std::string::npos)
        << config->lastError();
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("inter_ad_capping_time").DoubleValue(), 40);
}

TEST_F(RemoteConfigTest, OfflineOrUnreachableServerGivesAFailedFetch) {
    std::string deadUrl;
    {
        // Lives only inside this block: it takes a free port, and the address is kept after the
        // server has given that port up.
        SdkTest::LoopbackServer server;
        deadUrl = server.BaseUrl();
    }
    SdkTest::LoopbackServer server;
    server.Set("/remote_config.json", {200, kServerValues, {}});

    online = false;
    auto config = Make(server.BaseUrl());
    EXPECT_EQ(Fetch(*config), TaskStatus::Faulted);
    EXPECT_EQ(config->Info().LastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(server.requests(), 0) << "offline, the server is never asked";
    // Nothing was ever fetched, so activation leaves the default in place.
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("mrec_ad_id").StringValue(), "built-in");

    online = true;
    auto unreachable = Make(deadUrl);
    EXPECT_EQ(Fetch(*unreachable), TaskStatus::Faulted);
    EXPECT_EQ(unreachable->Info().LastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(unreachable->Info().LastFetchFailureReason, FetchFailureReason::Error);

    // Back online, the same object fetches normally.
    EXPECT_EQ(Fetch(*config), TaskStatus::RanToCompletion);
}

TEST_F(RemoteConfigTest, TooManyRequestsThrottlesUntilRetryAfter) {
    SdkTest::LoopbackServer server;
    server.Set("/remote_config.json", {429, "", {{"Retry-After", "30"}}});
    auto config = Make(server.BaseUrl());
    EXPECT_EQ(Fetch(*config), TaskStatus::Faulted);
    EXPECT_EQ(config->Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    // Retry-After counts seconds from now: 1,800,000,000 + 30.
    EXPECT_EQ(config->Info().ThrottledEndTime, unixNow + 30);

    server.Set("/remote_config.json", {200, kServerValues, {}});
    // The server would answer properly by now, but one second is still missing, so the config
    // refuses by itself.
    unixNow += 29;
    EXPECT_EQ(Fetch(*config), TaskStatus::Faulted);
    EXPECT_EQ(config->Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.requests(), 1) << "a throttled fetch does not reach the server";

    // Exactly 30 s have passed. The end time itself is already outside the waiting period.
    unixNow += 1;
    EXPECT_EQ(Fetch(*config), TaskStatus::RanToCompletion);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(RemoteConfigTest, CacheExpirationZeroAlwaysAsksTheServer) {
    SdkTest::LoopbackServer server;
    server.Set("/remote_config.json", {200, kServerValues, {}});
    auto config = Make(server.BaseUrl());
    EXPECT_EQ(Fetch(*config, 0), TaskStatus::RanToCompletion);
    // The date is the same as for the first fetch, and yet zero forces a second request.
    EXPECT_EQ(Fetch(*config, 0), TaskStatus::RanToCompletion);
    EXPECT_EQ(server.requests(), 2);
    unixNow += 10;
    // 10 s is less than 3600 s, so the fetch completes from what is stored and the request count
    // stays at 2.
    EXPECT_EQ(Fetch(*config, 3600), TaskStatus::RanToCompletion);
    EXPECT_EQ(server.requests(), 2) << "values fetched 10 s ago are fresh for an hour";
}

TEST_F(RemoteConfigTest, FileAddressReadsTheEmbeddedContentServer) {
    SdkTest::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch reads it.
    std::ofstream(dir.File("remote_config.json")) << R"({"time_load_startapp": 3})";
    http.SetFileFolder(dir.path().string());
    // This base has no slash at its end while the loopback server's has one; the config has to
    // find the file either way.
    auto config = Make("file://" + dir.path().string());
    EXPECT_EQ(Fetch(*config), TaskStatus::RanToCompletion);
    config->ActivateAsync();
    EXPECT_EQ(config->GetValue("time_load_startapp").DoubleValue(), 3);

    // The path lies inside the permitted folder but does not exist, so the fetch fails for want of
    // a file.
    auto missing = Make("file://" + dir.File("nothing-here"));
    EXPECT_EQ(Fetch(*missing), TaskStatus::Faulted);
}

TEST(SdkCoreTest, DependencyCheckAnswersInALaterFrameWithTheConfiguredStatus) {
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    // The status given here is simply what the check will report; SetAnswer changes it for later
    // checks.
    DesktopSdkCore core(DependencyStatus::UnavailableUpdating);
    std::vector<DependencyStatus> answers;
    core.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());
    runtime.Tick();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], DependencyStatus::UnavailableUpdating);

    core.SetAnswer(DependencyStatus::Available);
    core.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    runtime.Tick();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], DependencyStatus::Available);
    // Compares addresses: repeated calls must return the same object.
    EXPECT_EQ(&core.DefaultInstance(), &core.DefaultInstance());
}

}  // namespace
