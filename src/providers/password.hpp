// Random passwords from up to four character classes, each enabled class guaranteed at least once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/error.hpp"
#include "core/rng.hpp"

namespace vantrel {

// The classes in their fixed order: the pool and the guaranteed characters follow it.
inline constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kSymbols = "!@#$%^&*()-_=+[]{}|;:,.<>?";

struct NoCharacterSetsEnabled {};
struct LengthTooShort {
    std::uint64_t length;
    std::uint64_t required;
};
using PasswordError = std::variant<NoCharacterSetsEnabled, LengthTooShort>;

std::string display(const PasswordError& e);
inline Error to_error(const PasswordError& e) { return Error{ErrorClass::Value, display(e)}; }

// The enabled classes, in class order: the pool is their concatenation and each one gives one
// guaranteed character.
struct PasswordClasses {
    std::array<std::string_view, 4> classes{};
    std::size_t count = 0;
    std::string pool;
};

// The pool of the enabled classes, or NoCharacterSetsEnabled when none is.
Result<PasswordClasses> build_char_pool(bool uppercase, bool lowercase, bool digits, bool symbols);

// Checks the flags, then the length against the number of enabled classes.
Result<PasswordClasses> password_classes(std::uint64_t length, bool uppercase, bool lowercase, bool digits,
                                         bool symbols);

// Writes exactly `length` characters: one of each required class in class order, the rest from the
// whole pool, then a Fisher-Yates shuffle from the last position down. The caller guarantees a
// non-empty pool and length >= classes.count.
void write_password(VantrelRng& rng, std::uint64_t length, const PasswordClasses& classes, char* out);

inline void append_password(VantrelRng& rng, std::uint64_t length, const PasswordClasses& classes, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    write_password(rng, length, classes, out.data() + at);
}

inline std::string generate_password_with_guarantee(VantrelRng& rng, std::uint64_t length,
                                                    const PasswordClasses& classes) {
    std::string out;
    append_password(rng, length, classes, out);
    return out;
}

// Validation, then one password.
Result<std::string> generate_password(VantrelRng& rng, std::uint64_t length, bool uppercase, bool lowercase,
                                      bool digits, bool symbols);

}  // namespace vantrel
