#include "platform/testing/system/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/system/HttpRequestOwner.h"

using namespace Engine;
using namespace Engine::System;

namespace {

// The fake stands in for the real client in scene tests, so it must keep the same rules:
// changes show only at Poll, onDone runs once, cancelling writes nothing.
TEST(FakeHttpClient, ShowsProgressAndResultsAtPollAndRunsOnDoneOnce) {
    FakeHttpClient client;
    int done = 0;
    HttpRequestOptions options;
    options.onDone = [&] { ++done; };
    auto request = client.Get("https://cdn.example.com/a.mp4", options);
    EXPECT_EQ(client.Find("https://cdn.example.com/a.mp4"), request);
    EXPECT_EQ(client.Pending().size(), 1u);

    client.Progress(request, 25, 100);
    EXPECT_EQ(request->Progress(), 0.0f);
    client.Poll();
    EXPECT_FLOAT_EQ(request->Progress(), 0.25f);

    client.Respond(request, 404, "missing");
    EXPECT_FALSE(request->IsDone());
    client.Poll();
    client.Poll();
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Error(), "HTTP 404");
    EXPECT_EQ(request->Body(), "missing");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(client.Pending().empty());
}

TEST(FakeHttpClient, WritesASuccessfulDownloadAndNothingWhenCancelled) {
    std::string folder = std::filesystem::temp_directory_path() / ("nocturo-fake-http-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    FakeHttpClient client;
    HttpRequestOptions kept, dropped;
    kept.destinationPath = folder + "/kept.mp4";
    dropped.destinationPath = folder + "/dropped.mp4";
    auto ok = client.Get("https://cdn.example.com/kept.mp4", kept);
    auto cancelled = client.Get("https://cdn.example.com/dropped.mp4", dropped);
    cancelled->Cancel();
    client.Respond(cancelled, 200, "late bytes");  // an answer after the cancel is dropped
    client.Respond(ok, 200, "bytes");
    client.Poll();
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->FilePath(), kept.destinationPath);
    std::ifstream in(kept.destinationPath);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "bytes");
    EXPECT_EQ(cancelled->State(), HttpState::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(dropped.destinationPath));
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

class Downloader : public Engine::Component {
    ENGINE_TYPE("Test.Downloader")
public:
    Engine::IEnumerator Fetch(Engine::System::IHttpClient* client, std::string url, std::string destination) {
        Engine::System::HttpRequestOptions options;
        options.destinationPath = destination;
        Engine::System::HttpRequestOwner request(client->Get(url, options));
        co_await Engine::WaitUntil([&request] { return request->IsDone(); });
        finished = true;
    }
    bool finished = false;
};

// Stopping the sequence that owns a download cancels it: nothing is written, even when the
// server's answer arrives afterwards.
TEST(HttpRequestOwner, AStoppedSequenceCancelsItsDownload) {
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    Engine::System::FakeHttpClient client;
    std::string file =
        std::filesystem::temp_directory_path() / ("nocturo-owner-" + std::to_string(::getpid()) + ".mp4");
    auto* downloader = Engine::GameObject::Create("Downloader")->AddComponent<Downloader>();
    Engine::Coroutine running =
        downloader->StartCoroutine(downloader->Fetch(&client, "https://cdn.example.com/v.mp4", file));
    ASSERT_EQ(client.Requests().size(), 1u);
    auto request = client.Requests()[0];
    clock.Advance(0.016);
    runtime.Tick();
    downloader->StopCoroutine(running);
    clock.Advance(0.016);
    runtime.Tick();  // a stopped sequence's frame goes at the next step of the sequences
    EXPECT_TRUE(request->CancelRequested());
    client.Respond(request, 200, "bytes");
    client.Poll();
    EXPECT_EQ(request->State(), Engine::System::HttpState::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(downloader->finished);

    // Let go after it finished: nothing to cancel, the result stands.
    Engine::System::HttpRequestOwner done(client.Get("https://cdn.example.com/a.json"));
    client.Respond(done.get(), 200, "{}");
    client.Poll();
    done.Reset();
    EXPECT_TRUE(client.Requests().back()->Succeeded());
}

}  // namespace
