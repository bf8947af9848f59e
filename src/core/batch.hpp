// The batch machinery every batch method shares: the limit, unique mode and parallel chunking.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/error.hpp"
#include "core/faker_state.hpp"
#include "core/pool.hpp"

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

template <class T>
using BatchElement = std::conditional_t<std::is_same_v<T, bool>, Flag, T>;

template <class Gen>
using GenValue = std::remove_cvref_t<std::invoke_result_t<Gen&, VantrelRng&>>;

template <class Gen>
using BatchVector = std::vector<BatchElement<GenValue<Gen>>>;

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

// The batch routine: `count` values from one source, each made as the single-value method makes it.
template <class Gen, class Out>
void fill_batch(VantrelRng& rng, Gen& gen, Out* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<Out, Flag>) {
            out[i].value = gen(rng);
        } else {
            out[i] = gen(rng);
        }
    }
}

// n values of an already validated method: on the Faker's own source, or in chunks from child
// sources on the worker pool when parallel generation is on. The result depends only on the
// source state, n, the chunk count and the method's parameters.
template <class Gen>
BatchVector<Gen> generate_batch(FakerState& f, std::uint64_t n, Gen gen) {
    using Elem = BatchElement<GenValue<Gen>>;
    std::vector<Elem> out;
    if (n == 0) return out;
    if (!f.parallel) {
        out.resize(n);
        fill_batch(f.rng, gen, out.data(), out.size());
        return out;
    }
    WorkerPool& pool = WorkerPool::instance();
    const std::size_t k = parallel_chunk_count(n, f.num_threads, pool.size());
    const std::vector<std::uint64_t> seeds = f.rng.derive_child_seeds(k);
    const std::uint64_t q = n / k, r = n % k;
    out.resize(n);
    auto chunk = [&](std::size_t i) {
        const std::uint64_t start = i * q + std::min<std::uint64_t>(i, r);
        const std::uint64_t size = q + (i < r ? 1 : 0);
        VantrelRng child = VantrelRng::from_seed(seeds[i]);
        Gen local = gen;  // each chunk works on its own copy of the captured parameters
        fill_batch(child, local, out.data() + start, static_cast<std::size_t>(size));
    };
    pool.run(k, chunk);
    return out;
}

// Unique mode: sequential on the Faker's source, first-seen order, at most 100 x n attempts.
template <class Gen>
Result<std::vector<std::string>> generate_unique_batch(VantrelRng& rng, std::uint64_t n, Gen gen) {
    std::vector<std::string> out;
    if (n == 0) return out;
    // The vector never reallocates, so the set can hold views of its strings.
    out.reserve(n);
    std::unordered_set<std::string_view> seen;
    seen.reserve(n);
    const std::uint64_t budget = 100 * n;
    std::uint64_t attempts = 0;
    for (;;) {
        std::string candidate = gen(rng);
        if (!seen.contains(candidate)) {
            out.push_back(std::move(candidate));
            seen.insert(out.back());
            if (out.size() == n) return out;
        }
        if (++attempts >= budget) return to_error(UniqueExhaustedError{n, out.size()});
    }
}

// The common shape of a text batch that may be asked for unique values.
template <class Gen>
Result<std::vector<std::string>> generate_text_batch(FakerState& f, std::uint64_t n, bool unique, Gen gen) {
    if (unique) return generate_unique_batch(f.rng, n, std::move(gen));
    return generate_batch(f, n, std::move(gen));
}

}  // namespace vantrel
