// Faker methods for e-mail addresses and phone numbers.
#include "providers/contact.hpp"
#include "python/locale_methods.hpp"

namespace vantrel::py {

namespace {

// Exclusive access applies to every method here, since each one draws from f.rng.
constexpr auto X = Access::Exclusive;

// Every method here goes through the shared locale templates. The single form passes f.rng and the
// locale data to returning with its appender. The batch form hands text_batch a functor pointing
// at the Faker's locale data, with unique off by default.
constexpr auto kEmail =
    method("email", X, &locale_single<append_email>, "Generate a single random email address.");
constexpr auto kEmails = method("emails", X, &locale_batch<append_email>, "Generate a batch of random email addresses.",
                                req("n"), opt("unique", false));
constexpr auto kFreeEmail =
    method("free_email", X, &locale_single<append_free_email>, "Generate a single random free email address.");
constexpr auto kFreeEmails =
    method("free_emails", X, &locale_batch<append_free_email>,
           "Generate a batch of random email addresses at free webmail providers.", req("n"), opt("unique", false));
constexpr auto kSafeEmail =
    method("safe_email", X, &locale_single<append_safe_email>, "Generate a single random safe email address.");
constexpr auto kSafeEmails =
    method("safe_emails", X, &locale_batch<append_safe_email>,
           "Generate a batch of random email addresses at example.com, example.org and example.net.", req("n"),
           opt("unique", false));
constexpr auto kPhoneNumber =
    method("phone_number", X, &locale_single<append_phone_number>, "Generate a single random phone number.");
constexpr auto kPhoneNumbers = method("phone_numbers", X, &locale_batch<append_phone_number>,
                                      "Generate a batch of random phone numbers.", req("n"), opt("unique", false));

// Entries are listed in pairs of single and batch. Safe e-mail comes before free e-mail here,
// unlike the declaration order. contact_methods returns a span over this static array.
constexpr MethodEntry kTable[] = {
    entry<kEmail>(),     entry<kEmails>(),     entry<kSafeEmail>(),  entry<kSafeEmails>(),
    entry<kFreeEmail>(), entry<kFreeEmails>(), entry<kPhoneNumber>(), entry<kPhoneNumbers>(),
};

}  // namespace

std::span<const MethodEntry> contact_methods() { return kTable; }

}  // namespace vantrel::py
