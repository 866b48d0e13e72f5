#pragma once
// The outcome of a platform operation that can fail: a value, or the text of what went wrong.
// Services report failures this way instead of throwing, so callers log and go on.

#include <optional>
#include <string>
#include <utility>

namespace Engine::System {

template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only valid when ok().
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    const std::string& error() const { return error_; }

private:
    Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

// A success or a failure without a value.
class Status {
public:
    static Status Ok() { return Status({}); }
    static Status Fail(std::string error) { return Status(error.empty() ? "error" : std::move(error)); }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    explicit Status(std::string error) : error_(std::move(error)) {}
    std::string error_;
};

}  // namespace Engine::System
