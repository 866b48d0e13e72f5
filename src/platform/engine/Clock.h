#pragma once
// Where the frame loop reads the passing of real time. The desktop uses the steady clock;
// headless runs and tests use the manual clock, which moves only when told to.

#include <chrono>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary, fixed origin.
    virtual double Now() const = 0;
};

class SteadyClock : public IClock {
public:
    SteadyClock() : origin_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
    }

private:
    std::chrono::steady_clock::time_point origin_;
};

class ManualClock : public IClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace Engine
