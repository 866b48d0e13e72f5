/*
 * Gives each caller an outer request and, while the network is reachable, runs a separate inner
 * request on the wrapped client. The pairs wait in live_ until Poll copies progress from inner to
 * outer or completes the outer one. Get never completes a request itself, so results, offline
 * failures included, arrive through Poll.
 */
#include "platform/system/OfflineHttpClient.h"

namespace Engine::System {

namespace {

HttpSnapshot SnapshotOf(const HttpRequest& request) {
    HttpSnapshot snapshot;
    snapshot.state = request.State();
    snapshot.statusCode = request.StatusCode();
    snapshot.bytesReceived = request.BytesReceived();
    snapshot.bytesTotal = request.BytesTotal();
    snapshot.retryAfterSeconds = request.RetryAfterSeconds();
    snapshot.error = request.Error();
    return snapshot;
}

HttpSnapshot Offline() {
    HttpSnapshot snapshot;
    snapshot.state = HttpState::Failed;
    snapshot.error = OfflineHttpClient::kOfflineError;
    return snapshot;
}

}  // namespace

OfflineHttpClient::OfflineHttpClient(IHttpClient& network, const IReachability& reachability)
    : network_(network), reachability_(reachability) {}

std::shared_ptr<HttpRequest> OfflineHttpClient::Get(const std::string& url, HttpRequestOptions options) {
    // The outer request must take its copy of the options before onDone is cleared and the rest is
    // moved away below.
    auto outer = std::make_shared<HttpRequest>(url, options);
    std::shared_ptr<HttpRequest> inner;
    if (reachability_.IsReachable()) {
        // The caller's completion runs on the request it holds, not on the one underneath.
        options.onDone = nullptr;
        inner = network_.Get(url, std::move(options));
        // A weak pointer lets the outer request pass on a cancel without keeping the inner one
        // alive.
        std::weak_ptr<HttpRequest> weak = inner;
        outer->SetCancelHook([weak] {
            if (auto request = weak.lock()) request->Cancel();
        });
    }
    live_.push_back({outer, inner});
    return outer;
}

void OfflineHttpClient::Poll() {
    // The wrapped client goes first, so the states read below are this round's.
    network_.Poll();
    if (live_.empty()) return;
    bool online = reachability_.IsReachable();
    // Completions may start new requests: they join the list for the next poll.
    std::vector<Live> walking;
    walking.swap(live_);
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<HttpRequest>>> finished;
    for (Live& live : walking) {
        // Falling back to outer only gives the reference something to bind to; without an inner
        // request the first test below decides.
        HttpRequest& inner = *(live.inner ? live.inner : live.outer);
        // An inner request that finished before the network went still delivers its result; only a
        // running one is cut off.
        if (!live.inner || (!online && !inner.IsDone())) {
            if (live.inner) live.inner->Cancel();
            finished.push_back({live.outer, nullptr});
        } else if (inner.IsDone()) {
            finished.push_back({live.outer, live.inner});
        } else {
            live.outer->Apply(SnapshotOf(inner));
            live_.push_back(std::move(live));
        }
    }
    // Completing after the walk means live_ already lists the requests still running when a
    // completion adds a new one.
    for (auto& [outer, inner] : finished) {
        // With no inner result, a cancel the caller asked for takes precedence over the offline
        // error.
        if (outer->CancelRequested() && !inner) {
            HttpSnapshot cancelled;
            cancelled.state = HttpState::Cancelled;
            cancelled.error = "cancelled";
            outer->Complete(cancelled, "", "");
        } else if (!inner) {
            outer->Complete(Offline(), "", "");
        } else {
            outer->Complete(SnapshotOf(*inner), inner->Body(), inner->FilePath());
        }
    }
}

}  // namespace Engine::System
