// Date parsing and formatting, range checks and the uniform date, datetime and birth-date draws.
#include "providers/dates.hpp"

#include <charconv>

namespace vantrel {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// A parse step that returns false records its reason here, and the && chains in date, time and
// finish stop at that step, so the recorded reason is the first check that failed.
enum class Fail : std::uint8_t { None, OutOfRange, Invalid, TooShort, Trailing };

// Only called after a parse step has returned false, and every false return goes through fail, so
// a reason other than None is present.
std::string_view fail_text(Fail f) {
    switch (f) {
        case Fail::OutOfRange: return "input is out of range";
        case Fail::Invalid: return "input contains invalid characters";
        case Fail::TooShort: return "premature end of input";
        case Fail::Trailing: return "trailing input";
        case Fail::None: break;
    }
    return "";
}

// Filled field by field as the Scanner reads; a date-only parse leaves hour, minute and second at
// 0.
struct Fields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads a text against a fixed pattern, left to right. Each field is range-checked as soon as it
// is read; whether the day exists in its month is known only once the whole text is read.
class Scanner {
public:
    // Keeps a view of the text, so the text must outlive the Scanner; reading starts at position
    // 0.
    explicit Scanner(std::string_view s) : s_(s) {}

    Fail failure() const { return fail_; }

    // End of text is reported as TooShort and any other character as Invalid.
    bool literal(char c) {
        if (at_end()) return fail(Fail::TooShort);
        if (s_[pos_] != c) return fail(Fail::Invalid);
        ++pos_;
        return true;
    }

    // One to max_digits digits, in [lo, hi].
    bool field(std::size_t max_digits, int lo, int hi, int& out) {
        std::int64_t v = 0;
        if (!digits(max_digits, v)) return false;
        // The range check runs after the digits are read. Month "13" reads 13 and fails
        // OutOfRange. Month "123" with max_digits 2 reads 12 and leaves "3", which then fails
        // Invalid at the next literal.
        if (v < lo || v > hi) return fail(Fail::OutOfRange);
        out = static_cast<int>(v);
        return true;
    }

    // An optional sign and any number of digits, inside the calendar's span of years.
    bool year_field(int& out) {
        if (at_end()) return fail(Fail::TooShort);
        // A leading "-" makes the year negative, so "-0044-03-15" gives year -44; "+" is skipped.
        const bool negative = s_[pos_] == '-';
        if (negative || s_[pos_] == '+') ++pos_;
        std::int64_t v = 0;
        // max_digits 0 lets a year take any number of digits. A very long year saturates in digits
        // and still fails the range check below.
        if (!digits(0, v)) return false;
        if (negative) v = -v;
        if (v < kMinYear || v > kMaxYear) return fail(Fail::OutOfRange);
        out = static_cast<int>(v);
        return true;
    }

    bool date(Fields& f) {
        // Year, "-", month, "-", day, in that order; month and day only get the loose 1..31 check
        // here.
        return year_field(f.year) && literal('-') && field(2, 1, 12, f.month) && literal('-') &&
               field(2, 1, 31, f.day);
    }

    bool time(Fields& f) {
        return field(2, 0, 23, f.hour) && literal(':') && field(2, 0, 59, f.minute) && literal(':') &&
               field(2, 0, 59, f.second);
    }

    // The whole text was read and names a date that exists.
    bool finish(const Fields& f, DayNumber& out) {
        // Leftover text is checked before the calendar, so "2023-02-30x" reports Trailing rather
        // than OutOfRange.
        if (!at_end()) return fail(Fail::Trailing);
        const year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)},
                                 day{static_cast<unsigned>(f.day)}};
        // This catches a day past its month's end: 2023-02-29 passes field(2, 1, 31) but fails
        // here as OutOfRange.
        if (!ymd.ok()) return fail(Fail::OutOfRange);
        out = day_number(ymd);
        return true;
    }

