"""Addresses: layout per locale, parts drawn from the locale's tables, postal codes, unique mode."""

import re

import pytest

from conftest import LOCALES, seeded

# Distinct entries of the tables behind city() and state().
CITY_COUNT = {"en_US": 100, "de_DE": 50, "fr_FR": 50, "es_ES": 50, "it_IT": 50, "ja_JP": 50, "en_GB": 50}
REGION_COUNT = {"en_US": 50, "de_DE": 16, "fr_FR": 18, "es_ES": 50, "it_IT": 20, "ja_JP": 47, "en_GB": 50}

NUMBER = r"[1-9]\d{0,3}"
STREET = {
    "en_US": rf"{NUMBER} [A-Z][\w ]* [A-Z][a-z]+",
    "en_GB": rf"{NUMBER} [A-Z][\w ]* [A-Z][a-z]+",
    "de_DE": rf"[A-ZÄÖÜ][\wäöüß]*(?:straße|weg|allee|platz|gasse|ring|damm|ufer|promenade|chaussee|pfad|steig|hof|anger|zeile) {NUMBER}",
    "fr_FR": rf"{NUMBER} [a-zé]+ \S.*",
    "es_ES": rf"[A-ZÁÉÍÓÚ]\w+ \S.* {NUMBER}",
    "it_IT": rf"[A-Z]\w+ \S.* {NUMBER}",
    "ja_JP": rf"\S+ {NUMBER}",
}
POSTAL = {
    "en_US": [r"\d{5}", r"\d{5}-\d{4}"],
    "de_DE": [r"\d{5}"],
    "fr_FR": [r"\d{5}"],
    "es_ES": [r"\d{5}"],
    "it_IT": [r"\d{5}"],
    "ja_JP": [r"\d{3}-\d{4}"],
    "en_GB": [r"[A-Z]{2}\d{2} \d[A-Z]{2}", r"[A-Z]{2}\d \d[A-Z]{2}", r"[A-Z]\d{2} \d[A-Z]{2}", r"[A-Z]\d \d[A-Z]{2}"],
}

# Independent validators of the postal codes of three locales: the form fields of a maintained
# collection of country-specific validators.
def postal_validators():
    from django.conf import settings

    if not settings.configured:
        settings.configure(USE_I18N=False)
    from localflavor.de.forms import DEZipCodeField
    from localflavor.es.forms import ESPostalCodeField
    from localflavor.gb.forms import GBPostcodeField

    return {"de_DE": DEZipCodeField(), "es_ES": ESPostalCodeField(), "en_GB": GBPostcodeField()}


LINE_FEEDS = {"en_US": 0, "de_DE": 1, "fr_FR": 1, "es_ES": 1, "it_IT": 1, "ja_JP": 0, "en_GB": 3}


@pytest.fixture
def case(locale_fake, request):
    """The seeded Faker of one locale and the locale's code."""
    return locale_fake, request.node.callspec.params["locale_fake"]


def full_set(batch, size):
    values = batch(size, unique=True)
    assert len(set(values)) == size
    return set(values)


def split_address(locale, text, cities, regions):
    """(street, city, region or None, postal) of one address, or None when it has another layout."""
    postal = "|".join(POSTAL[locale])
    if locale == "en_US":
        m = re.fullmatch(rf"(.+), (.+), [A-Z]{{2}} ({postal})", text)
        return m and (m[1], m[2], None, m[3])
    if locale == "en_GB":
        m = re.fullmatch(rf"(.+)\n(.+)\n(.+)\n({postal})", text)
        return m and (m[1], m[2], m[3], m[4])
    if locale == "ja_JP":
        m = re.fullmatch(rf"〒({postal}) (.+)", text)
        if not m:
            return None
        for region in regions:
            for city in cities:
                if m[2].startswith(region + city):
                    street = m[2][len(region + city):]
                    if re.fullmatch(STREET[locale], street):
                        return street, city, region, m[1]
        return None
    m = re.fullmatch(rf"(.+)\n({postal}) (.+)", text)
    return m and (m[1], m[3], None, m[2])


def test_address_layout_and_parts(case):
    f, locale = case
    cities = full_set(f.cities, CITY_COUNT[locale])
    regions = full_set(f.states, REGION_COUNT[locale])
    for text in f.addresses(300):
        assert text.count("\n") == LINE_FEEDS[locale], text
        assert text.startswith("〒") == (locale == "ja_JP"), text
        parts = split_address(locale, text, cities, regions)
        assert parts, f"{locale} address with an unexpected layout: {text!r}"
        street, city, region, _ = parts
        assert re.fullmatch(STREET[locale], street), text
        assert city in cities, text
        assert region is None or region in regions, text


def test_street_address_and_postal_shapes(case):
    f, locale = case
    for street in f.street_addresses(300):
        assert re.fullmatch(STREET[locale], street), street
    shapes = set()
    for code in f.zip_codes(1000):
        matching = [p for p in POSTAL[locale] if re.fullmatch(p, code)]
        assert matching, f"{locale} postal code {code!r}"
        shapes.update(matching)
    assert shapes == set(POSTAL[locale])  # every pattern of the locale is in use


