// Postal addresses built from the locale tables and the locale's address format.
#include "providers/address.hpp"

#include <charconv>
#include <cstdint>

namespace vantrel {

namespace {

// An empty table draws nothing and gives the fallback word.
std::string_view pick_or(VantrelRng& rng, StrList list, std::string_view fallback) {
    return list.empty() ? fallback : rng.choose(list);
}

void append_decimal(std::string& out, std::uint32_t v) {
    char buf[10];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

AddressFormat format_of(const LocaleData& data) { return data.address_format().value_or(kDefaultAddressFormat); }

// Replaces every occurrence of key, left to right, without rescanning inserted text.
void replace_all(std::string& text, std::string_view key, std::string_view value) {
    std::size_t pos = text.find(key);
    while (pos != std::string::npos) {
        text.replace(pos, key.size(), value);
        pos = text.find(key, pos + value.size());
    }
}

void append_street(VantrelRng& rng, const LocaleData& data, const AddressFormat& fmt, std::string& out) {
    // The house number is drawn before the street parts.
    const std::uint32_t number = rng.draw_int_in<std::uint32_t>(1, 9999);
    const std::string_view name = pick_or(rng, data.street_names(), "Main");
    const std::string_view suffix = pick_or(rng, data.street_suffixes(), "Street");
    const std::string_view first = fmt.suffix_first ? suffix : name;
    const std::string_view second = fmt.suffix_first ? name : suffix;
    if (fmt.number_first) {
        append_decimal(out, number);
        out.push_back(' ');
    }
    out.append(first).append(fmt.street_separator).append(second);
    if (!fmt.number_first) {
        out.push_back(' ');
        append_decimal(out, number);
    }
}

}  // namespace

void append_street_address(VantrelRng& rng, const LocaleData& data, std::string& out) {
    append_street(rng, data, format_of(data), out);
}

void append_city(VantrelRng& rng, const LocaleData& data, std::string& out) {
    out.append(pick_or(rng, data.cities(), "City"));
}

void append_state(VantrelRng& rng, const LocaleData& data, std::string& out) {
    out.append(pick_or(rng, data.regions(), "State"));
}

void append_country(VantrelRng& rng, const LocaleData&, std::string& out) { out.append(rng.choose(shared::countries)); }

std::string generate_country(VantrelRng& rng) { return std::string(rng.choose(shared::countries)); }

void append_postal_pattern(VantrelRng& rng, std::string_view pattern, std::string& out) {
    // Placeholders are ASCII, so the bytes of multi-byte characters are copied unchanged.
    const std::size_t start = out.size();
    out.append(pattern);
    for (std::size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '#') {
            c = static_cast<char>('0' + rng.draw_int_in<std::uint32_t>(0, 9));
        } else if (c == 'A' || c == '@') {
            c = static_cast<char>('A' + rng.draw_int_in<std::uint32_t>(0, 25));
        }
    }
}

void append_zip_code(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const StrList patterns = data.postal_code_format();
    if (patterns.empty()) {
        append_decimal(out, rng.draw_int_in<std::uint32_t>(10000, 99999));
        return;
    }
    append_postal_pattern(rng, rng.choose(patterns), out);
}

void append_address(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const AddressFormat fmt = format_of(data);
    // All five parts are drawn, in this order, whether or not the template uses them.
    std::string street;
    append_street(rng, data, fmt, street);
    const std::string_view city = pick_or(rng, data.cities(), "City");
    const std::string_view region = pick_or(rng, data.regions(), "State");
    const std::string_view region_abbr = pick_or(rng, data.region_abbrs(), "ST");
    std::string postal;
    append_zip_code(rng, data, postal);

    // Each placeholder is replaced in the result of the one before, in this order.
    std::string text(fmt.template_);
    replace_all(text, "{street}", street);
    replace_all(text, "{city}", city);
    replace_all(text, "{region}", region);
    replace_all(text, "{region_abbr}", region_abbr);
    replace_all(text, "{postal}", postal);
    out.append(text);
}

}  // namespace vantrel
