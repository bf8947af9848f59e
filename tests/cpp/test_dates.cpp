// Date parsing, text forms at the calendar's edges, datetime seconds and birth-date ranges.
#include <doctest/doctest.h>

#include <string>

#include "providers/dates.hpp"

using namespace vantrel;

namespace {

// Returns the error message on failure, or "parsed as " plus the formatted date on success. An
// input that was wrongly accepted then shows up in the failed check as the date it became, not as
// an unrelated message.
std::string parse_failure(std::string_view text) {
    Result<DayNumber> r = parse_date(text);
    return r.ok() ? std::string("parsed as ") + format_date(*r) : r.error().message;
}

// Parses and unwraps in one step. REQUIRE_MESSAGE ends the test case on a failed parse and prints
// the text, so the dereference below only runs on success.
DayNumber day_of(std::string_view text) {
    Result<DayNumber> r = parse_date(text);
    REQUIRE_MESSAGE(r.ok(), text);
    return *r;
}

// Same as day_of, for the flexible datetime parser: a failed parse ends the test case with the
// input shown.
DateTime datetime_of(std::string_view text) {
    Result<DateTime> r = parse_datetime_flexible(text);
    REQUIRE_MESSAGE(r.ok(), text);
    return *r;
}

}  // namespace

// Several inputs hold more than one fault. The table fixes which one parse_date reports first:
// range errors of fields already read, bad characters, early end of input, and leftover text.
TEST_CASE("parse failures name what went wrong first") {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"2024-13-01", "input is out of range"},
        {"2023-02-29", "input is out of range"},
        {"2024-00-10", "input is out of range"},
        {"2024-04-31", "input is out of range"},
        {"2024-01-32", "input is out of range"},
        {"99999-01-01", "input is out of range"},
        {"-99999-01-01", "input is out of range"},
        {"2024-13-01T10:00", "input is out of range"},  // the month is judged as soon as it is read
        {"2024/01/01", "input contains invalid characters"},
        {"abc", "input contains invalid characters"},
        {" 2024-01-01", "input contains invalid characters"},
        {"2024-01- 1", "input contains invalid characters"},
        {"2024-123-01", "input contains invalid characters"},
        {"", "premature end of input"},
        {"2024-01", "premature end of input"},
        {"2024-01-", "premature end of input"},
        {"-", "premature end of input"},
        {"2024-01-01T10:00", "trailing input"},
        {"2024-01-01 ", "trailing input"},
        {"2023-02-29x", "trailing input"},  // leftover text is found before the day is checked
    };
    // CAPTURE attaches the input to every check that fails in this iteration, so a mismatch names
    // the offending string.
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(parse_failure(c.text) == c.message);
    }
}

TEST_CASE("day numbers count from January 1 of year 1 and survive the text form") {
    // Day 1 is 0001-01-01, so day 0 is 0000-12-31 and negative numbers continue into earlier
    // years; the format checks below depend on this.
    CHECK(day_of("0001-01-01") == 1);
    CHECK(day_of("1970-01-01") == kUnixEpochDay);
    // 2024 is a leap year, so Feb 28 to Mar 1 passes through Feb 29: two days, not one.
    CHECK(day_of("2024-03-01") - day_of("2024-02-28") == 2);
    // Lenient forms read the same date as the canonical one.
    CHECK(day_of("2024-3-7") == day_of("2024-03-07"));
    CHECK(day_of("+2024-03-07") == day_of("2024-03-07"));
    // The sample covers both ends of the calendar, the days around the day-1 origin, and
    // 9999-12-31 / 10000-01-01, where the year changes from four to five digits.
    for (DayNumber d : {kMinDay, kMinDay + 400, DayNumber{-1}, DayNumber{0}, DayNumber{1}, day_number(std::chrono::year{9999} / 12 / 31),
                        day_number(std::chrono::year{10000} / 1 / 1), kMaxDay}) {
        CAPTURE(d);
        Result<DayNumber> back = parse_date(format_date(d));
        REQUIRE(back.ok());
        CHECK(*back == d);
    }
    // Years are zero-padded to at least four digits, and negative years carry a leading minus,
    // e.g. year -5 formats as "-0005-06-07".
    CHECK(format_date(kMinDay) == "-32767-01-01");
    CHECK(format_date(kMaxDay) == "32767-12-31");
    CHECK(format_date(0) == "0000-12-31");
    CHECK(format_date(day_number(std::chrono::year{-5} / 6 / 7)) == "-0005-06-07");
}

