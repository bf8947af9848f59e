// Postal addresses built from the locale tables and the locale's address format.
#include "providers/address.hpp"
#include "providers/patterns.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

// An empty table draws nothing and gives the fallback word.
std::string_view pick_or(VantrelRng& rng, StrList list, std::string_view fallback) {
    return list.empty() ? fallback : rng.choose(list);
}

std::size_t decimal_length(std::uint32_t v) {
    std::size_t n = 1;
    for (; v >= 10; v /= 10) ++n;
    return n;
}

// Writes the `len` decimal digits of v at p; returns the end.
char* write_decimal(char* p, std::uint32_t v, std::size_t len) {
    for (char* q = p + len; q != p; v /= 10) *--q = static_cast<char>('0' + v % 10);
    return p + len;
}

// Copies of n bytes in at most two fixed-size moves, which may overlap: address parts are mostly short, and
// this spares them a call to the general copy.
template <class Word>
void copy_two_words(char* dst, const char* src, std::size_t n) {
    Word a, b;
    std::memcpy(&a, src, sizeof a);
    std::memcpy(&b, src + n - sizeof b, sizeof b);
    std::memcpy(dst, &a, sizeof a);
    std::memcpy(dst + n - sizeof b, &b, sizeof b);
}

char* write_text(char* p, std::string_view s) {
    const std::size_t n = s.size();
    const char* src = s.data();
    if (n >= 8) {
        if (n <= 16) {
            copy_two_words<std::uint64_t>(p, src, n);
        } else {
            std::memcpy(p, src, n);
        }
    } else if (n >= 4) {
        copy_two_words<std::uint32_t>(p, src, n);
    } else if (n > 0) {
        p[0] = src[0];
        p[n / 2] = src[n / 2];
        p[n - 1] = src[n - 1];
    }
    return p + n;
}

// Grows `out` by len bytes and returns where they start.
char* grow(std::string& out, std::size_t len) {
    const std::size_t at = out.size();
    out.resize(at + len);
    return out.data() + at;
}

void append_decimal(std::string& out, std::uint32_t v) {
    const std::size_t len = decimal_length(v);
    write_decimal(grow(out, len), v, len);
}

AddressFormat format_of(const LocaleData& data) { return data.address_format().value_or(kDefaultAddressFormat); }

// The drawn parts of a street line, in the order the format writes them.
struct StreetLine {
    std::uint32_t number;
    std::size_t number_length;
    std::string_view first;
    std::string_view second;
};

StreetLine draw_street(VantrelRng& rng, StrList names, StrList suffixes, const AddressFormat& fmt) {
    // The house number is drawn before the street parts.
    const std::uint32_t number = rng.draw_int_in<std::uint32_t>(1, 9999);
    const std::string_view name = pick_or(rng, names, "Main");
    const std::string_view suffix = pick_or(rng, suffixes, "Street");
    if (fmt.suffix_first) return {number, decimal_length(number), suffix, name};
    return {number, decimal_length(number), name, suffix};
}

std::size_t street_length(const StreetLine& s, const AddressFormat& fmt) {
    return s.number_length + 1 + s.first.size() + fmt.street_separator.size() + s.second.size();
}

char* write_street(char* p, const StreetLine& s, const AddressFormat& fmt) {
    if (fmt.number_first) {
        p = write_decimal(p, s.number, s.number_length);
        *p++ = ' ';
    }
    p = write_text(p, s.first);
    p = write_text(p, fmt.street_separator);
    p = write_text(p, s.second);
    if (!fmt.number_first) {
        *p++ = ' ';
        p = write_decimal(p, s.number, s.number_length);
    }
    return p;
}

void append_street(const StreetLine& s, const AddressFormat& fmt, std::string& out) {
    write_street(grow(out, street_length(s, fmt)), s, fmt);
}

// Without patterns the postal code is a five-digit number.
constexpr std::uint32_t kFallbackPostalLow = 10000, kFallbackPostalHigh = 99999;
constexpr std::size_t kFallbackPostalLength = 5;

