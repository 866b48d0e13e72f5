#pragma once
// The service locator: the one implementation of each platform interface in use (settings
// store, HTTP, SDK stand-ins...). The app chooses them once at start-up and tests choose fakes;
// code above the platform asks for the interface and never names a backend.

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

class ServiceMissingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Service {
public:
    static void Provide(T* implementation) { current_ = implementation; }
    // The implementation in use, or null when none was provided.
    static T* TryGet() { return current_; }
    // The implementation in use; a missing one is a start-up fault and fails loudly.
    static T& Get() {
        if (!current_) throw ServiceMissingError(std::string("No service provided for ") + typeid(T).name());
        return *current_;
    }

private:
    static inline T* current_ = nullptr;
};

// Provides an implementation for the lifetime of a scope (a test, a run of the app) and puts
// the previous one back afterwards.
template <class T>
class ScopedService {
public:
    explicit ScopedService(T* implementation) : previous_(Service<T>::TryGet()) { Service<T>::Provide(implementation); }
    ~ScopedService() { Service<T>::Provide(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* previous_;
};

}  // namespace Engine
