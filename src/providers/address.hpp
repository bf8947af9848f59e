// Postal addresses: street lines, cities, regions, countries, postal codes and whole addresses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// Used when a locale gives no address format of its own.
inline constexpr AddressFormat kDefaultAddressFormat{"{street}, {city}, {region_abbr} {postal}", " ", true, false};

// Each value is appended to `out` (the form batches use) or returned; both forms draw alike.

// House number, street name and suffix, arranged by the locale's address format.
void append_street_address(VantrelRng& rng, const LocaleData& data, std::string& out);
void append_city(VantrelRng& rng, const LocaleData& data, std::string& out);
// One entry of the locale's regions.
void append_state(VantrelRng& rng, const LocaleData& data, std::string& out);
// One of the shared country names: the list is the same in every locale, so the locale is not read.
void append_country(VantrelRng& rng, const LocaleData& data, std::string& out);
// A postal code from one of the locale's postal patterns.
void append_zip_code(VantrelRng& rng, const LocaleData& data, std::string& out);
// The locale's address template filled in.
void append_address(VantrelRng& rng, const LocaleData& data, std::string& out);

// Fills one postal pattern: "#" is a digit, "A" and "@" an uppercase letter, all else is literal.
void append_postal_pattern(VantrelRng& rng, std::string_view pattern, std::string& out);

// What street lines, postal codes and addresses read from a locale, looked up once: the tables, the format
// and the address template split into literal text and placeholders. Batches make one and share copies of
// it; each value is drawn and written exactly as the functions above draw and write it.
class AddressMaker {
public:
    explicit AddressMaker(const LocaleData& data);

    void append_street_address(VantrelRng& rng, std::string& out) const;
    void append_zip_code(VantrelRng& rng, std::string& out) const;
    void append_address(VantrelRng& rng, std::string& out) const;

    // False when a closing brace appears outside the placeholders (in the template's literal text or in a
    // table entry): the parts are then put in by replacing one placeholder after the other in the text, so
    // that a value may form a placeholder for a later part. Otherwise both ways give the same text.
    bool writes_directly() const { return direct_; }
    // The address made the replacing way, whatever writes_directly() says.
    void append_address_by_replacement(VantrelRng& rng, std::string& out) const;

private:
    enum class Part : std::uint8_t { Text, Street, City, Region, RegionAbbr, Postal };
    struct Segment {
        Part part;
        std::string_view text;  // the literal text of a Part::Text segment
    };
    static constexpr std::size_t kMaxSegments = 16;

    // Splits the template; false when it leaves a closing brace in literal text or has too many segments.
    bool split_template();
    void append_address_directly(VantrelRng& rng, std::string& out) const;
    // How often the template holds a part.
    std::size_t uses(Part part) const { return uses_[static_cast<std::size_t>(part)]; }

    StrList street_names_, street_suffixes_, cities_, regions_, region_abbrs_, postal_patterns_;
    AddressFormat format_;
    std::array<Segment, kMaxSegments> segments_{};
    std::size_t segment_count_ = 0;
    std::array<std::size_t, 6> uses_{};
    std::size_t text_length_ = 0;  // of all literal text
    bool direct_ = false;
};

inline std::string generate_street_address(VantrelRng& rng, const LocaleData& data) { return returning<append_street_address>(rng, data); }
inline std::string generate_city(VantrelRng& rng, const LocaleData& data) { return returning<append_city>(rng, data); }
inline std::string generate_state(VantrelRng& rng, const LocaleData& data) { return returning<append_state>(rng, data); }
std::string generate_country(VantrelRng& rng);
inline std::string generate_country(VantrelRng& rng, const LocaleData&) { return generate_country(rng); }
inline std::string generate_zip_code(VantrelRng& rng, const LocaleData& data) { return returning<append_zip_code>(rng, data); }
inline std::string generate_address(VantrelRng& rng, const LocaleData& data) { return returning<append_address>(rng, data); }
inline std::string expand_postal_pattern(VantrelRng& rng, std::string_view pattern) {
    std::string out;
    append_postal_pattern(rng, pattern, out);
    return out;
}

}  // namespace vantrel
