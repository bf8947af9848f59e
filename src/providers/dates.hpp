// Calendar dates, datetimes and dates of birth: parsing, range checks, uniform draws and text forms.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "core/rng.hpp"

namespace vantrel {

// A proleptic Gregorian date as its day number: January 1 of year 1 is day 1.
using DayNumber = std::int32_t;

// Day number of 1970-01-01, where the system clock's days start.
inline constexpr DayNumber kUnixEpochDay = 719163;

// Day number of a calendar date that exists.
constexpr DayNumber day_number(std::chrono::year_month_day ymd) {
    return static_cast<DayNumber>(std::chrono::sys_days(ymd).time_since_epoch().count() + kUnixEpochDay);
}
static_assert(day_number(std::chrono::year{1} / 1 / 1) == 1);
static_assert(day_number(std::chrono::year{1970} / 1 / 1) == kUnixEpochDay);

constexpr std::chrono::year_month_day civil_date(DayNumber day) {
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(std::int64_t{day} - kUnixEpochDay)));
}

// The span of years the calendar represents; every date and datetime lies inside it.
inline constexpr int kMinYear = static_cast<int>(std::chrono::year::min());
inline constexpr int kMaxYear = static_cast<int>(std::chrono::year::max());
inline constexpr DayNumber kMinDay = day_number(std::chrono::year{kMinYear} / 1 / 1);
inline constexpr DayNumber kMaxDay = day_number(std::chrono::year{kMaxYear} / 12 / 31);

// A date and a time of day (no zone, no fractional seconds).
struct DateTime {
    DayNumber day;
    std::int32_t second_of_day;  // 0 .. 86399

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

inline constexpr std::int32_t kSecondsPerDay = 86400;

// Canonical text "YYYY-MM-DD". Years 0..9999 take four digits, earlier years a "-" and at least
// four digits, later years all their digits; parse_date reads every form back.
std::string format_date(DayNumber day);
void append_date(std::string& out, DayNumber day);
// "YYYY-MM-DDTHH:MM:SS".
std::string format_datetime(DateTime dt);
void append_datetime(std::string& out, DateTime dt);

// Parses a whole "%Y-%m-%d" text. The error's message is one of "input is out of range",
// "input contains invalid characters", "premature end of input" or "trailing input".
// Besides the canonical form it accepts a signed year of any length and one-digit months and days.
Result<DayNumber> parse_date(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS", "YYYY-MM-DD HH:MM:SS" or a date alone (midnight); otherwise the
// message "invalid datetime '<text>': expected ...".
Result<DateTime> parse_datetime_flexible(std::string_view text);

// Seconds since midnight of day 0, and back; nullopt outside the calendar's span.
inline std::int64_t to_seconds(DateTime dt) {
    return std::int64_t{dt.day} * kSecondsPerDay + dt.second_of_day;
}
std::optional<DateTime> datetime_from_seconds(std::int64_t seconds);

// Both texts parsed and ordered (equal dates allowed), as the first and last day numbers;
// otherwise a DateRangeError carrying the two texts as given.
Result<std::pair<DayNumber, DayNumber>> validate_date_range(std::string_view start, std::string_view end);

// One uniform draw over [first, last], first <= last.
inline DayNumber random_date_from_range(VantrelRng& rng, DayNumber first, DayNumber last) {
    return rng.draw_int_in<std::int32_t>(first, last);
}

// A validated range's values: the date draw, then hour, minute and second for datetimes.
// The append forms write the text at the end of out (batches build their text in one buffer).
void append_random_date(VantrelRng& rng, DayNumber first, DayNumber last, std::string& out);
void append_random_datetime(VantrelRng& rng, DayNumber first, DayNumber last, std::string& out);
std::string random_date_text(VantrelRng& rng, DayNumber first, DayNumber last);
std::string random_datetime_text(VantrelRng& rng, DayNumber first, DayNumber last);

Result<std::string> generate_date(VantrelRng& rng, std::string_view start, std::string_view end);
Result<std::vector<std::string>> generate_dates(VantrelRng& rng, std::uint64_t count, std::string_view start,
                                                std::string_view end);
Result<std::string> generate_datetime(VantrelRng& rng, std::string_view start, std::string_view end);

// January 1 of 2023 - max_age to January 1 of 2024 - min_age, as date texts; a bound outside the
// calendar's span becomes the reference date 2024-01-01.
Result<std::pair<std::string, std::string>> calculate_dob_range(std::uint32_t min_age, std::uint32_t max_age);
Result<std::string> generate_date_of_birth(VantrelRng& rng, std::uint32_t min_age, std::uint32_t max_age);

// A date of birth for ages 18 to 80 (1943-01-01 .. 2006-01-01): the same draw as
// generate_date_of_birth(rng, 18, 80), which cannot fail.
std::string generate_adult_date_of_birth(VantrelRng& rng);

}  // namespace vantrel
