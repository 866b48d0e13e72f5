/*
 * Drives the fake HTTP client by hand: a test starts a request with Get, sets its progress or
 * answer through the client, then calls Poll to make the change visible on the request. One test
 * follows a single request to a failure, the other compares a finished download with a cancelled
 * one on disk.
 */
#include "platform/testing/services/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Engine;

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

    // 25 of 100 bytes reads as 0.25, but only after Poll; until then the request still reports 0.
    client.Progress(request, 25, 100);
    EXPECT_EQ(request->Progress(), 0.0f);
    client.Poll();
    EXPECT_FLOAT_EQ(request->Progress(), 0.25f);

    // An HTTP error ends as Failed yet keeps its body, so a caller can read both the error and the
    // server's text.
    client.Respond(request, 404, "missing");
    EXPECT_FALSE(request->IsDone());
    // The second Poll has nothing new to deliver, so done must stay at 1.
    client.Poll();
    client.Poll();
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Error(), "HTTP 404");
    EXPECT_EQ(request->Body(), "missing");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(client.Pending().empty());
}

TEST(FakeHttpClient, WritesASuccessfulDownloadAndNothingWhenCancelled) {
    // The process id keeps test runs that overlap out of each other's folder.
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
