// The batch machinery every batch method shares: the limit and sequential or parallel chunking.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error.hpp"
#include "core/faker_state.hpp"
#include "core/interrupt.hpp"
#include "core/pool.hpp"
#include "core/text_chunk.hpp"

namespace vantrel {

inline constexpr std::uint64_t kBatchLimit = 10'000'000;

// The first check of every batch method.
inline std::optional<Error> check_batch_limit(std::uint64_t n) {
    if (n > kBatchLimit) return to_error(BatchSizeError{n, kBatchLimit});
    return std::nullopt;
}

// A bool that can be written from several threads at once (std::vector<bool> packs bits).
struct Flag {
    bool value = false;
};

// A text generator either appends to a string or returns one.
template <class Gen>
concept AppendingTextGen = std::is_invocable_v<Gen&, VantrelRng&, std::string&>;

template <class Gen>
struct GenTraits {
    using Value = std::remove_cvref_t<std::invoke_result_t<Gen&, VantrelRng&>>;
};
template <AppendingTextGen Gen>
struct GenTraits<Gen> {
    using Value = std::string;
};

template <class Gen>
using GenValue = typename GenTraits<Gen>::Value;

template <class Gen>
inline constexpr bool kTextGen = std::is_same_v<GenValue<Gen>, std::string>;

template <class T>
using BatchElement = std::conditional_t<std::is_same_v<T, bool>, Flag, T>;

template <class Gen>
using BatchVector = std::vector<BatchElement<GenValue<Gen>>>;

template <class Gen>
inline void append_text(Gen& gen, VantrelRng& rng, std::string& out) {
    if constexpr (AppendingTextGen<Gen>) {
        gen(rng, out);
    } else {
        out += gen(rng);
    }
}

// Number of chunks of a parallel batch of n >= 1 values.
inline std::size_t parallel_chunk_count(std::uint64_t n, std::optional<std::uint64_t> num_threads,
                                        std::size_t pool_size) {
    std::uint64_t threads;
    if (num_threads) {
        threads = std::max<std::uint64_t>(*num_threads, 1);
    } else {
        threads = std::min<std::uint64_t>(std::max<std::uint64_t>(n / 1000, 1), pool_size);
    }
    return static_cast<std::size_t>(std::min(n, threads));
}

// Values made between two checks of keep_going(): small enough that a stop is seen within
// milliseconds, large enough that the check costs nothing.
inline constexpr std::size_t kCheckInterval = 4096;

// The batch routine: `count` values from one source, each made as the single-value method makes it.
// Returns false when it stopped early (keep_going()).
template <class Gen, class Out>
bool fill_batch(VantrelRng& rng, Gen& gen, Out* out, std::size_t count) {
    for (std::size_t from = 0; from < count; from += kCheckInterval) {
        if (!keep_going()) return false;
        const std::size_t to = std::min(count, from + kCheckInterval);
        for (std::size_t i = from; i < to; ++i) {
            if constexpr (std::is_same_v<Out, Flag>) {
                out[i].value = gen(rng);
            } else {
                out[i] = gen(rng);
            }
        }
    }
    return true;
}

inline constexpr std::size_t kTextReserveCap = std::size_t{1} << 22;

template <class Gen>
void fill_text(VantrelRng& rng, Gen& gen, TextChunk& out, std::size_t count) {
    if (count == 0) return;
    std::string& buf = out.buffer();
    // The first value's length sizes the buffer, so fixed-width values never reallocate and
    // others rarely do; past kTextReserveCap the buffer grows with what is written instead, so a
    // huge first value does not claim memory for values never made.
    append_text(gen, rng, buf);
    const std::size_t guess = buf.size() + buf.size() / 8 + 1;
    out.reserve(count, guess > kTextReserveCap / count ? std::max(kTextReserveCap, buf.size()) : count * guess);
    out.close();
    for (std::size_t i = 1; i < count; ++i) {
        append_text(gen, rng, buf);
        out.close();
    }
}

// The chunk plan shared by every batch of n >= 1 values: one part on the Faker's own source, or,
// with parallel generation on, k parts on child sources seeded from it, run on the worker pool.
// part(rng, chunk, start, count) makes values [start, start + count) as chunk `chunk`. The result
// depends only on the source state, n, the chunk count and the method's parameters.
// prepare(k) runs once the chunk count is known, before any part; meanwhile() runs on the calling
// thread, alongside the chunks when they run on the pool.
template <class Prepare, class Part, class Meanwhile>
void run_batch(FakerState& f, std::uint64_t n, Prepare&& prepare, Part&& part, Meanwhile&& meanwhile) {
    if (!f.parallel) {
        prepare(std::size_t{1});
        part(f.rng, std::size_t{0}, std::uint64_t{0}, static_cast<std::size_t>(n));
        meanwhile();
        return;
    }
    WorkerPool& pool = WorkerPool::instance();
    const std::size_t k = parallel_chunk_count(n, f.num_threads, pool.size());
    const std::vector<std::uint64_t> seeds = f.rng.derive_child_seeds(k);
    prepare(k);
    const std::uint64_t q = n / k, r = n % k;
    auto chunk = [&](std::size_t i) {
        const std::uint64_t start = i * q + std::min<std::uint64_t>(i, r);
        const auto size = static_cast<std::size_t>(q + (i < r ? 1 : 0));
        VantrelRng child = VantrelRng::from_seed(seeds[i]);
        part(child, i, start, size);
    };
    pool.run(k, chunk, meanwhile);
}

template <class Prepare, class Part>
void run_batch(FakerState& f, std::uint64_t n, Prepare&& prepare, Part&& part) {
    run_batch(f, n, std::forward<Prepare>(prepare), std::forward<Part>(part), [] {});
}

// n non-text values of an already validated method, in one vector (text batches stream instead:
// stream_text_batch).
template <class Gen>
BatchVector<Gen> generate_batch(FakerState& f, std::uint64_t n, Gen gen) {
    static_assert(!kTextGen<Gen>, "text batches are made by stream_text_batch");
    BatchVector<Gen> out;
    if (n == 0) return out;
    run_batch(
        f, n, [&](std::size_t) { out.resize(n); },
        [&](VantrelRng& rng, std::size_t, std::uint64_t start, std::size_t count) {
            Gen local = gen;  // each chunk works on its own copy of the captured parameters
            fill_batch(rng, local, out.data() + start, count);
        });
    return out;
}

// Text values of one fixed width, made by gen(rng, char* out), written straight to dest(i): memory
// that the caller's produce(publish) prepares, in index order, on the calling thread. produce calls
// publish(m) whenever dest(0) .. dest(m - 1) are ready and returns false if it had to stop early.
// Sequentially each published run of destinations is filled at once, while it is still in cache.
// In parallel the chunks (same plan as generate_batch) follow the producer and write each value as
// soon as its destination exists, so preparing and generating overlap. A producer that stops early
// leaves the source advanced by the values already made.
template <class Gen, class Dest, class Produce>
bool generate_fixed_width_batch(FakerState& f, std::uint64_t n, Gen gen, Dest&& dest, Produce&& produce) {
    if (!f.parallel || n == 0) {
        std::uint64_t done = 0;
        auto fill = [&](std::uint64_t m) {
            for (; done < m; ++done) gen(f.rng, dest(done));
        };
        if (!produce(fill)) return false;
        fill(n);
        return true;
    }
    constexpr std::uint64_t kStopped = ~std::uint64_t{0};
    std::atomic<std::uint64_t> ready{0};
    bool produced = false;
    auto publish = [&](std::uint64_t m) {
        ready.store(m, std::memory_order_release);
        ready.notify_all();
    };
    run_batch(
        f, n, [](std::size_t) {},
        [&](VantrelRng& rng, std::size_t, std::uint64_t start, std::size_t count) {
            Gen local = gen;
            std::uint64_t avail = 0;
            for (std::uint64_t i = start; i < start + count; ++i) {
                while (avail <= i) {
                    avail = ready.load(std::memory_order_acquire);
                    if (avail == kStopped) return;
                    if (avail <= i) ready.wait(avail, std::memory_order_acquire);
                }
                local(rng, dest(i));
            }
        },
        [&] {
            try {
                produced = produce(publish);
            } catch (...) {
                publish(kStopped);
                throw;
            }
            if (produced) {
                publish(n);
            } else {
                publish(kStopped);
            }
        });
    return produced;
}

// Text values handed over in blocks of up to kTextBlock values (or the generator's own block
// size, text_block_size): consume(block, first) runs on the calling thread for the blocks in value
// order (`first` is the index of the block's first value) and returns false to stop. Sequentially
// one block is filled and handed over at a time, its buffer reused, so the values are still in
// cache when they are read. In parallel each chunk (same plan as generate_batch) fills its own
// blocks on the pool while the calling thread consumes the finished ones, so generating and
// consuming overlap.
inline constexpr std::size_t kTextBlock = 2048;

// A generator of long values (whole documents) names a smaller block as its kBlockValues, so that
// in parallel the calling thread starts converting while the chunks are still generating.
template <class Gen>
constexpr std::size_t text_block_size() {
    if constexpr (requires { Gen::kBlockValues; }) {
        return Gen::kBlockValues;
    } else {
        return kTextBlock;
    }
}

template <class Gen, class Consume>
bool stream_text_batch(FakerState& f, std::uint64_t n, Gen gen, Consume&& consume) {
    if (n == 0) return true;
    constexpr std::size_t kBlock = text_block_size<Gen>();
    if (!f.parallel) {
        TextChunk block;
        for (std::uint64_t first = 0; first < n; first += kBlock) {
            check_interrupt();
            block.clear();
            fill_text(f.rng, gen, block, static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, n - first)));
            if (!consume(static_cast<const TextChunk&>(block), first)) return false;
        }
        return true;
    }
    struct ChunkBlocks {
        std::uint64_t start = 0;
        std::uint64_t size = 0;
        std::vector<TextChunk> blocks;
        std::atomic<std::size_t> done{0};  // blocks finished, in order, or kAbandoned
    };
    // Published by a chunk that stops before its last block, so the consumer never waits for it.
    constexpr std::size_t kAbandoned = ~std::size_t{0};
    std::unique_ptr<ChunkBlocks[]> chunks;
    std::size_t chunk_count = 0;
    std::atomic<bool> stop{false};
    bool consumed = true;
    run_batch(
        f, n,
        [&](std::size_t k) {
            chunk_count = k;
            chunks = std::make_unique<ChunkBlocks[]>(k);
            const std::uint64_t q = n / k, r = n % k;
            for (std::size_t i = 0; i < k; ++i) {
                chunks[i].start = i * q + std::min<std::uint64_t>(i, r);
                chunks[i].size = q + (i < r ? 1 : 0);
                chunks[i].blocks.resize(static_cast<std::size_t>((chunks[i].size + kBlock - 1) / kBlock));
            }
        },
        [&](VantrelRng& rng, std::size_t i, std::uint64_t, std::size_t count) {
            ChunkBlocks& c = chunks[i];
            struct Abandon {
                ChunkBlocks& c;
                ~Abandon() {
                    if (c.done.load(std::memory_order_relaxed) == c.blocks.size()) return;
                    c.done.store(kAbandoned, std::memory_order_release);
                    c.done.notify_one();
                }
            } abandon{c};  // also when fill_text throws
            Gen local = gen;
            for (std::size_t j = 0; j < c.blocks.size(); ++j) {
                if (stop.load(std::memory_order_relaxed) || !keep_going()) return;
                const std::size_t in_block = std::min<std::size_t>(kBlock, count - j * kBlock);
                fill_text(rng, local, c.blocks[j], in_block);
                c.done.store(j + 1, std::memory_order_release);
                c.done.notify_one();
            }
        },
        [&] {
            for (std::size_t i = 0; i < chunk_count && consumed; ++i) {
                ChunkBlocks& c = chunks[i];
                for (std::size_t j = 0; j < c.blocks.size(); ++j) {
                    std::size_t done;
                    while ((done = c.done.load(std::memory_order_acquire)) <= j) c.done.wait(done);
                    // A chunk gives up only after a failure or a cancellation, which the pool
                    // reports once every chunk has returned.
                    if (done == kAbandoned) {
                        consumed = false;
                        stop.store(true, std::memory_order_relaxed);
                        break;
                    }
                    try {
                        check_interrupt();
                    } catch (...) {
                        stop.store(true, std::memory_order_relaxed);
                        throw;
                    }
                    if (!consume(static_cast<const TextChunk&>(c.blocks[j]), c.start + j * kBlock)) {
                        consumed = false;
                        stop.store(true, std::memory_order_relaxed);
                        break;
                    }
                    TextChunk().swap(c.blocks[j]);  // handed over: its memory goes back now
                }
            }
        });
    return consumed;
}