private:
    bool at_end() const { return pos_ >= s_.size(); }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // Returns false so callers can write "return fail(...)" and end their chain in one step.
    bool fail(Fail f) {
        fail_ = f;
        return false;
    }

    // max_digits 0 reads every digit; the value saturates far above any valid field.
    bool digits(std::size_t max_digits, std::int64_t& out) {
        // At least one digit is required: end of text gives TooShort and a non-digit gives
        // Invalid.
        if (at_end()) return fail(Fail::TooShort);
        if (!is_digit(s_[pos_])) return fail(Fail::Invalid);
        std::int64_t v = 0;
        std::size_t n = 0;
        while (!at_end() && is_digit(s_[pos_]) && (max_digits == 0 || n < max_digits)) {
            // Once v reaches 1e9, further digits are consumed but not added. v therefore stays
            // below 1e10 and cannot overflow, while it still exceeds every field's upper bound.
            if (v < 1'000'000'000) v = v * 10 + (s_[pos_] - '0');
            ++pos_;
            ++n;
        }
        out = v;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    Fail fail_ = Fail::None;
};

// Zero-pads on the left up to width and never truncates: 7 at width 4 gives "0007", 12345 gives
// "12345". A 16-byte buffer holds any unsigned value, so ec is not checked.
void append_padded(std::string& out, unsigned v, int width) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    for (int pad = width - static_cast<int>(end - buf); pad > 0; --pad) out.push_back('0');
    out.append(buf, end);
}

// Expects v in 0..99; the callers pass a month, a day or a time field.
void append_two(std::string& out, unsigned v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

// kReferenceDay is the fallback for out-of-span bounds in calculate_dob_range. The adult bounds
// match calculate_dob_range(18, 80): 2023 - 80 = 1943 and 2024 - 18 = 2006.
constexpr DayNumber kReferenceDay = day_number(year{2024} / 1 / 1);
constexpr DayNumber kAdultFirst = day_number(year{1943} / 1 / 1);
constexpr DayNumber kAdultLast = day_number(year{2006} / 1 / 1);

}  // namespace

void append_date(std::string& out, DayNumber d) {
    const year_month_day ymd = civil_date(d);
    const int y = static_cast<int>(ymd.year());
    // A negative year is written as a sign followed by its padded magnitude: year -44 gives
    // "-0044".
    if (y < 0) out.push_back('-');
    append_padded(out, static_cast<unsigned>(y < 0 ? -y : y), 4);
    out.push_back('-');
    append_two(out, static_cast<unsigned>(ymd.month()));
    out.push_back('-');
    append_two(out, static_cast<unsigned>(ymd.day()));
}

std::string format_date(DayNumber d) {
    std::string out;
    out.reserve(10);
    append_date(out, d);
    return out;
}

void append_datetime(std::string& out, DateTime dt) {
    append_date(out, dt.day);
    // Splits seconds of the day: 3725 gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5,
    // so "01:02:05".
    const auto s = static_cast<unsigned>(dt.second_of_day);
    out.push_back('T');
    append_two(out, s / 3600);
    out.push_back(':');
    append_two(out, s / 60 % 60);
    out.push_back(':');
    append_two(out, s % 60);
}

std::string format_datetime(DateTime dt) {
    std::string out;
    out.reserve(19);
    append_datetime(out, dt);
    return out;
}

Result<DayNumber> parse_date(std::string_view text) {
    Scanner sc(text);
    Fields f;
    DayNumber out = 0;
    // A date followed by a time fails here with Trailing; parse_datetime_flexible handles that
    // form.
    if (sc.date(f) && sc.finish(f, out)) return out;
    return Error{ErrorClass::Value, std::string(fail_text(sc.failure()))};
}

Result<DateTime> parse_datetime_flexible(std::string_view text) {
    // Each separator gets a fresh Scanner and Fields, so a failed "T" attempt leaves nothing
    // behind for the " " attempt.
    for (const char separator : {'T', ' '}) {
        Scanner sc(text);
        Fields f;
        DayNumber d = 0;
        if (sc.date(f) && sc.literal(separator) && sc.time(f) && sc.finish(f, d)) {
            return DateTime{d, f.hour * 3600 + f.minute * 60 + f.second};
        }
    }
    // A date-only text becomes midnight. When every form fails, the specific Scanner reason is
    // replaced by the general message below.
    Result<DayNumber> date = parse_date(text);
    if (date.ok()) return DateTime{*date, 0};
    std::string msg = "invalid datetime '";
    msg.append(text);
    msg += "': expected YYYY-MM-DDTHH:MM:SS, YYYY-MM-DD HH:MM:SS, or YYYY-MM-DD";
    return Error{ErrorClass::Value, std::move(msg)};
}

std::optional<DateTime> datetime_from_seconds(std::int64_t seconds) {
    // C++ division truncates toward zero, so negative inputs are floored by hand: -1 gives d = 0
    // and rem = -1, which becomes day -1 at second 86399.
    std::int64_t d = seconds / kSecondsPerDay;
    std::int64_t rem = seconds % kSecondsPerDay;
    if (rem < 0) {
        rem += kSecondsPerDay;
        --d;
    }
    // The span check comes before the narrowing casts, so the DayNumber cast never sees an
    // out-of-range value.
    if (d < kMinDay || d > kMaxDay) return std::nullopt;
    return DateTime{static_cast<DayNumber>(d), static_cast<std::int32_t>(rem)};
}

