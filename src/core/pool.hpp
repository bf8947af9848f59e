// The process-wide worker pool that runs the chunks of parallel batches.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel {

class WorkerPool {
public:
    // Created on first use with one worker per logical processor available to the process.
    static WorkerPool& instance();

    explicit WorkerPool(std::size_t workers);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    std::size_t size() const { return workers_.size(); }

    // Runs task(i) for every i in [0, k) on the workers and returns once all have finished.
    // meanwhile() runs on the calling thread while the workers are busy. An exception from a task or
    // from meanwhile() cancels the job (tasks see it through keep_going()), and once every task has
    // returned the first one is rethrown here; so is Interrupted when the interrupt check fires while
    // the calling thread waits.
    template <class F, class M>
    void run(std::size_t k, F& task, M& meanwhile) {
        run_erased(
            k, &task, [](void* ctx, std::size_t i) { (*static_cast<F*>(ctx))(i); }, &meanwhile,
            [](void* ctx) { (*static_cast<M*>(ctx))(); });
    }
    template <class F>
    void run(std::size_t k, F& task) {
        auto nothing = [] {};
        run(k, task, nothing);
    }

private:
    struct Job;
    struct Task {
        Job* job;
        std::size_t index;
    };

    void run_erased(std::size_t k, void* ctx, void (*fn)(void*, std::size_t), void* meanwhile_ctx,
                    void (*meanwhile)(void*));
    void work(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Task> queue_;
    std::vector<std::jthread> workers_;
};

std::size_t available_processors();

}  // namespace vantrel
