// Unique mode of text batches: distinct values in first-seen order, within an attempt budget.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/batch.hpp"
#include "core/text_hash.hpp"
#include "core/vector_ops.hpp"

namespace vantrel {

namespace detail {

// Set of the values of one chunk, by index: open addressing over a table sized once for the
// whole batch (at most half full), so it never rehashes and allocates nothing per value.
class ChunkSet {
public:
    ChunkSet(const TextChunk& chunk, std::size_t capacity) : chunk_(chunk) {
        std::size_t slots = 16;
        while (slots < 2 * capacity) slots <<= 1;
        mask_ = slots - 1;
        slots_.assign(slots, Slot{});
    }

    static std::uint64_t hash(std::string_view v) { return text_hash(v); }

    void prefetch(std::uint64_t h) const { prefetch_for_read(&slots_[h & mask_]); }

    // True when no equal value is in the set; `v` has hash `h`.
    bool absent(std::string_view v, std::uint64_t h) const {
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.index == kEmpty) return true;
            if (s.tag == tag && chunk_[s.index] == v) return false;
        }
    }

    // Adds value `index` of the chunk, known to be absent, with hash `h`.
    void add(std::size_t index, std::uint64_t h) {
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            if (slots_[i].index == kEmpty) {
                slots_[i] = Slot{static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(h >> 32)};
                return;
            }
        }
    }

private:
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};  // batches stay far below 2^32 values
    struct Slot {
        std::uint32_t index = kEmpty;
        std::uint32_t tag = 0;
    };

    const TextChunk& chunk_;
    std::size_t mask_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace detail

// Unique mode: sequential on the Faker's source, first-seen order, at most 100 x n attempts.
// Candidates are compared byte for byte.
//
// Candidates are drawn a few at a time so that their table slots can be fetched from memory
// together; a window never holds more candidates than the batch could still use or the budget
// still allows, so the source is drawn exactly as far as one-at-a-time drawing would go.
inline constexpr std::uint64_t kUniqueReserveCap = std::uint64_t{1} << 28;

template <class Gen>
Result<TextChunk> generate_unique_batch(VantrelRng& rng, std::uint64_t n, Gen gen) {
    TextChunk chunk;
    if (n == 0) return chunk;
    detail::ChunkSet seen(chunk, n);
    constexpr std::size_t kWindow = 16;
    TextChunk window;
    window.reserve(kWindow, kWindow * 64);
    std::uint64_t hashes[kWindow];
    const std::uint64_t budget = 100 * n;
    std::uint64_t attempts = 0;
    bool sized = false;
    std::uint64_t windows = 0;
    for (;;) {
        const auto w = static_cast<std::size_t>(
            std::min<std::uint64_t>({kWindow, n - chunk.size(), budget - attempts}));
        window.clear();
        for (std::size_t j = 0; j < w; ++j) {
            append_text(gen, rng, window.buffer());
            window.close();
            hashes[j] = detail::ChunkSet::hash(window[j]);
            seen.prefetch(hashes[j]);
        }
        if (!sized) {
            // Sized from the first candidates, up to a cap past which it grows with what is kept.
            const std::uint64_t guess = n * (window.bytes().size() / w + 4);
            chunk.reserve(n, static_cast<std::size_t>(std::min<std::uint64_t>(guess, kUniqueReserveCap)));
            sized = true;
        } else if (++windows % 256 == 0) {
            check_interrupt();
        }
        for (std::size_t j = 0; j < w; ++j) {
            const std::string_view v = window[j];
            // Equal candidates inside one window are caught too: the earlier one is added first.
            if (seen.absent(v, hashes[j])) {
                chunk.buffer().append(v);
                chunk.close();
                seen.add(chunk.size() - 1, hashes[j]);
                if (chunk.size() == n) return chunk;
            }
            if (++attempts >= budget) return to_error(UniqueExhaustedError{n, chunk.size()});
        }
    }
}

}  // namespace vantrel
