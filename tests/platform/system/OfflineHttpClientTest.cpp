// The app's HTTP client on a device that can lose its network: offline requests fail as
// offline, requests cut by a lost network fail the same way, and online ones pass through.

#include "platform/system/OfflineHttpClient.h"

#include <gtest/gtest.h>

#include "platform/testing/system/FakeHttpClient.h"
#include "platform/testing/system/FakeReachability.h"

namespace Engine::System {
namespace {

// The tests steer the two fakes and read the results from client, which wraps them. client is
// built from network and reachability, so it must stay declared after both.
class OfflineHttpClientTest : public ::testing::Test {
protected:
    // This only sets a state and notifies nobody; the client acts on it at its next Get or Poll.
    void Offline(bool off) {
        reachability.state =
            off ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    FakeHttpClient network;
    FakeReachability reachability;
    OfflineHttpClient client{network, reachability};
};

TEST_F(OfflineHttpClientTest, OnlineRequestsPassThroughWithTheirProgressAndBody) {
    int done = 0;
    HttpRequestOptions options;
    options.onDone = [&] { ++done; };
    auto request = client.Get("https://cdn.example/clip.mp4", options);
    ASSERT_EQ(network.Requests().size(), 1u);
    // There are two requests: inner belongs to the fake network and is driven by the test, while
    // request is what the caller holds and reads.
    auto inner = network.Requests()[0];
    network.Progress(inner, 50, 200);
    // Only the client is polled here, and that is enough to bring the inner 50 of 200 bytes to the
    // caller as 0.25.
    client.Poll();
    EXPECT_EQ(request->State(), HttpState::Running);
    EXPECT_FLOAT_EQ(request->Progress(), 0.25f);
    network.Respond(inner, 200, "body");
    client.Poll();
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Body(), "body");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(done, 1) << "the caller's completion runs once, on its own request";
    client.Poll();
    EXPECT_EQ(done, 1);
    // A finished request is no longer tracked by the client.
    EXPECT_EQ(client.LiveRequestCount(), 0u);
}

TEST_F(OfflineHttpClientTest, OfflineRequestsFailAsOfflineWithoutReachingTheNetwork) {
    Offline(true);
    int done = 0;
    HttpRequestOptions options;
    options.onDone = [&] { ++done; };
    // Even a file address fails while offline; the scheme makes no exception.
    auto request = client.Get("file:///content/remote_config.json", options);
    EXPECT_TRUE(network.Requests().empty());
    EXPECT_FALSE(request->IsDone()) << "completions come from Poll, as for every request";
    client.Poll();
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Error(), OfflineHttpClient::kOfflineError);
    EXPECT_EQ(done, 1);
}

TEST_F(OfflineHttpClientTest, ALostNetworkCutsTheRunningRequests) {
    auto request = client.Get("https://cdn.example/clip.mp4");
    auto inner = network.Requests()[0];
    network.Progress(inner, 10, 100);
    client.Poll();
    Offline(true);
    // Nothing happens to the running transfer when the state changes. This Poll notices the loss,
    // fails the caller's request and cancels the inner one.
    client.Poll();
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Error(), OfflineHttpClient::kOfflineError);
    EXPECT_TRUE(inner->CancelRequested()) << "the transfer underneath is stopped";
    EXPECT_TRUE(request->FilePath().empty());
}

TEST_F(OfflineHttpClientTest, CancellingReachesTheTransferUnderneath) {
    auto request = client.Get("https://cdn.example/clip.mp4");
    auto inner = network.Requests()[0];
    request->Cancel();
    // The inner request is told at once, before any Poll.
    EXPECT_TRUE(inner->CancelRequested());
    // The state is read after two polls, so the test doesn't fix which of them shows Cancelled.
    client.Poll();
    client.Poll();
    EXPECT_EQ(request->State(), HttpState::Cancelled);
}

}  // namespace
}  // namespace Engine::System
