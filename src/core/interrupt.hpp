// Stopping a long call early: the hook the embedding layer installs, and the checks made between blocks.
#pragma once

#include <cxxabi.h>
#include <atomic>
#include <exception>

namespace vantrel {

// Thrown on the calling thread when the installed hook asks to stop. The hook has already recorded
// why (for Python, the exception its signal handler raised), so the boundary only unwinds.
struct Interrupted final : std::exception {
    const char* what() const noexcept override { return "interrupted"; }
};

// Answers, on the thread that made the call, whether the caller wants it stopped. It must be cheap
// when nothing is pending: it runs between blocks of every batch.
using InterruptHook = bool (*)() noexcept;

namespace detail {
inline std::atomic<InterruptHook> interrupt_hook{nullptr};
// The pool job a worker thread is running, if any: its cancellation flag. Initial-exec places it in
// the static block every thread gets when it starts, so reading it never allocates: the first read
// of an ordinary thread-local in a loaded module allocates its block, and the loader aborts the
// process when that fails, which is just when a call has run out of memory.
[[gnu::tls_model("initial-exec")]] inline thread_local const std::atomic<bool>* current_job_cancelled = nullptr;
}  // namespace detail

// Makes the C++ runtime set up this thread's exception state now: it is allocated on the first
// throw otherwise, which may be an allocation failure with no memory left for it, and the loader
// aborts when that allocation fails. Once per thread; the flag is read without allocating. The
// address is kept so that the call cannot be dropped: the runtime declares it without side effects.
namespace detail {
[[gnu::tls_model("initial-exec")]] inline thread_local void* exception_state = nullptr;
}
inline void prepare_thread_for_failures() noexcept {
    if (detail::exception_state) [[likely]]
        return;
    detail::exception_state = abi::__cxa_get_globals();
}

inline void install_interrupt_hook(InterruptHook hook) { detail::interrupt_hook.store(hook, std::memory_order_relaxed); }

// On the calling thread: throws Interrupted when the hook says stop.
inline void check_interrupt() {
    const InterruptHook hook = detail::interrupt_hook.load(std::memory_order_relaxed);
    if (hook && hook()) throw Interrupted{};
}

// Between blocks of a batch: false when the work should stop. On a pool worker that is when its job
// was cancelled (another part failed, or the caller was interrupted); on the calling thread the
// interrupt check runs instead, and throws.
inline bool keep_going() {
    if (const std::atomic<bool>* cancelled = detail::current_job_cancelled)
        return !cancelled->load(std::memory_order_relaxed);
    check_interrupt();
    return true;
}

}  // namespace vantrel
