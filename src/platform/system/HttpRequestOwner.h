#pragma once
// Holds a request for the code that started it and cancels it when let go, so a sequence that
// is stopped (its frame destroyed) aborts its download and nothing is written for it.

#include <memory>
#include <utility>

#include "platform/system/HttpRequest.h"

namespace Engine::System {

class HttpRequestOwner {
public:
    HttpRequestOwner() = default;
    explicit HttpRequestOwner(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
    ~HttpRequestOwner() { Reset(); }
    HttpRequestOwner(HttpRequestOwner&& other) noexcept : request_(std::move(other.request_)) {}
    HttpRequestOwner& operator=(HttpRequestOwner&& other) noexcept {
        if (this != &other) {
            Reset();
            request_ = std::move(other.request_);
        }
        return *this;
    }
    HttpRequestOwner(const HttpRequestOwner&) = delete;
    HttpRequestOwner& operator=(const HttpRequestOwner&) = delete;

    HttpRequest* operator->() const { return request_.get(); }
    HttpRequest& operator*() const { return *request_; }
    explicit operator bool() const { return request_ != nullptr; }
    const std::shared_ptr<HttpRequest>& get() const { return request_; }

    // Cancels the request unless it is done, and lets it go.
    void Reset() {
        if (request_) request_->Cancel();
        request_.reset();
    }

private:
    std::shared_ptr<HttpRequest> request_;
};

}  // namespace Engine::System