TEST_CASE("flexible datetimes") {
    // A bare date is accepted and gives second 0 of that day.
    const DateTime midnight = datetime_of("2024-01-02");
    CHECK(midnight == DateTime{day_of("2024-01-02"), 0});
    const DateTime t = datetime_of("2024-01-02T03:04:05");
    CHECK(t == datetime_of("2024-01-02 03:04:05"));
    // 3*3600 + 4*60 + 5 = 11045 seconds after midnight.
    CHECK(t.second_of_day == 3 * 3600 + 4 * 60 + 5);
    CHECK(format_datetime(t) == "2024-01-02T03:04:05");
    // Rejected inputs: missing seconds, hour 24, minute 60, second 60, a separator other than 'T'
    // or space, a zone suffix, and an impossible day. All of them produce the same message naming
    // the three accepted forms.
    for (const char* bad : {"2024-01-02T03:04", "2024-01-02T24:00:00", "2024-01-02T23:60:00", "2024-01-02T23:59:60",
                            "2024-01-02X03:04:05", "2024-01-02T03:04:05Z", "2024-02-30"}) {
        CAPTURE(bad);
        Result<DateTime> r = parse_datetime_flexible(bad);
        REQUIRE_FALSE(r.ok());
        CHECK(r.error().message == std::string("invalid datetime '") + bad +
                                       "': expected YYYY-MM-DDTHH:MM:SS, YYYY-MM-DD HH:MM:SS, or YYYY-MM-DD");
    }
}

TEST_CASE("seconds round-trip inside the calendar and stop at its edges") {
    // The last representable instant is the final second of kMaxDay; the first is second 0 of
    // kMinDay.
    const DateTime last{kMaxDay, kSecondsPerDay - 1};
    const DateTime first{kMinDay, 0};
    CHECK(datetime_from_seconds(to_seconds(last)) == last);
    CHECK(datetime_from_seconds(to_seconds(first)) == first);
    // One second beyond either end gives an empty optional rather than wrapping around.
    CHECK_FALSE(datetime_from_seconds(to_seconds(last) + 1).has_value());
    CHECK_FALSE(datetime_from_seconds(to_seconds(first) - 1).has_value());
    // One second before day 1 at 00:00:00 is the last second of day 0, so the second count runs on
    // across the origin without a gap.
    const DateTime before_day_one{0, kSecondsPerDay - 1};
    CHECK(datetime_from_seconds(to_seconds(DateTime{1, 0}) - 1) == before_day_one);
}

TEST_CASE("birth-date ranges") {
    // Requires success and unwraps the (earliest, latest) pair of formatted dates.
    auto range = [](std::uint32_t lo, std::uint32_t hi) {
        auto r = calculate_dob_range(lo, hi);
        REQUIRE(r.ok());
        return *r;
    };
    // The expected strings fit a reference date of 2024-01-01: the start year is 2024 - max_age -
    // 1 and the end year is 2024 - min_age. With ages 18 to 80 that gives 1943 and 2006.
    CHECK(range(18, 80) == std::pair<std::string, std::string>{"1943-01-01", "2006-01-01"});
    CHECK(range(0, 0) == std::pair<std::string, std::string>{"2023-01-01", "2024-01-01"});
    // The earliest start the calendar holds, and one year past it falls back to the reference date.
    CHECK(range(0, 2023 + 32767).first == "-32767-01-01");
    CHECK(range(0, 2023 + 32768).first == "2024-01-01");
    // Ages close to the uint32 maximum do not wrap around; both ends come back as the reference
    // date.
    CHECK(range(4'000'000'000u, 4'294'967'295u) == std::pair<std::string, std::string>{"2024-01-01", "2024-01-01"});
    // A minimum age above the maximum is an error, and the message quotes both values.
    Result<std::pair<std::string, std::string>> bad = calculate_dob_range(90, 18);
    REQUIRE_FALSE(bad.ok());
    CHECK(bad.error().message ==
          "invalid date range 'min_age=90' to 'max_age=18': min_age must be less than or equal to max_age");
}

TEST_CASE("the adult birth date draws exactly as the general one with ages 18 to 80") {
    // Two generators start from the same seed. Equal results on every iteration, followed by an
    // equal next draw, show that the adult variant uses exactly the draws of the general call with
    // ages 18 to 80.
    VantrelRng a = VantrelRng::from_seed(7), b = VantrelRng::from_seed(7);
    for (int i = 0; i < 200; ++i) {
        Result<std::string> general = generate_date_of_birth(a, 18, 80);
        REQUIRE(general.ok());
        CHECK(generate_adult_date_of_birth(b) == *general);
    }
    // Comparing the next raw draw checks that both streams moved forward by the same number of
    // draws.
    CHECK(a.draw_u32() == b.draw_u32());
}
