// Faker methods for dates, datetimes and dates of birth.
#include "providers/dates.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

// Adapts a generator that appends one random day between two day numbers into the (rng, out)
// callable that text_batch takes, so the parsed bounds are fixed once per batch and each value
// reuses them without parsing text again.
template <void (*Append)(VantrelRng&, DayNumber, DayNumber, std::string&)>
struct DayText {
    DayNumber first, last;
    void operator()(VantrelRng& r, std::string& out) const { Append(r, first, last, out); }
};
using DateText = DayText<append_random_date>;
using DateTimeText = DayText<append_random_datetime>;

// Parses and checks start and end on every call through generate_date; a bad or reversed range
// comes back as the error of the Result.
Result<std::string> date(FakerState& f, std::string_view start, std::string_view end) {
    return generate_date(f.rng, start, end);
}
// n dates or datetimes drawn uniformly between two dates given as text.
template <class Text>
Result<LazyText<Text>> in_range_batch(FakerState& f, std::uint64_t n, std::string_view start, std::string_view end) {
    // The size limit is checked before any parsing, so an oversized n is reported even when the
    // dates are also invalid.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    // The range is validated once for the whole batch; first and last are day numbers that every
    // drawn value falls between.
    auto range = validate_date_range(start, end);
    if (!range.ok()) return range.take_error();
    const auto [first, last] = *range;
    return text_batch(f, n, Text{first, last});
}

Result<std::string> datetime(FakerState& f, std::string_view start, std::string_view end) {
    return generate_datetime(f.rng, start, end);
}

Result<std::string> date_of_birth(FakerState& f, std::uint32_t min_age, std::uint32_t max_age) {
    return generate_date_of_birth(f.rng, min_age, max_age);
}
// Turns an age window into a date window and reuses the ranged batch path. With the defaults of 18
// and 80 the window covers birth dates for those ages.
Result<LazyText<DateText>> dates_of_birth(FakerState& f, std::uint64_t n, std::uint32_t min_age, std::uint32_t max_age) {
    // Checked here so a bad n is reported ahead of bad ages; in_range_batch repeats the same
    // check.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    auto bounds = calculate_dob_range(min_age, max_age);
    if (!bounds.ok()) return bounds.take_error();
    // The bounds are date texts, so in_range_batch parses and validates them again like user
    // input.
    return in_range_batch<DateText>(f, n, bounds->first, bounds->second);
}

// Every method in this table is registered with this access mode.
constexpr auto X = Access::Exclusive;
// Default start and end for the single and batch date and datetime methods, as YYYY-MM-DD texts.
constexpr std::string_view kStart = "2000-01-01";
constexpr std::string_view kEnd = "2030-12-31";
// Default age window for date_of_birth and dates_of_birth.
constexpr std::uint32_t kMinAge = 18;
constexpr std::uint32_t kMaxAge = 80;

constexpr auto kDate = method("date", X, &date, "Generate a single random date within a range.",
                              opt("start", kStart), opt("end", kEnd));
constexpr auto kDates = method("dates", X, &in_range_batch<DateText>, "Generate a batch of random dates within a range.", req("n"),
                               opt("start", kStart), opt("end", kEnd));
constexpr auto kDateOfBirth = method("date_of_birth", X, &date_of_birth, "Generate a single random date of birth.",
                                     opt("min_age", kMinAge), opt("max_age", kMaxAge));
constexpr auto kDatesOfBirth = method("dates_of_birth", X, &dates_of_birth,
                                      "Generate a batch of random dates of birth.", req("n"), opt("min_age", kMinAge),
                                      opt("max_age", kMaxAge));
constexpr auto kDatetime = method("datetime", X, &datetime, "Generate a single random datetime within a range.",
                                  opt("start", kStart), opt("end", kEnd));
constexpr auto kDatetimes = method("datetimes", X, &in_range_batch<DateTimeText>,
                                   "Generate a batch of random datetimes within a range.", req("n"),
                                   opt("start", kStart), opt("end", kEnd));

// Each single method is followed by its batch form; the span handed out by dates_methods points
// into this static array.
constexpr MethodEntry kTable[] = {
    entry<kDate>(),        entry<kDates>(),         entry<kDateOfBirth>(),
    entry<kDatesOfBirth>(), entry<kDatetime>(),     entry<kDatetimes>(),
};

}  // namespace

// Returns a view over kTable without copying it.
std::span<const MethodEntry> dates_methods() { return kTable; }

}  // namespace vantrel::py
