/*
 * Keeps the main thread's copy of a transfer's state, which the client replaces through snapshots.
 * Cancel only signals the client through the hook; the state stays Running until a later snapshot
 * changes it.
 */
#include "platform/system/HttpRequest.h"

#include "platform/engine/Guard.h"

namespace Engine::System {

HttpRequest::HttpRequest(std::string url, HttpRequestOptions options)
    : url_(std::move(url)), options_(std::move(options)) {}

float HttpRequest::Progress() const {
    if (snapshot_.state == HttpState::Succeeded) return 1.0f;
    if (snapshot_.bytesTotal <= 0) return 0.0f;
    double part = static_cast<double>(snapshot_.bytesReceived) / static_cast<double>(snapshot_.bytesTotal);
    return static_cast<float>(part < 1.0 ? part : 1.0);
}

void HttpRequest::Cancel() {
    if (IsDone() || cancelRequested_) return;
    cancelRequested_ = true;
    if (cancelHook_) cancelHook_();
}

void HttpRequest::Complete(const HttpSnapshot& snapshot, std::string body, std::string filePath) {
    // Read before the snapshot is replaced: onDone runs only on the step from Running to done,
    // after body and path are set.
    bool wasRunning = !IsDone();
    snapshot_ = snapshot;
    body_ = std::move(body);
    filePath_ = std::move(filePath);
    if (wasRunning && IsDone() && options_.onDone) Guard("HTTP request completion", options_.onDone);
}

}  // namespace Engine::System
