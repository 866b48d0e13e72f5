#pragma once
// One GET transfer as the main thread sees it. The client refreshes it once a frame (Poll), so
// every read within a frame agrees; the transfer itself runs elsewhere and never waits for a
// frame.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Engine::System {

enum class HttpState { Running, Succeeded, Failed, Cancelled };

struct HttpRequestOptions {
    // Absolute path the body is streamed to (through a temporary file renamed on success);
    // empty keeps the body in memory.
    std::string destinationPath;
    // Largest body kept in memory; a longer answer fails naming the limit. Downloads to a file
    // are not bound by it.
    uint64_t maxBodyBytes = 8u * 1024 * 1024;
    // The whole transfer, connection included, must end within this.
    std::chrono::milliseconds deadline = std::chrono::minutes(30);
    // A transfer slower than lowSpeedBytesPerSecond over a whole lowSpeedWindow is cut, so a
    // server trickling a byte a second cannot hold a request for as long as the deadline.
    uint64_t lowSpeedBytesPerSecond = 64;
    std::chrono::milliseconds lowSpeedWindow = std::chrono::seconds(30);
    // Runs on the main thread, from the client's Poll, when the request is done.
    std::function<void()> onDone;
};

// What a client reports about a transfer; implementations fill it in.
struct HttpSnapshot {
    HttpState state = HttpState::Running;
    long statusCode = 0;
    uint64_t bytesReceived = 0;
    int64_t bytesTotal = -1;        // -1 while unknown
    int64_t retryAfterSeconds = 0;  // what a Retry-After header of the answer asks for, else 0
    std::string error;
};

class HttpRequest {
public:
    HttpRequest(std::string url, HttpRequestOptions options);

    const std::string& Url() const { return url_; }
    HttpState State() const { return snapshot_.state; }
    bool IsDone() const { return snapshot_.state != HttpState::Running; }
    bool Succeeded() const { return snapshot_.state == HttpState::Succeeded; }
    // 0 to 1: the part of the body received, when its size is known; 1 once succeeded.
    float Progress() const;
    // The HTTP status, 0 when no response came (and for file:// addresses).
    long StatusCode() const { return snapshot_.statusCode; }
    uint64_t BytesReceived() const { return snapshot_.bytesReceived; }
    // Seconds a busy server (429, 503) asks the client to wait before asking again; 0 when it
    // said nothing.
    int64_t RetryAfterSeconds() const { return snapshot_.retryAfterSeconds; }
    int64_t BytesTotal() const { return snapshot_.bytesTotal; }
    // Why the request failed or was cancelled; empty otherwise.
    const std::string& Error() const { return snapshot_.error; }
    // The body of a finished in-memory request (also of an HTTP error reply).
    const std::string& Body() const { return body_; }
    // Where the body was written: the destination once succeeded, else empty.
    const std::string& FilePath() const { return filePath_; }
    const HttpRequestOptions& Options() const { return options_; }

    // Aborts the transfer; nothing is written under the destination. Cancelling a request that
    // already finished has no effect.
    void Cancel();
    bool CancelRequested() const { return cancelRequested_; }

    // For clients: refresh the main-thread view, set what finishing produced, and hook Cancel().
    // Complete() runs onDone once.
    void Apply(const HttpSnapshot& snapshot) { snapshot_ = snapshot; }
    void Complete(const HttpSnapshot& snapshot, std::string body, std::string filePath);
    void SetCancelHook(std::function<void()> hook) { cancelHook_ = std::move(hook); }

private:
    std::string url_;
    HttpRequestOptions options_;
    HttpSnapshot snapshot_;
    std::string body_;
    std::string filePath_;
    std::function<void()> cancelHook_;
    bool cancelRequested_ = false;
};

}  // namespace Engine::System
