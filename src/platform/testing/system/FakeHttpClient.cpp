/*
 * Each request lives in two lists: requests_ keeps it for good, while staged_ holds the state it
 * will show next. Progress, Respond, Fail and the cancel hook change only the staged entry, apart
 * from the file that a successful download writes at once. Poll then carries the entries over: an
 * unfinished one is applied to its request and stays, a finished one is taken out and completes
 * its request. A test therefore answers first and polls afterwards, and the caller sees nothing
 * new in between.
 */
#include "platform/testing/system/FakeHttpClient.h"

#include <fstream>

namespace Engine::System {

std::shared_ptr<HttpRequest> FakeHttpClient::Get(const std::string& url, HttpRequestOptions options) {
    auto request = std::make_shared<HttpRequest>(url, std::move(options));
    std::weak_ptr<HttpRequest> weak = request;
    // The hook belongs to the request, so it holds the request weakly; a shared pointer here would
    // make the request keep itself alive until the hook is cleared.
    request->SetCancelHook([this, weak] {
        if (auto alive = weak.lock()) {
            Staged& staged = StagedFor(alive);
            // There is no check of finished here, so a cancel before the next Poll replaces an
            // answer that is already staged.
            staged.snapshot.state = HttpState::Cancelled;
            staged.snapshot.error = "cancelled";
            staged.finished = true;
            staged.body.clear();
            staged.path.clear();
        }
    });
    requests_.push_back(request);
    staged_.push_back({request, {}, false, {}, {}});
    return request;
}

FakeHttpClient::Staged& FakeHttpClient::StagedFor(const std::shared_ptr<HttpRequest>& request) {
    for (Staged& staged : staged_)
        if (staged.request == request) return staged;
    staged_.push_back({request, {}, false, {}, {}});
    // The reference points into the vector and holds only until an entry is next added or erased.
    return staged_.back();
}

std::shared_ptr<HttpRequest> FakeHttpClient::Find(const std::string& url) const {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if ((*it)->Url() == url) return *it;
    return nullptr;
}

std::vector<std::shared_ptr<HttpRequest>> FakeHttpClient::Pending() const {
    std::vector<std::shared_ptr<HttpRequest>> pending;
    for (const auto& request : requests_)
        if (!request->IsDone() && !request->CancelRequested()) pending.push_back(request);
    return pending;
}

void FakeHttpClient::Progress(const std::shared_ptr<HttpRequest>& request, uint64_t received, int64_t total) {
    Staged& staged = StagedFor(request);
    staged.snapshot.bytesReceived = received;
    staged.snapshot.bytesTotal = total;
}

void FakeHttpClient::Respond(const std::shared_ptr<HttpRequest>& request, long status, std::string body) {
    Staged& staged = StagedFor(request);
    // The first answer wins: a second one, or one after a cancel, changes nothing while the entry
    // waits for Poll.
    if (staged.finished) return;
    staged.finished = true;
    staged.snapshot.statusCode = status;
    staged.snapshot.bytesReceived = body.size();
    staged.snapshot.bytesTotal = static_cast<int64_t>(body.size());
    bool success = status >= 200 && status < 300;
    staged.snapshot.state = success ? HttpState::Succeeded : HttpState::Failed;
    staged.snapshot.error = success ? "" : "HTTP " + std::to_string(status);
    const std::string& destination = request->Options().destinationPath;
    // Only a 2xx answer reaches the file. A 404 for a download leaves the destination untouched
    // and delivers its body in memory, with the error "HTTP 404".
    if (success && !destination.empty()) {
        std::ofstream out(destination, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // A stream that failed to open also tests false, so a bad destination turns a 200 into
        // Failed while statusCode stays 200.
        if (out) {
            staged.path = destination;
        } else {
            staged.snapshot.state = HttpState::Failed;
            staged.snapshot.error = "cannot write " + destination;
        }
        // A download hands over a path instead of a body; the byte counts were taken above, before
        // the body is emptied.
        body.clear();
    }
    staged.body = std::move(body);
}

void FakeHttpClient::Fail(const std::shared_ptr<HttpRequest>& request, std::string error) {
    Staged& staged = StagedFor(request);
    if (staged.finished) return;
    staged.finished = true;
    staged.snapshot.state = HttpState::Failed;
    staged.snapshot.error = std::move(error);
}

void FakeHttpClient::Poll() {
    std::vector<Staged> finished;
    for (auto it = staged_.begin(); it != staged_.end();) {
        if (it->finished) {
            finished.push_back(std::move(*it));
            it = staged_.erase(it);
        } else {
            it->request->Apply(it->snapshot);
            ++it;
        }
    }
    // Completion handlers may start new requests, so they run after the walk.
    for (Staged& staged : finished) {
        // Without its hook, a request that is completing can no longer stage a new entry when it
        // is cancelled.
        staged.request->SetCancelHook({});
        staged.request->Complete(staged.snapshot, std::move(staged.body), std::move(staged.path));
    }
}

}  // namespace Engine::System