void append_zip(VantrelRng& rng, StrList patterns, std::string& out) {
    if (patterns.empty()) {
        append_decimal(out, rng.draw_int_in<std::uint32_t>(kFallbackPostalLow, kFallbackPostalHigh));
        return;
    }
    append_postal_pattern(rng, rng.choose(patterns), out);
}

// Replaces every occurrence of key, left to right, without rescanning inserted text.
void replace_all(std::string& text, std::string_view key, std::string_view value) {
    std::size_t pos = text.find(key);
    while (pos != std::string::npos) {
        text.replace(pos, key.size(), value);
        pos = text.find(key, pos + value.size());
    }
}

bool any_closing_brace(StrList list) {
    for (std::string_view s : list) {
        if (s.find('}') != std::string_view::npos) return true;
    }
    return false;
}

// Whether an entry of a table that addresses read holds a closing brace.
bool tables_hold_closing_brace(const LocaleData& d) {
    return any_closing_brace(d.street_names()) || any_closing_brace(d.street_suffixes()) ||
           any_closing_brace(d.cities()) || any_closing_brace(d.regions()) || any_closing_brace(d.region_abbrs()) ||
           any_closing_brace(d.postal_code_format());
}

// The same question, answered once for each built-in locale.
bool address_tables_hold_closing_brace(const LocaleData& data) {
    static std::array<std::atomic<std::uint8_t>, kLocaleCount> known{};  // 0 not yet scanned, 1 no, 2 yes
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
        if (&data != &locale_data(static_cast<Locale>(i))) continue;
        std::uint8_t k = known[i].load(std::memory_order_relaxed);
        if (k == 0) {
            k = tables_hold_closing_brace(data) ? 2 : 1;
            known[i].store(k, std::memory_order_relaxed);
        }
        return k == 2;
    }
    return tables_hold_closing_brace(data);
}

}  // namespace

void append_street_address(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const AddressFormat fmt = format_of(data);
    append_street(draw_street(rng, data.street_names(), data.street_suffixes(), fmt), fmt, out);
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
    append_table_pattern(rng, pattern, true, out);
}

void append_zip_code(VantrelRng& rng, const LocaleData& data, std::string& out) {
    append_zip(rng, data.postal_code_format(), out);
}

void append_address(VantrelRng& rng, const LocaleData& data, std::string& out) {
    AddressMaker(data).append_address(rng, out);
}

AddressMaker::AddressMaker(const LocaleData& data)
    : street_names_(data.street_names()),
      street_suffixes_(data.street_suffixes()),
      cities_(data.cities()),
      regions_(data.regions()),
      region_abbrs_(data.region_abbrs()),
      postal_patterns_(data.postal_code_format()),
      format_(format_of(data)) {
    direct_ = split_template() && format_.street_separator.find('}') == std::string_view::npos &&
              !address_tables_hold_closing_brace(data);
}

// Writing the parts straight into their places gives the text that replacing the placeholders one after the
// other gives, as long as no closing brace appears outside the placeholders: every "}" of the text is then
// the end of a placeholder still to be filled, and since no name holds a brace, an occurrence of "{name}"
// ending there can only be that very placeholder. Opening braces in the values or the literal text cannot
// start a placeholder of their own.
bool AddressMaker::split_template() {
    static constexpr std::array<std::pair<std::string_view, Part>, 5> kPlaceholders{{
        {"{street}", Part::Street},
        {"{city}", Part::City},
        {"{region}", Part::Region},
        {"{region_abbr}", Part::RegionAbbr},
        {"{postal}", Part::Postal},
    }};
    const std::string_view t = format_.template_;
    bool ok = true;
    auto add = [&](Part part, std::string_view text) {
        if (part == Part::Text && text.empty()) return;
        if (part == Part::Text && text.find('}') != std::string_view::npos) ok = false;
        if (segment_count_ == kMaxSegments) {
            ok = false;
            return;
        }
        segments_[segment_count_++] = Segment{part, text};
        ++uses_[static_cast<std::size_t>(part)];
        text_length_ += text.size();
    };
    std::size_t text_start = 0;
    for (std::size_t i = 0; i < t.size();) {
        const std::string_view rest = t.substr(i);
        const auto* hit = std::find_if(kPlaceholders.begin(), kPlaceholders.end(),
                                       [&](const auto& ph) { return rest.starts_with(ph.first); });
        if (hit == kPlaceholders.end()) {
            ++i;
            continue;
        }
        add(Part::Text, t.substr(text_start, i - text_start));
        add(hit->second, {});
        i += hit->first.size();
        text_start = i;
    }
    add(Part::Text, t.substr(text_start));
    return ok;
}

