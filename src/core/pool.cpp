// Worker pool: a shared task queue served by std::jthread workers.
#include "core/pool.hpp"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>

#include "core/interrupt.hpp"

namespace vantrel {

struct WorkerPool::Job {
    void* ctx;
    void (*fn)(void*, std::size_t);
    std::size_t remaining;
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<bool> cancelled{false};
    std::exception_ptr error;  // the first failure, guarded by mutex

    void fail(std::exception_ptr e) {
        cancelled.store(true, std::memory_order_relaxed);
        std::lock_guard lock(mutex);
        if (!error) error = std::move(e);
    }
};

std::size_t available_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<std::size_t>(n);
    }
    const unsigned hw = std::thread::hardware_concurrency();
    return hw > 0 ? hw : 1;
}

WorkerPool::WorkerPool(std::size_t workers) {
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        workers_.emplace_back([this](std::stop_token stop) { work(stop); });
    }
}

WorkerPool::~WorkerPool() {
    for (auto& w : workers_) w.request_stop();
    wake_.notify_all();
    workers_.clear();  // joins
}

void WorkerPool::work(std::stop_token stop) {
    prepare_thread_for_failures();
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
            task = queue_.front();
            queue_.pop_front();
        }
        Job& job = *task.job;
        detail::current_job_cancelled = &job.cancelled;
        try {
            job.fn(job.ctx, task.index);
        } catch (...) {
            job.fail(std::current_exception());
        }
        detail::current_job_cancelled = nullptr;
        std::lock_guard lock(job.mutex);
        if (--job.remaining == 0) job.done.notify_one();
    }
}

void WorkerPool::run_erased(std::size_t k, void* ctx, void (*fn)(void*, std::size_t), void* meanwhile_ctx,
                            void (*meanwhile)(void*)) {
    if (k == 0) {
        meanwhile(meanwhile_ctx);
        return;
    }
    Job job{ctx, fn, k, {}, {}, {false}, {}};
    {
        std::lock_guard lock(mutex_);
        try {
            for (std::size_t i = 0; i < k; ++i) queue_.push_back(Task{&job, i});
        } catch (...) {
            // No worker has taken any of them yet: the lock is held.
            std::erase_if(queue_, [&](const Task& t) { return t.job == &job; });
            throw;
        }
    }
    wake_.notify_all();
    try {
        meanwhile(meanwhile_ctx);
    } catch (...) {
        job.fail(std::current_exception());
    }
    // The tasks refer to this frame, so nothing leaves before they have all returned. Waiting in
    // short slices lets an interrupt cancel them.
    {
        std::unique_lock lock(job.mutex);
        while (!job.done.wait_for(lock, std::chrono::milliseconds(10), [&] { return job.remaining == 0; })) {
            if (job.cancelled.load(std::memory_order_relaxed)) continue;
            lock.unlock();
            try {
                check_interrupt();
            } catch (...) {
                job.fail(std::current_exception());
            }
            lock.lock();
        }
    }
    if (job.error) std::rethrow_exception(job.error);
}

namespace {

std::mutex g_pool_mutex;
std::unique_ptr<WorkerPool> g_pool;

// A forked child has none of the parent's workers: it abandons the inherited pool (its threads
// do not exist there, so it cannot be joined) and makes a fresh one on first use.
void forget_pool_in_child() {
    (void)g_pool.release();
    std::construct_at(&g_pool_mutex);
}

}  // namespace

WorkerPool& WorkerPool::instance() {
    static std::once_flag atfork_once;
    std::call_once(atfork_once, [] { pthread_atfork(nullptr, nullptr, &forget_pool_in_child); });
    std::lock_guard lock(g_pool_mutex);
    if (!g_pool) g_pool = std::make_unique<WorkerPool>(available_processors());
    return *g_pool;
}

}  // namespace vantrel
