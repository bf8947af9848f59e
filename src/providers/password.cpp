// Password classes, their validation and the guaranteed-then-shuffled draw.
#include "providers/password.hpp"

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

void write_password(VantrelRng& rng, std::uint64_t length, const PasswordClasses& classes, char* out) {
    std::uint64_t i = 0;
    for (; i < classes.count; ++i) out[i] = rng.choose(std::span<const char>(classes.classes[i]));
    const std::span<const char> pool(classes.pool);
    for (; i < length; ++i) out[i] = rng.choose(pool);
    for (std::uint64_t k = length; k > 1; --k) {
        const std::size_t j = rng.choose_index(static_cast<std::size_t>(k));
        std::swap(out[k - 1], out[j]);
    }
}

Result<std::string> generate_password(VantrelRng& rng, std::uint64_t length, bool uppercase, bool lowercase,
                                      bool digits, bool symbols) {
    Result<PasswordClasses> c = password_classes(length, uppercase, lowercase, digits, symbols);
    if (!c.ok()) return c.take_error();
    return generate_password_with_guarantee(rng, length, *c);
}

}  // namespace vantrel