@pytest.mark.parametrize("locale", ["de_DE", "es_ES", "en_GB"])
def test_postal_codes_pass_a_real_validator(locale):
    from django.core.exceptions import ValidationError

    field = postal_validators()[locale]
    # The validator itself tells good from bad codes of the kinds the old patterns made.
    bad = {"de_DE": "00123", "es_ES": "53001", "en_GB": "QV1 1AA"}[locale]
    with pytest.raises(ValidationError):
        field.clean(bad)
    f = seeded(3, locale)
    cities, regions = set(f.cities(300)), set(f.states(300))
    codes = f.zip_codes(3000) + [split_address(locale, a, cities, regions)[3] for a in f.addresses(500)]
    for code in codes:
        assert field.clean(code) == code, code
    if locale != "en_GB":
        # Every leading pair of the range is in use.
        assert {int(c[:2]) for c in codes} == set(range(1, 53 if locale == "es_ES" else 100))


def test_table_sizes_bound_unique_batches(case):
    f, locale = case
    for batch, size in [(f.cities, CITY_COUNT[locale]), (f.states, REGION_COUNT[locale]), (f.countries, 107)]:
        assert len(set(batch(size, unique=True))) == size
        with pytest.raises(ValueError) as e:
            batch(size + 1, unique=True)
        assert str(e.value) == (
            f"unique value generation exhausted: requested {size + 1} but could only generate {size} unique values"
        )


def test_countries_are_the_same_in_every_locale():
    per_locale = [seeded(31, loc).countries(200) for loc in LOCALES]
    assert all(values == per_locale[0] for values in per_locale)
    assert {seeded(31, loc).country() for loc in LOCALES} == {per_locale[0][0]}
    everything = set(seeded(1).countries(107, unique=True))
    assert {"Afghanistan", "Germany", "Japan", "United Kingdom", "United States", "Zimbabwe"} <= everything


def test_address_is_built_from_the_single_parts_in_draw_order(case):
    _, locale = case
    a, b = seeded(9, locale), seeded(9, locale)
    text = a.address()
    street, city, region = b.street_address(), b.city(), b.state()
    if locale == "ja_JP":
        assert text.endswith(f" {region}{city}{street}")
    elif locale == "en_US":
        assert text.startswith(f"{street}, {city}, ")
    elif locale == "en_GB":
        assert text.split("\n")[:3] == [street, city, region]
    else:
        assert text.startswith(street + "\n") and text.endswith(" " + city)


# Seeded known answers: they pin the order and width of every draw (unused region parts included)
# together with the table contents, so a change to either shows up here.
GOLDEN = [
    ("en_US", "1400 Sycamore Drive, San Francisco, OK 70683", "02833"),
    ("de_DE", "Schulallee 1400\n72068 Dortmund", "24028"),
    ("fr_FR", "1400 boulevard de la Liberté\n70683 Bordeaux", "02833"),
    ("es_ES", "Plaza de Goya 1400\n38068 Las Palmas de Gran Canaria", "13028"),
    ("it_IT", "Piazza Verdi 1400\n70683 Bari", "02833"),
    ("ja_JP", "〒706-8320 東京都京都栄番地 1400", "833-4942"),
    ("en_GB", "1400 Manor Avenue\nBristol\nNorfolk\nRB68 3FB", "UK3 4ZN"),
]


@pytest.mark.parametrize("locale,address,zip_code", GOLDEN)
def test_seeded_known_answers(locale, address, zip_code):
    f = seeded(7, locale)
    assert (f.address(), f.zip_code()) == (address, zip_code)


PLURAL = {"street_address": "street_addresses", "city": "cities", "state": "states", "country": "countries",
          "zip_code": "zip_codes", "address": "addresses"}


@pytest.mark.parametrize("name", PLURAL)
def test_batches_equal_repeated_singles_and_replay(case, name):
    _, locale = case
    a, b = seeded(42, locale), seeded(42, locale)
    batch = getattr(a, PLURAL[name])(25)
    assert batch == [getattr(b, name)() for _ in range(25)]
    assert getattr(seeded(42, locale), PLURAL[name])(25) == batch
    unique = getattr(seeded(42, locale), PLURAL[name])(12, unique=True)
    assert len(set(unique)) == 12
    assert getattr(seeded(42, locale), PLURAL[name])(12, unique=True) == unique


@pytest.mark.parametrize("plural", PLURAL.values())
def test_batch_limits(fake, plural):
    batch = getattr(fake, plural)
    assert batch(0) == [] and batch(0, unique=True) == []
    for unique in (False, True):
        with pytest.raises(ValueError) as e:
            batch(10_000_001, unique=unique)
        assert str(e.value) == "batch size 10000001 exceeds maximum allowed size of 10000000"
