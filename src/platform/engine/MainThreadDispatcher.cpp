/*
 * Holds posted tasks in one mutex-guarded queue until RunPending takes them as a batch and runs
 * each under Guard, in posting order.
 */
#include "platform/engine/MainThreadDispatcher.h"

#include "platform/engine/Guard.h"

namespace Engine {

std::mutex& MainThreadDispatcher::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadDispatcher::Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

void MainThreadDispatcher::Post(std::function<void()> task) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(task));
}

void MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(Mutex());
        // Swapping the queue out lets the tasks run without the lock, so a task can call Post
        // without deadlocking.
        tasks.swap(Queue());
    }
    for (auto& task : tasks) Guard("dispatcher task", task);
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
}

}  // namespace Engine
