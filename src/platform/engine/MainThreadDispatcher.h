#pragma once
// A queue of work that any thread may post to; the frame loop runs it on the main thread at
// the start of the next frame. SDK and HTTP completions reach app code through it.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadDispatcher {
public:
    static void Post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted while running wait for the next call.
    // A task that throws is logged and the rest still run.
    static void RunPending();
    static size_t PendingCount();
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
};

}  // namespace Engine
