// Faker methods for passwords.
#include "providers/password.hpp"
#include "providers/text.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

// Every password of a batch has the same length, so the batch writes straight into its str objects.
struct PasswordWriter {
    // The character classes as accepted by password_classes for this length.
    PasswordClasses classes;
    // Width of every password; the batch width is set from the same value.
    std::uint64_t length;
    // Called once per element with that element's buffer; write_password fills length characters
    // of it.
    void operator()(VantrelRng& r, char* out) const { write_password(r, length, classes, out); }
};

// Steps run in order: validate the classes for this length, check that one text of length
// characters fits, then generate. Each failure returns before any character is drawn.
Result<std::string> password(FakerState& f, std::uint64_t length, bool uppercase, bool lowercase, bool digits,
                             bool symbols) {
    Result<PasswordClasses> classes = password_classes(length, uppercase, lowercase, digits, symbols);
    if (!classes.ok()) return classes.take_error();
    if (auto e = check_text_fits(1, length)) return std::move(*e);
    return generate_password_with_guarantee(f.rng, length, *classes);
}

Result<FixedWidthBatch<PasswordWriter>> passwords(FakerState& f, std::uint64_t n, std::uint64_t length, bool uppercase,
                                                  bool lowercase, bool digits, bool symbols) {
    // Steps run in order: limit on n, class validation, then a combined size check. For example, n
    // = 1000 with length 12 asks for 12,000 characters.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    Result<PasswordClasses> classes = password_classes(length, uppercase, lowercase, digits, symbols);
    if (!classes.ok()) return classes.take_error();
    if (auto e = check_text_fits(n, length)) return std::move(*e);
    // The cast to size_t comes after check_text_fits has accepted the size.
    return FixedWidthBatch<PasswordWriter>{&f, n, static_cast<std::size_t>(length),
                                           PasswordWriter{std::move(classes).value(), length}};
}

constexpr auto X = Access::Exclusive;

// By default a password is 12 characters long with all four classes enabled.
constexpr auto kPassword = method("password", X, &password,
                                  "Generate a single random password.\n\n"
                                  "Args:\n"
                                  "    length: Length of the password (default: 12)\n"
                                  "    uppercase: Include uppercase letters (default: True)\n"
                                  "    lowercase: Include lowercase letters (default: True)\n"
                                  "    digits: Include digits (default: True)\n"
                                  "    symbols: Include symbols (default: True)\n\n"
                                  "Returns:\n    A random password\n\n"
                                  "Raises:\n    ValueError: If no character sets are enabled",
                                  opt("length", std::uint64_t{12}), opt("uppercase", true), opt("lowercase", true),
                                  opt("digits", true), opt("symbols", true));
constexpr auto kPasswords = method("passwords", X, &passwords,
                                   "Generate a batch of random passwords.\n\n"
                                   "Args:\n"
                                   "    n: Number of passwords to generate\n"
                                   "    length: Length of each password (default: 12)\n"
                                   "    uppercase: Include uppercase letters (default: True)\n"
                                   "    lowercase: Include lowercase letters (default: True)\n"
                                   "    digits: Include digits (default: True)\n"
                                   "    symbols: Include symbols (default: True)\n\n"
                                   "Returns:\n    List of random passwords\n\n"
                                   "Raises:\n    ValueError: If no character sets are enabled or batch size exceeds limit",
                                   req("n"), opt("length", std::uint64_t{12}), opt("uppercase", true),
                                   opt("lowercase", true), opt("digits", true), opt("symbols", true));

// password_methods exposes these two entries as a span.
constexpr MethodEntry kTable[] = {entry<kPassword>(), entry<kPasswords>()};

}  // namespace

std::span<const MethodEntry> password_methods() { return kTable; }

}  // namespace vantrel::py
