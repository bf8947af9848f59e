// Password classes, their validation and the guaranteed-then-shuffled draw.
#include "providers/password.hpp"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

struct Display {
    std::string operator()(const NoCharacterSetsEnabled&) const { return "at least one character set must be enabled"; }
    std::string operator()(const LengthTooShort& e) const {
        return "password length " + std::to_string(e.length) + " is too short; need at least " +
               std::to_string(e.required) + " to include all character sets";
    }
};

}  // namespace

std::string display(const PasswordError& e) { return std::visit(Display{}, e); }

Result<PasswordClasses> build_char_pool(bool uppercase, bool lowercase, bool digits, bool symbols) {
    PasswordClasses c;
    const std::pair<bool, std::string_view> order[] = {
        {lowercase, kLowercase}, {uppercase, kUppercase}, {digits, kDigits}, {symbols, kSymbols}};
    for (const auto& [enabled, chars] : order) {
        if (!enabled) continue;
        c.classes[c.count++] = chars;
        c.pool.append(chars);
    }
    if (c.count == 0) return to_error(PasswordError{NoCharacterSetsEnabled{}});
    return c;
}

Result<PasswordClasses> password_classes(std::uint64_t length, bool uppercase, bool lowercase, bool digits,
                                         bool symbols) {
    Result<PasswordClasses> c = build_char_pool(uppercase, lowercase, digits, symbols);
    if (c.ok() && length < c->count) return to_error(PasswordError{LengthTooShort{length, c->count}});
    return c;
}

// Draws are made a run at a time before the characters they pick are written, so the source's
// state stays in registers instead of being reloaded after every character store; the order of the
// draws is the same as one at a time.
void write_password(VantrelRng& rng, std::uint64_t length, const PasswordClasses& classes, char* out) {
    constexpr std::uint64_t kRun = 64;
    std::uint32_t picks[kRun];
    const std::string_view pool = classes.pool;
    for (std::uint64_t start = 0; start < length; start += kRun) {
        const std::uint64_t end = std::min(length, start + kRun);
        for (std::uint64_t i = start; i < end; ++i) {
            const std::size_t size = i < classes.count ? classes.classes[i].size() : pool.size();
            picks[i - start] = static_cast<std::uint32_t>(rng.choose_index(size));
        }
        for (std::uint64_t i = start; i < end; ++i) {
            out[i] = (i < classes.count ? classes.classes[i] : pool)[picks[i - start]];
        }
    }
    // Fisher-Yates from the last position down: position i swaps with a uniform j in [0, i].
    std::size_t swaps[kRun];
    for (std::uint64_t hi = length; hi > 1;) {
        const std::uint64_t lo = std::max<std::uint64_t>(1, hi > kRun ? hi - kRun : 1);
        for (std::uint64_t i = hi - 1; i >= lo; --i) swaps[hi - 1 - i] = rng.choose_index(static_cast<std::size_t>(i + 1));
        for (std::uint64_t i = hi - 1; i >= lo; --i) std::swap(out[i], out[swaps[hi - 1 - i]]);
        hi = lo;
    }
}

Result<std::string> generate_password(VantrelRng& rng, std::uint64_t length, bool uppercase, bool lowercase,
                                      bool digits, bool symbols) {
    Result<PasswordClasses> c = password_classes(length, uppercase, lowercase, digits, symbols);
    if (!c.ok()) return c.take_error();
    return generate_password_with_guarantee(rng, length, *c);
}

}  // namespace vantrel
