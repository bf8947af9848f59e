// The worker threads behind spawn_task.
#include "core/task_runtime.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vantrel {

namespace {

class Runtime {
public:
    void start() {
        const unsigned hw = std::thread::hardware_concurrency();
        const unsigned workers = std::clamp(hw, 2u, 8u);
        for (unsigned i = 0; i < workers; ++i) std::thread([this] { run(); }).detach();
    }

    void push(std::unique_ptr<Task> task) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        ready_.notify_one();
    }

private:
    void run() {
        for (;;) {
            std::unique_ptr<Task> task;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            if (task->step()) push(std::move(task));
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::unique_ptr<Task>> queue_;
};

// The runtime is never destroyed: its detached workers may be inside a task when the process
// exits, and nothing at exit may wait for them.
std::atomic<Runtime*> g_runtime{nullptr};

// In a child of fork() only the forking thread exists; the parent's runtime (and whatever its
// lock was doing at the time) is left alone and a new one is made on first use.
void forget_runtime_in_child() { g_runtime.store(nullptr); }

Runtime& runtime() {
    Runtime* r = g_runtime.load(std::memory_order_acquire);
    if (r) return *r;
    static std::once_flag atfork_once;
    std::call_once(atfork_once, [] { pthread_atfork(nullptr, nullptr, &forget_runtime_in_child); });
    auto fresh = std::make_unique<Runtime>();
    if (g_runtime.compare_exchange_strong(r, fresh.get(), std::memory_order_acq_rel)) {
        fresh->start();
        return *fresh.release();
    }
    return *r;
}

}  // namespace

void spawn_task(std::unique_ptr<Task> task) { runtime().push(std::move(task)); }

}  // namespace vantrel
