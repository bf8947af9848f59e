// Custom providers: registration checks, reserved names and draws.
#include "records/custom.hpp"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

// The names checked by is_reserved_provider_name; the array's size is written out, so adding a
// name means raising it too, since more initializers than the declared size does not compile.
constexpr std::array<std::string_view, 75> kReservedNames{
    "name", "first_name", "last_name", "email", "safe_email", "free_email", "url", "domain_name", "uuid", "md5",
    "sha256", "int", "float", "sequence", "phone", "phone_number", "address", "street_address", "city", "state",
    "country", "zip_code", "company", "job", "catch_phrase", "ipv4", "ipv6", "mac_address", "color", "hex_color",
    "rgb_color", "credit_card", "iban", "date", "datetime", "date_of_birth", "sentence", "paragraph", "text",
    "latitude", "longitude", "coordinate", "boolean", "ean13", "ean8", "upc_a", "upc_e", "isbn10", "isbn13",
    "file_name", "file_extension", "mime_type", "file_path", "product_name", "product_category", "department",
    "product_material", "ssn", "license_plate", "vehicle_make", "vehicle_model", "vehicle_year", "vin", "url_path",
    "url_slug", "query_string", "meta_description", "og_tags", "hreflang_tags", "img_tag", "http_headers",
    "content_type_header", "robots_txt", "html_page", "website",
};

}  // namespace

// Builds the message from kind and detail; EmptyOptions ignores detail, and the return after the
// switch also covers any kind value outside the four cases.
std::string CustomProviderError::display() const {
    switch (kind) {
        case Kind::NameCollision: return "provider name '" + detail + "' conflicts with built-in type";
        case Kind::NotFound: return "custom provider '" + detail + "' not found";
        case Kind::InvalidWeights: return "invalid weights: " + detail;
        case Kind::EmptyOptions: break;
    }
    return "options list cannot be empty";
}

// A linear scan with exact, case-sensitive comparison, so "Name" or "name " is not reserved.
bool is_reserved_provider_name(std::string_view name) {
    return std::find(kReservedNames.begin(), kReservedNames.end(), name) != kReservedNames.end();
}

// Options are kept as given, duplicates included, so an option listed twice is drawn twice as
// often; cumulative_ stays empty, which is what marks the provider as uniform.
Result<CustomProvider> CustomProvider::uniform(std::vector<std::string> options) {
    if (options.empty()) return CustomProviderError{CustomProviderError::Kind::EmptyOptions, {}}.to_error();
    CustomProvider p;
    p.options_ = std::move(options);
    return p;
}

Result<CustomProvider> CustomProvider::weighted(std::vector<std::pair<std::string, std::uint64_t>> pairs) {
    if (pairs.empty()) return CustomProviderError{CustomProviderError::Kind::EmptyOptions, {}}.to_error();
    CustomProvider p;
    std::uint64_t total = 0;
    for (auto& [option, weight] : pairs) {
        if (weight == 0) continue;
        // Tests for overflow before adding, so total never wraps; for example a second weight of
        // UINT64_MAX after a first of 1 fails here.
        if (weight > UINT64_MAX - total) {
            return CustomProviderError{CustomProviderError::Kind::InvalidWeights, "weight overflow"}.to_error();
        }
        // Zero weights are skipped above, so the running totals strictly increase; for pairs (a,
        // 2), (b, 0), (c, 3) the result is options [a, c] with totals [2, 5].
        total += weight;
        p.options_.push_back(std::move(option));
        p.cumulative_.push_back(total);
    }
    // Reached when every weight was zero, which is a different error from an empty list.
    if (p.options_.empty()) {
        return CustomProviderError{CustomProviderError::Kind::InvalidWeights, "all weights are zero"}.to_error();
    }
    return p;
}

std::size_t CustomProvider::draw_index(VantrelRng& rng) const {
    if (cumulative_.empty()) return rng.choose_index(options_.size());
    // r is drawn from 1 to the total inclusive, so every unit of weight maps to exactly one
    // option.
    const std::uint64_t r = rng.draw_int_in<std::uint64_t>(1, cumulative_.back());
    // lower_bound finds the first total >= r; with totals [2, 5], r of 1 or 2 picks index 0 and r
    // of 3 to 5 picks index 1, so a is drawn 2 times in 5.
    return static_cast<std::size_t>(std::lower_bound(cumulative_.begin(), cumulative_.end(), r) - cumulative_.begin());
}

Result<Unit> CustomProviders::add_uniform(std::string name, std::vector<std::string> options) {
    if (is_reserved_provider_name(name)) {
        return CustomProviderError{CustomProviderError::Kind::NameCollision, name}.to_error();
    }
    Result<CustomProvider> p = CustomProvider::uniform(std::move(options));
    if (!p.ok()) return p.take_error();
    // On any earlier failure the registry is unchanged; an existing entry under the same name is
    // replaced rather than rejected.
    providers_.insert_or_assign(std::move(name), std::move(p).value());
    return Unit{};
}

Result<Unit> CustomProviders::add_weighted(std::string name, std::vector<std::pair<std::string, std::uint64_t>> pairs) {
    if (is_reserved_provider_name(name)) {
        return CustomProviderError{CustomProviderError::Kind::NameCollision, name}.to_error();
    }
    Result<CustomProvider> p = CustomProvider::weighted(std::move(pairs));
    if (!p.ok()) return p.take_error();
    providers_.insert_or_assign(std::move(name), std::move(p).value());
    return Unit{};
}

bool CustomProviders::remove(std::string_view name) {
    auto it = providers_.find(name);
    if (it == providers_.end()) return false;
    providers_.erase(it);
    return true;
}

// The pointer stays valid until that entry is erased; registering the same name again overwrites
// the provider it points to.
const CustomProvider* CustomProviders::find(std::string_view name) const {
    auto it = providers_.find(name);
    return it == providers_.end() ? nullptr : &it->second;
}

// Names come out in the map's byte-wise sorted order, not in registration order.
std::vector<std::string> CustomProviders::names() const {
    std::vector<std::string> out;
    out.reserve(providers_.size());
    for (const auto& [name, p] : providers_) out.push_back(name);
    return out;
}

// The transparent comparator lets callers look names up by string_view without building a
// std::string.
std::set<std::string, std::less<>> CustomProviders::name_set() const {
    std::set<std::string, std::less<>> out;
    for (const auto& [name, p] : providers_) out.insert(name);
    return out;
}

}  // namespace vantrel
