"""Dates, datetimes and dates of birth, checked against the standard library's calendar."""

import datetime as dt
import re

import pytest

from conftest import seeded
from vantrel import Faker

DATETIME_FORM = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$")


def all_days(start, end):
    first, last = dt.date.fromisoformat(start), dt.date.fromisoformat(end)
    return {(first + dt.timedelta(days=i)).isoformat() for i in range((last - first).days + 1)}


@pytest.mark.parametrize("start,end", [
    ("2024-02-26", "2024-03-02"),  # leap day inside
    ("1899-12-30", "1900-03-01"),  # 1900 is not a leap year
    ("1999-12-30", "2000-03-01"),  # 2000 is
    ("0001-01-01", "0001-01-05"),
    ("9999-12-25", "9999-12-31"),
])
def test_dates_cover_exactly_the_calendar_days_of_the_range(start, end):
    f = seeded(3)
    expected = all_days(start, end)
    got = f.dates(40 * len(expected), start, end)
    assert set(got) == expected
    assert all(dt.date.fromisoformat(d).isoformat() == d for d in got)


def test_default_range_and_single_values(fake):
    lo, hi = dt.date(2000, 1, 1), dt.date(2030, 12, 31)
    for d in fake.dates(2000) + [fake.date() for _ in range(50)]:
        assert lo <= dt.date.fromisoformat(d) <= hi


@pytest.mark.parametrize("text,canonical", [
    ("2024-02-29", "2024-02-29"),
    ("2024-2-9", "2024-02-09"),
    ("0001-01-01", "0001-01-01"),
    ("9999-12-31", "9999-12-31"),
])
def test_equal_bounds_give_that_date_written_canonically(fake, text, canonical):
    assert {fake.date(text, text) for _ in range(5)} == {canonical}
    assert fake.dates(5, text, text) == [canonical] * 5
    assert fake.datetime(text, text).startswith(canonical + "T")


def test_datetimes_are_naive_and_cover_every_hour_minute_and_second(fake):
    values = fake.datetimes(20000, "2024-01-01", "2024-01-31") + [fake.datetime("2024-01-01", "2024-01-31")]
    parsed = [dt.datetime.fromisoformat(v) for v in values]
    assert all(DATETIME_FORM.match(v) for v in values)
    assert all(p.tzinfo is None and p.isoformat() == v for p, v in zip(parsed, values))
    assert {p.hour for p in parsed} == set(range(24))
    assert {p.minute for p in parsed} == set(range(60))
    assert {p.second for p in parsed} == set(range(60))
    assert {p.date() for p in parsed} == {dt.date(2024, 1, d) for d in range(1, 32)}


def test_dates_of_birth_lie_in_their_age_window(fake):
    values = fake.dates_of_birth(3000, 30, 30) + [fake.date_of_birth(30, 30) for _ in range(30)]
    assert all("1993-01-01" <= v <= "1994-01-01" for v in values)
    defaults = [dt.date.fromisoformat(v) for v in fake.dates_of_birth(3000)]
    assert all(dt.date(1943, 1, 1) <= d <= dt.date(2006, 1, 1) for d in defaults)
    # Both ends of the window are included: 2023-01-01 .. 2024-01-01 for age 0.
    newborn = fake.dates_of_birth(6000, 0, 0)
    assert min(newborn) == "2023-01-01" and max(newborn) == "2024-01-01"


def test_ages_beyond_the_calendar_fall_back_to_the_reference_date(fake):
    assert fake.date_of_birth(4_000_000_000, 2**32 - 1) == "2024-01-01"
    assert fake.dates_of_birth(3, 2**32 - 1, 2**32 - 1) == ["2024-01-01"] * 3


RANGE = "invalid date range '{}' to '{}': {}"
BATCH = "batch size 10000001 exceeds maximum allowed size of 10000000"


@pytest.mark.parametrize("call,message", [
    (lambda f: f.date("2024-12-31", "2024-01-01"),
     RANGE.format("2024-12-31", "2024-01-01", "start date must be before or equal to end date")),
    (lambda f: f.date("2024-02-30"),
     RANGE.format("2024-02-30", "2030-12-31", "invalid start date: input is out of range")),
    (lambda f: f.date("2023-02-29", "nonsense"),
     RANGE.format("2023-02-29", "nonsense", "invalid start date: input is out of range")),
    (lambda f: f.date("2024-13-01"), RANGE.format("2024-13-01", "2030-12-31", "invalid start date: input is out of range")),
    (lambda f: f.date("2024/01/01"),
     RANGE.format("2024/01/01", "2030-12-31", "invalid start date: input contains invalid characters")),
    (lambda f: f.date("abc"), RANGE.format("abc", "2030-12-31", "invalid start date: input contains invalid characters")),
    (lambda f: f.date("2024-01"), RANGE.format("2024-01", "2030-12-31", "invalid start date: premature end of input")),
    (lambda f: f.date(""), RANGE.format("", "2030-12-31", "invalid start date: premature end of input")),
    (lambda f: f.date("2024-01-01T10:00"),
     RANGE.format("2024-01-01T10:00", "2030-12-31", "invalid start date: trailing input")),
    (lambda f: f.date(end="2024-01-01T10:00"),
     RANGE.format("2000-01-01", "2024-01-01T10:00", "invalid end date: trailing input")),
    (lambda f: f.datetime("2024-05-01", "2024-01-01"),
     RANGE.format("2024-05-01", "2024-01-01", "start date must be before or equal to end date")),
    (lambda f: f.dates(0, "bad"), RANGE.format("bad", "2030-12-31", "invalid start date: input contains invalid characters")),
    (lambda f: f.datetimes(0, end="2031-02-29"),
     RANGE.format("2000-01-01", "2031-02-29", "invalid end date: input is out of range")),
    (lambda f: f.date_of_birth(90, 18),
     RANGE.format("min_age=90", "max_age=18", "min_age must be less than or equal to max_age")),
    (lambda f: f.dates_of_birth(0, 90, 18),
     RANGE.format("min_age=90", "max_age=18", "min_age must be less than or equal to max_age")),
    (lambda f: f.dates(10_000_001, "bad"), BATCH),
    (lambda f: f.datetimes(10_000_001, "2024-05-01", "2024-01-01"), BATCH),
    (lambda f: f.dates_of_birth(10_000_001, 90, 18), BATCH),
])
def test_error_messages(fake, call, message):
    with pytest.raises(ValueError) as e:
        call(fake)
    assert str(e.value) == message


