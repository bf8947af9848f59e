"""People and companies: table sizes and contents, name order, profiles, unique mode, reproducibility."""

import datetime

import pytest

from conftest import LOCALES, seeded

# (entries, distinct entries) of the tables behind first_name() and last_name().
FIRST_NAMES = {"en_US": 199, "de_DE": 100, "fr_FR": 100, "es_ES": 99, "it_IT": 100, "ja_JP": 100, "en_GB": 100}
LAST_NAMES = {"en_US": 168, "de_DE": 100, "fr_FR": 99, "es_ES": 98, "it_IT": 99, "ja_JP": 99, "en_GB": 100}
JOBS = {"en_US": 55, "de_DE": 20, "fr_FR": 20, "es_ES": 20, "it_IT": 20, "ja_JP": 20, "en_GB": 20}
# The first entries of each locale's first- and last-name tables.
KNOWN_FIRST = {
    "en_US": ["James", "Robert", "John", "Michael", "Alexis", "Lori"],
    "de_DE": ["Maximilian", "Alexander", "Paul", "Leon", "Katrin", "Anja"],
    "fr_FR": ["Gabriel", "Louis", "Raphaël", "Jules", "Marion", "Mathilde"],
    "es_ES": ["Hugo", "Martín", "Lucas", "Mateo", "Lucía", "Clara"],
    "it_IT": ["Leonardo", "Francesco", "Alessandro", "Lorenzo", "Noemi", "Bianca"],
    "ja_JP": ["太郎", "一郎", "健太", "大輝", "孝子", "敏子"],
    "en_GB": ["Oliver", "George", "Harry", "Jack", "Bethany", "Lauren"],
}
KNOWN_LAST = {
    "en_US": ["Smith", "Johnson", "Perkins", "Hudson"],
    "de_DE": ["Müller", "Schmidt", "Wolff", "Pfeiffer"],
    "fr_FR": ["Martin", "Bernard", "Leclercq", "Guillaume"],
    "es_ES": ["García", "Rodríguez", "Bernal", "Lara", "Reyes"],
    "it_IT": ["Rossi", "Russo", "Damiani", "Luciani"],
    "ja_JP": ["佐藤", "鈴木", "土屋", "永井"],
    "en_GB": ["Smith", "Jones", "Dixon", "Harvey"],
}
PROFILE_KEYS = ["address", "city", "company", "country", "date_of_birth", "email", "first_name", "job",
                "last_name", "name", "phone", "state", "zip_code"]


@pytest.fixture
def case(locale_fake, request):
    """The seeded Faker of one locale and the locale's code."""
    return locale_fake, request.node.callspec.params["locale_fake"]


def exhaust(batch, size):
    """All distinct values of a table-backed batch; checks that there are exactly `size` of them."""
    values = batch(size, unique=True)
    assert len(set(values)) == size
    with pytest.raises(ValueError) as e:
        batch(size + 1, unique=True)
    assert str(e.value) == (
        f"unique value generation exhausted: requested {size + 1} but could only generate {size} unique values"
    )
    return set(values)


def test_tables_have_their_sizes_and_known_entries(case):
    f, locale = case
    firsts = exhaust(f.first_names, FIRST_NAMES[locale])
    lasts = exhaust(f.last_names, LAST_NAMES[locale])
    assert set(KNOWN_FIRST[locale]) <= firsts
    assert set(KNOWN_LAST[locale]) <= lasts
    exhaust(f.jobs, JOBS[locale])


def test_es_first_names_hold_99_distinct_but_de_100():
    assert len(set(seeded(3, "de_DE").first_names(100, unique=True))) == 100
    with pytest.raises(ValueError, match="^unique value generation exhausted: requested 100 but could only "
                                         "generate 99 unique values$"):
        seeded(3, "es_ES").first_names(100, unique=True)


def test_names_join_table_entries_in_the_locale_order(case):
    f, locale = case
    firsts = set(f.first_names(FIRST_NAMES[locale], unique=True))
    lasts = set(f.last_names(LAST_NAMES[locale], unique=True))
    left, right = (lasts, firsts) if locale == "ja_JP" else (firsts, lasts)
    for name in f.names(300):
        # Some entries hold spaces themselves ("De Rosa"), so try every split.
        splits = [(name[:i], name[i + 1:]) for i, c in enumerate(name) if c == " "]
        assert any(a in left and b in right for a, b in splits), name