// A validated text batch, made while the caller consumes it (stream_text_batch), or, when asked for
// unique values, made whole by generate_unique_batch.
template <class Gen>
struct LazyText {
    FakerState* state;
    std::uint64_t n;
    bool unique;
    Gen gen;
};

template <class Gen>
LazyText<Gen> text_batch(FakerState& f, std::uint64_t n, Gen gen, bool unique = false) {
    return LazyText<Gen>{&f, n, unique, std::move(gen)};
}

// A validated batch of non-text values made while the caller stores them: sequentially each value
// goes straight into the caller's container, so no intermediate vector is needed; in parallel the
// chunks fill a vector first (generate_batch).
template <class Gen>
struct ValueBatch {
    FakerState* state;
    std::uint64_t n;
    Gen gen;
};

template <class Gen>
ValueBatch<Gen> value_batch(FakerState& f, std::uint64_t n, Gen gen) {
    return ValueBatch<Gen>{&f, n, std::move(gen)};
}

// A validated fixed-width text batch whose values are made when the caller has the memory for
// them; the Python layer creates the str objects and lets the generator fill them.
template <class Gen>
struct FixedWidthBatch {
    FakerState* state;
    std::uint64_t n;
    std::size_t width;
    Gen gen;
};

}  // namespace vantrel
