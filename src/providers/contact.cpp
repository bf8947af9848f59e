// E-mail addresses, phone numbers and derived handles.
#include "providers/contact.hpp"

#include <charconv>
#include <cstdint>

#include "providers/patterns.hpp"

namespace vantrel {

static_assert(kWebmailDomains.size() == 8);

namespace {

void append_digits(std::string& out, std::uint32_t value, int width) {
    char buf[10];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<std::size_t>(width));
}

}  // namespace

void append_email_with(VantrelRng& rng, const LocaleData& data, StrList domains, std::string& out) {
    const StrList names = data.romanized_first_names();
    const std::string_view name = names.empty() ? std::string_view("user") : rng.choose(names);
    const std::uint32_t number = rng.draw_int_in<std::uint32_t>(1, 999);
    const std::string_view domain = rng.choose(domains);
    // The local part is only lowercased: the romanized names are ASCII already, and a table entry
    // that is not would keep its letters.
    append_unicode_lower(out, name);
    append_digits(out, number, 3);
    out.push_back('@');
    out.append(domain);
}

void append_phone_number(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const StrList patterns = data.phone_format();
    if (!patterns.empty()) {
        append_table_pattern(rng, rng.choose(patterns), false, out);
        return;
    }
    // "(ABC) DEF-GHIJ" with area and exchange codes that do not start with 0 or 1.
    char digits[6];
    constexpr std::uint32_t kLow[6] = {2, 0, 0, 2, 0, 0};
    for (int i = 0; i < 6; ++i) digits[i] = static_cast<char>('0' + rng.draw_int_in<std::uint32_t>(kLow[i], 9));
    const std::uint32_t line = rng.draw_int_in<std::uint32_t>(0, 9999);
    out.push_back('(');
    out.append(digits, 3);
    out.append(") ");
    out.append(digits + 3, 3);
    out.push_back('-');
    append_digits(out, line, 4);
}

std::string derived_handle(VantrelRng& rng, std::span<const std::string_view> parts) {
    const std::string_view separator = rng.choose(kHandleSeparators);
    const std::uint32_t number = rng.draw_int_in<std::uint32_t>(1, 99);
    std::string out;
    for (std::string_view part : parts) {
        const std::size_t before = out.size();
        if (before > 0) out.append(separator);
        const std::size_t part_start = out.size();
        append_ascii_handle_part(out, part);
        if (out.size() == part_start) out.resize(before);  // nothing left of this part: drop it
    }
    if (out.empty()) out = "user";
    char buf[4];
    const auto end = std::to_chars(buf, buf + sizeof buf, number).ptr;
    out.append(buf, end);
    return out;
}

}  // namespace vantrel