void AddressMaker::append_street_address(VantrelRng& rng, std::string& out) const {
    append_street(draw_street(rng, street_names_, street_suffixes_, format_), format_, out);
}

void AddressMaker::append_zip_code(VantrelRng& rng, std::string& out) const { append_zip(rng, postal_patterns_, out); }

void AddressMaker::append_address(VantrelRng& rng, std::string& out) const {
    if (direct_) {
        append_address_directly(rng, out);
    } else {
        append_address_by_replacement(rng, out);
    }
}

// Everything it calls is inlined: the draws and the copies of short parts dominate its time.
[[gnu::flatten]] void AddressMaker::append_address_directly(VantrelRng& rng, std::string& out) const {
    // All five parts are drawn, in this order, whether or not the template uses them.
    const StreetLine street = draw_street(rng, street_names_, street_suffixes_, format_);
    const std::string_view city = pick_or(rng, cities_, "City");
    const std::string_view region = pick_or(rng, regions_, "State");
    const std::string_view region_abbr = pick_or(rng, region_abbrs_, "ST");
    const bool patterned = !postal_patterns_.empty();
    const std::string_view pattern = patterned ? rng.choose(postal_patterns_) : std::string_view{};
    // The postal code's own draws come last, so it can be made now, before the text is laid out; an
    // expansion is never longer than its pattern.
    char postal_small[64];
    std::string postal_large;
    char* postal = postal_small;
    std::size_t postal_length = kFallbackPostalLength;
    if (patterned) {
        if (pattern.size() > sizeof postal_small) {
            postal_large.resize(pattern.size());
            postal = postal_large.data();
        }
        postal_length = static_cast<std::size_t>(write_table_pattern(rng, pattern, true, postal) - postal);
    } else {
        write_decimal(postal, rng.draw_int_in<std::uint32_t>(kFallbackPostalLow, kFallbackPostalHigh),
                      kFallbackPostalLength);
    }

    const std::size_t length = text_length_ + uses(Part::Street) * street_length(street, format_) +
                               uses(Part::City) * city.size() + uses(Part::Region) * region.size() +
                               uses(Part::RegionAbbr) * region_abbr.size() + uses(Part::Postal) * postal_length;
    const std::size_t base = out.size();
    out.resize(base + length);
    char* p = out.data() + base;
    for (std::size_t i = 0; i < segment_count_; ++i) {
        const Segment& s = segments_[i];
        switch (s.part) {
            case Part::Text: p = write_text(p, s.text); break;
            case Part::Street: p = write_street(p, street, format_); break;
            case Part::City: p = write_text(p, city); break;
            case Part::Region: p = write_text(p, region); break;
            case Part::RegionAbbr: p = write_text(p, region_abbr); break;
            case Part::Postal: p = write_text(p, {postal, postal_length}); break;
        }
    }
}

void AddressMaker::append_address_by_replacement(VantrelRng& rng, std::string& out) const {
    // All five parts are drawn, in this order, whether or not the template uses them.
    std::string street;
    append_street(draw_street(rng, street_names_, street_suffixes_, format_), format_, street);
    const std::string_view city = pick_or(rng, cities_, "City");
    const std::string_view region = pick_or(rng, regions_, "State");
    const std::string_view region_abbr = pick_or(rng, region_abbrs_, "ST");
    std::string postal;
    append_zip(rng, postal_patterns_, postal);

    // Each placeholder is replaced in the result of the one before, in this order.
    std::string text(format_.template_);
    replace_all(text, "{street}", street);
    replace_all(text, "{city}", city);
    replace_all(text, "{region}", region);
    replace_all(text, "{region_abbr}", region_abbr);
    replace_all(text, "{postal}", postal);
    out.append(text);
}

}  // namespace vantrel