@pytest.mark.parametrize("text", ["2024-02-30", "2023-02-29", "2024-1-01x", "2024-01-01 ", "24/01/01", "2024-00-01", "x"])
def test_texts_the_standard_library_refuses_are_refused(fake, text):
    with pytest.raises(ValueError):
        dt.date.fromisoformat(text)
    with pytest.raises(ValueError, match="invalid start date: "):
        fake.date(text)


@pytest.mark.parametrize("call,exc,param", [
    (lambda f: f.date_of_birth(-1), OverflowError, "min_age"),
    (lambda f: f.date_of_birth(18, 2**32), OverflowError, "max_age"),
    (lambda f: f.dates_of_birth(3, 1.5), TypeError, "min_age"),
    (lambda f: f.date(20240101), TypeError, "start"),
    (lambda f: f.datetimes(2, end=None), TypeError, "end"),
    (lambda f: f.dates(-1), OverflowError, "n"),
])
def test_argument_errors_name_the_parameter(fake, call, exc, param):
    with pytest.raises(exc) as e:
        call(fake)
    assert f"while processing '{param}'" in getattr(e.value, "__notes__", [])


def test_seeded_output_repeats_and_batches_equal_repeated_singles():
    a, b = seeded(99), seeded(99)
    assert a.dates(5, "1990-01-01", "1999-12-31") == [b.date("1990-01-01", "1999-12-31") for _ in range(5)]
    assert a.datetimes(5) == [b.datetime() for _ in range(5)]
    assert a.dates_of_birth(5, 20, 25) == [b.date_of_birth(20, 25) for _ in range(5)]
    # A failed call draws nothing.
    with pytest.raises(ValueError):
        a.date("2024-12-31", "2024-01-01")
    assert a.date() == b.date()


def test_draw_order_and_width_match_the_digit_draws_of_the_same_seed():
    # A date over ten days, a digit, and the hour, minute and second each take one 32-bit word,
    # so a second source with the same seed replays them as digits: day offset == digit, and
    # minute // 6 == digit (same word, range 60 against range 10).
    for seed in range(20):
        a, b = seeded(seed), seeded(seed)
        value = dt.datetime.fromisoformat(a.datetime("2023-12-27", "2024-01-05"))
        after = a.numerify("####")
        digits = [int(c) for c in b.numerify("########")]
        assert value.date() == dt.date(2023, 12, 27) + dt.timedelta(days=digits[0]), seed
        assert 24 * digits[1] // 10 <= value.hour <= 24 * (digits[1] + 1) // 10, seed
        assert value.minute // 6 == digits[2] and value.second // 6 == digits[3], seed
        assert after == "".join(map(str, digits[4:])), seed
        c, d = seeded(seed), seeded(seed)
        assert [c.date("0001-01-01", "0001-01-10") for _ in range(3)] == [
            f"0001-01-{int(x) + 1:02d}" for x in d.numerify("###")
        ]


@pytest.mark.parametrize("threads", [2, 5])
def test_parallel_batches_repeat_for_a_seed_and_thread_count(threads):
    def run():
        f = seeded(7)
        f.set_parallel(True, threads)
        return f.datetimes(5003, "2020-01-01", "2020-12-31"), f.dates_of_birth(1001)

    first = run()
    assert first == run()
    assert all(DATETIME_FORM.match(v) and "2020-01-01" <= v[:10] <= "2020-12-31" for v in first[0])
    assert all("1943-01-01" <= v <= "2006-01-01" for v in first[1])


@pytest.mark.parametrize("name,doc", [
    ("date", "Generate a single random date within a range."),
    ("dates", "Generate a batch of random dates within a range."),
    ("datetime", "Generate a single random datetime within a range."),
    ("datetimes", "Generate a batch of random datetimes within a range."),
    ("date_of_birth", "Generate a single random date of birth."),
    ("dates_of_birth", "Generate a batch of random dates of birth."),
])
def test_docstrings(name, doc):
    assert getattr(Faker, name).__doc__ == doc
