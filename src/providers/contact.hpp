// E-mail addresses, phone numbers and the ASCII handles derived from people's names.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"
#include "providers/transliteration.hpp"

namespace vantrel {

// Large free webmail services; every one of them is also one of the shared free-mail domains.
inline constexpr std::array<std::string_view, 8> kWebmailDomains{
    "gmail.com", "yahoo.com", "outlook.com", "hotmail.com", "aol.com", "icloud.com", "mail.com", "gmx.com",
};

// Separators a derived handle joins its parts with, in draw order.
inline constexpr std::array<std::string_view, 3> kHandleSeparators{".", "_", ""};

inline StrList webmail_domains() { return kWebmailDomains; }

// Lowercased local part (a romanized first name), a three-digit number, "@" and a domain of the
// given list, appended to out.
void append_email_with(VantrelRng& rng, const LocaleData& data, StrList domains, std::string& out);

inline void append_email(VantrelRng& rng, const LocaleData& data, std::string& out) {
    append_email_with(rng, data, webmail_domains(), out);
}
inline void append_free_email(VantrelRng& rng, const LocaleData& data, std::string& out) {
    append_email_with(rng, data, shared::free_email_domains, out);
}
inline void append_safe_email(VantrelRng& rng, const LocaleData& data, std::string& out) {
    append_email_with(rng, data, shared::safe_email_domains, out);
}

// A number from one of the locale's phone patterns ("#" is a digit, all else is literal).
void append_phone_number(VantrelRng& rng, const LocaleData& data, std::string& out);

inline std::string generate_email(VantrelRng& rng, const LocaleData& data) { return returning<append_email>(rng, data); }
inline std::string generate_free_email(VantrelRng& rng, const LocaleData& data) { return returning<append_free_email>(rng, data); }
inline std::string generate_safe_email(VantrelRng& rng, const LocaleData& data) { return returning<append_safe_email>(rng, data); }
inline std::string generate_phone_number(VantrelRng& rng, const LocaleData& data) { return returning<append_phone_number>(rng, data); }

// An ASCII handle such as "anna.smith7" built from name parts: a separator and a number in
// [1, 99] are drawn first, then the parts are reduced with ascii_handle_part and joined;
// "user" when nothing is left of them.
std::string derived_handle(VantrelRng& rng, std::span<const std::string_view> parts);
inline std::string derived_handle(VantrelRng& rng, std::initializer_list<std::string_view> parts) {
    return derived_handle(rng, std::span<const std::string_view>(parts.begin(), parts.size()));
}

}  // namespace vantrel
