// Worker pool and batches under failure: exceptions cross back to the caller, cancel the other
// tasks, and the interrupt hook stops a batch between blocks.
#include <doctest/doctest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/batch.hpp"
#include "core/interrupt.hpp"
#include "core/pool.hpp"

using namespace vantrel;

namespace {

// Task i > 0 runs until its job is cancelled (or a generous deadline passes); task 0 fails at once.
struct Spinners {
    std::atomic<int> returned{0};
    std::atomic<int> cancelled_seen{0};
    void run(std::size_t i) {
        struct Count {
            std::atomic<int>& n;
            ~Count() { ++n; }
        } count{returned};
        if (i == 0) throw std::bad_alloc();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!keep_going()) {
                ++cancelled_seen;
                return;
            }
            std::this_thread::yield();
        }
    }
};

std::atomic<int> hook_calls{0};
bool interrupt_after_three() noexcept { return ++hook_calls > 3; }

struct HookReset {
    ~HookReset() { install_interrupt_hook(nullptr); }
};

}  // namespace

TEST_CASE("a failing task cancels the others and its exception reaches the caller") {
    WorkerPool pool(3);
    Spinners s;
    auto task = [&](std::size_t i) { s.run(i); };
    CHECK_THROWS_AS(pool.run(4, task), std::bad_alloc);
    CHECK(s.returned == 4);
    CHECK(s.cancelled_seen == 3);
    // The pool is usable afterwards.
    std::atomic<int> ran{0};
    auto ok = [&](std::size_t) { ++ran; };
    pool.run(5, ok);
    CHECK(ran == 5);
}

TEST_CASE("a failure on the calling thread waits for the tasks, cancels them and is rethrown") {
    WorkerPool pool(2);
    Spinners s;
    auto task = [&](std::size_t i) { s.run(i + 1); };  // none fails by itself
    auto meanwhile = [] { throw std::length_error("caller"); };
    CHECK_THROWS_AS(pool.run(3, task, meanwhile), std::length_error);
    CHECK(s.returned == 3);
    CHECK(s.cancelled_seen == 3);
}

TEST_CASE("the interrupt hook stops waits, sequential batches and parallel text batches") {
    HookReset reset;
    CHECK_NOTHROW(check_interrupt());  // no hook installed
    install_interrupt_hook(&interrupt_after_three);

    // While the caller waits for the pool.
    {
        hook_calls = 0;
        WorkerPool pool(2);
        Spinners s;
        auto task = [&](std::size_t i) { s.run(i + 1); };
        CHECK_THROWS_AS(pool.run(2, task), Interrupted);
        CHECK(s.cancelled_seen == 2);
    }
    // Between the blocks of text batches, on the calling thread; the source has advanced.
    for (bool parallel : {false, true}) {
        CAPTURE(parallel);
        hook_calls = 0;
        FakerState f{Locale::EnUs, VantrelRng::from_seed(1), parallel, 2, {}};
        const VantrelRng start = f.rng;
        std::size_t blocks = 0;
        auto gen = [](VantrelRng& r, std::string& out) { out += std::to_string(r.draw_u32()); };
        auto consume = [&](const TextChunk&, std::uint64_t) {
            ++blocks;
            return true;
        };
        CHECK_THROWS_AS(stream_text_batch(f, 1'000'000, gen, consume), Interrupted);
        CHECK(blocks <= 4);
        VantrelRng copy = start;
        CHECK(f.rng.draw_u32() != copy.draw_u32());
    }
}
