// The hash of the engine's text sets (unique batches and unique record fields).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vantrel {

// FNV-style over 8-byte words, then a final mix: cheap for the short strings made here, with the
// high half good enough to serve as a tag beside the slot index taken from the low bits.
inline std::uint64_t text_hash(std::string_view v) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ v.size();
    std::size_t i = 0;
    for (; i + 8 <= v.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, v.data() + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, v.data() + i, v.size() - i);
    h = (h ^ tail) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

}  // namespace vantrel
