// Faker methods for national identification numbers and licence plates.
#include "providers/national_ids.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

// The number's format is chosen by the Faker's current locale.
Result<std::string> ssn(FakerState& f) { return generate_ssn(f.rng, f.locale); }

// A locale's national numbers share one width, so the batch writes straight into its str objects.
Result<FixedWidthBatch<FixedWidthWriter>> ssns(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    // The width and writer are both picked from f.locale when the batch is built, so a later
    // locale change does not alter a pending batch.
    return FixedWidthBatch<FixedWidthWriter>{&f, n, ssn_width(f.locale), ssn_writer(f.locale)};
}

Result<std::string> license_plate(FakerState& f) { return generate_license_plate(f.rng, f.locale); }

// Keeps its own copy of the locale so every plate in the batch uses the locale from when the batch
// was built.
struct LocalePlate {
    Locale locale;
    void operator()(VantrelRng& r, std::string& out) const { append_license_plate(r, locale, out); }
};

// The count is checked before the locale is copied into the batch.
Result<LazyText<LocalePlate>> license_plates(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, LocalePlate{f.locale});
}

constexpr auto X = Access::Exclusive;

// Every method in this file uses the Faker's locale; the single forms read it on each call.
constexpr auto kSsn = method("ssn", X, &ssn, "Generate a single locale-specific national ID number.");
constexpr auto kSsns =
    method("ssns", X, &ssns, "Generate a batch of locale-specific national ID numbers.", req("n"));
constexpr auto kLicensePlate =
    method("license_plate", X, &license_plate, "Generate a single locale-specific license plate.");
constexpr auto kLicensePlates = method("license_plates", X, &license_plates,
                                       "Generate a batch of locale-specific license plates.", req("n"));

// Each single method is followed by its batch form; the span handed out by national_id_methods
// points into this static array.
constexpr MethodEntry kTable[] = {
    entry<kSsn>(),
    entry<kSsns>(),
    entry<kLicensePlate>(),
    entry<kLicensePlates>(),
};

}  // namespace

// Returns a view over kTable without copying it.
std::span<const MethodEntry> national_id_methods() { return kTable; }

}  // namespace vantrel::py