Result<std::pair<DayNumber, DayNumber>> validate_date_range(std::string_view start, std::string_view end) {
    // Every error reports both texts exactly as the caller gave them, whichever of them failed.
    auto range_error = [&](std::string reason) {
        return DateRangeError{std::string(start), std::string(end), std::move(reason)};
    };
    Result<DayNumber> first = parse_date(start);
    if (!first.ok()) return range_error("invalid start date: " + first.error().message);
    Result<DayNumber> last = parse_date(end);
    if (!last.ok()) return range_error("invalid end date: " + last.error().message);
    // Equal dates pass, which makes a one-day range.
    if (*last < *first) return range_error("start date must be before or equal to end date");
    return std::pair{*first, *last};
}

void append_random_date(VantrelRng& rng, DayNumber first, DayNumber last, std::string& out) {
    append_date(out, random_date_from_range(rng, first, last));
}

void append_random_datetime(VantrelRng& rng, DayNumber first, DayNumber last, std::string& out) {
    const DayNumber d = random_date_from_range(rng, first, last);
    // The draw order (day, hour, minute, second) is fixed, so a given generator state always
    // produces the same text.
    const std::uint32_t hour = rng.draw_int_in<std::uint32_t>(0, 23);
    const std::uint32_t minute = rng.draw_int_in<std::uint32_t>(0, 59);
    const std::uint32_t second = rng.draw_int_in<std::uint32_t>(0, 59);
    append_datetime(out, DateTime{d, static_cast<std::int32_t>(hour * 3600 + minute * 60 + second)});
}

std::string random_date_text(VantrelRng& rng, DayNumber first, DayNumber last) {
    std::string out;
    out.reserve(10);
    append_random_date(rng, first, last, out);
    return out;
}

std::string random_datetime_text(VantrelRng& rng, DayNumber first, DayNumber last) {
    std::string out;
    out.reserve(19);
    append_random_datetime(rng, first, last, out);
    return out;
}

Result<std::string> generate_date(VantrelRng& rng, std::string_view start, std::string_view end) {
    auto range = validate_date_range(start, end);
    if (!range.ok()) return range.take_error();
    return random_date_text(rng, range->first, range->second);
}

Result<std::vector<std::string>> generate_dates(VantrelRng& rng, std::uint64_t count, std::string_view start,
                                                std::string_view end) {
    // The range is validated once for the whole batch. A count of 0 returns an empty vector
    // without any draw.
    auto range = validate_date_range(start, end);
    if (!range.ok()) return range.take_error();
    std::vector<std::string> out;
    out.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) out.push_back(random_date_text(rng, range->first, range->second));
    return out;
}

Result<std::string> generate_datetime(VantrelRng& rng, std::string_view start, std::string_view end) {
    auto range = validate_date_range(start, end);
    if (!range.ok()) return range.take_error();
    return random_datetime_text(rng, range->first, range->second);
}

Result<std::pair<std::string, std::string>> calculate_dob_range(std::uint32_t min_age, std::uint32_t max_age) {
    if (max_age < min_age) {
        return DateRangeError{"min_age=" + std::to_string(min_age), "max_age=" + std::to_string(max_age),
                              "min_age must be less than or equal to max_age"};
    }
    // A year outside the calendar's span falls back to the reference day instead of failing.
    auto january_first = [](std::int64_t y) {
        if (y < kMinYear || y > kMaxYear) return kReferenceDay;
        return day_number(year{static_cast<int>(y)} / 1 / 1);
    };
    // The arithmetic is done in int64_t, so large ages cannot wrap around as unsigned values.
    // Example: min_age 18 and max_age 80 give "1943-01-01" and "2006-01-01".
    return std::pair{format_date(january_first(2023 - std::int64_t{max_age})),
                     format_date(january_first(2024 - std::int64_t{min_age}))};
}

Result<std::string> generate_date_of_birth(VantrelRng& rng, std::uint32_t min_age, std::uint32_t max_age) {
    auto range = calculate_dob_range(min_age, max_age);
    if (!range.ok()) return range.take_error();
    // The bounds are formatted as text and then parsed again by generate_date's range validation.
    return generate_date(rng, range->first, range->second);
}

// The constant bounds are already ordered, so no validation or error path is needed.
std::string generate_adult_date_of_birth(VantrelRng& rng) { return random_date_text(rng, kAdultFirst, kAdultLast); }

}  // namespace vantrel