def test_name_draws_first_name_then_last_name(case):
    _, locale = case
    for seed in range(20):
        replay = seeded(seed, locale)
        first, last = replay.first_name(), replay.last_name()
        expected = f"{last} {first}" if locale == "ja_JP" else f"{first} {last}"
        assert seeded(seed, locale).name() == expected, seed


def test_companies_and_catch_phrases_are_two_table_words(case):
    f, _ = case
    for value in f.companies(200) + f.catch_phrases(200):
        assert value == value.strip() and "  " not in value and " " in value, value
    # en_US has 50 prefixes and 20 suffixes, all distinct: 1000 companies in all.
    assert len(seeded(1).companies(1000, unique=True)) == 1000
    with pytest.raises(ValueError):
        seeded(1).companies(1001, unique=True)


def test_profile_keys_values_and_consistency(case):
    f, locale = case
    for p in f.profiles(50) + [f.profile()]:
        assert list(p) == PROFILE_KEYS
        assert all(isinstance(v, str) and v for v in p.values())
        assert p["name"] == f"{p['first_name']} {p['last_name']}"  # never family-first, even in ja_JP
        born = datetime.date.fromisoformat(p["date_of_birth"])
        assert datetime.date(1943, 1, 1) <= born <= datetime.date(2006, 1, 1), p["date_of_birth"]
        assert p["email"].isascii() and "@" in p["email"]


def test_profile_draws_its_parts_in_order(case):
    _, locale = case
    for seed in (0, 1, 77):
        p = seeded(seed, locale).profile()
        r = seeded(seed, locale)
        first, last = r.first_name(), r.last_name()
        expected = {
            "first_name": first, "last_name": last, "name": f"{first} {last}",
            "email": r.email(), "phone": r.phone_number(), "address": r.street_address(), "city": r.city(),
            "state": r.state(), "zip_code": r.zip_code(), "country": r.country(), "company": r.company(),
            "job": r.job(), "date_of_birth": r.date_of_birth(18, 80),
        }
        assert p == expected, seed
        # Both Fakers are at the same point afterwards.
        assert seeded(seed, locale).profiles(2)[1] == r.profile()


PLURAL = {"name": "names", "first_name": "first_names", "last_name": "last_names", "company": "companies",
          "job": "jobs", "catch_phrase": "catch_phrases", "profile": "profiles"}


@pytest.mark.parametrize("single", PLURAL)
def test_batches_equal_repeated_singles_and_replay(case, single):
    _, locale = case
    a, b = seeded(42, locale), seeded(42, locale)
    batch = getattr(a, PLURAL[single])(25)
    assert batch == [getattr(b, single)() for _ in range(25)]
    assert getattr(seeded(42, locale), PLURAL[single])(25) == batch


@pytest.mark.parametrize("plural", [p for p in PLURAL.values() if p != "profiles"])
def test_unique_batches(plural):
    f = seeded(8, "fr_FR")
    values = getattr(f, plural)(15, unique=True)
    assert len(set(values)) == 15
    assert getattr(seeded(8, "fr_FR"), plural)(15, unique=True) == values
    assert getattr(f, plural)(0) == [] and getattr(f, plural)(0, unique=True) == []
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        getattr(f, plural)(10_000_001, unique=True)


def test_profiles_take_no_unique_flag_and_check_the_limit(fake):
    assert fake.profiles(0) == []
    with pytest.raises(TypeError):
        fake.profiles(3, unique=True)
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        fake.profiles(10_000_001)


def test_parallel_profiles_are_reproducible():
    def run():
        f = seeded(5, "ja_JP")
        f.set_parallel(True, 3)
        return f.profiles(40)

    first = run()
    assert first == run() and len(first) == 40
    assert all(list(p) == PROFILE_KEYS for p in first)


def test_locales_share_the_draws_but_not_the_words():
    names = {loc: seeded(4, loc).names(5) for loc in LOCALES}
    assert len({tuple(v) for v in names.values()}) == len(LOCALES)
