"""National numbers checked by independent validators (or the issuer's published rule), and plates."""

import datetime
import re
from collections import Counter

import pytest
from stdnum.de import idnr
from stdnum.es import dni
from stdnum.fr import nir
from stdnum.it import codicefiscale
from stdnum.jp import in_ as individual_number
from stdnum.us import ssn as us_ssn

from conftest import LOCALES, seeded

N = 3000

SHAPES = {
    "en_US": r"\d{3}-\d{2}-\d{4}",
    "de_DE": r"[1-9]\d{10}",
    "fr_FR": r"[12]\d{14}",
    "es_ES": r"\d{8}[A-Z]",
    "it_IT": r"[A-Z]{6}\d{2}[ABCDEHLMPRST]\d{2}[A-Z]\d{3}[A-Z]",
    "ja_JP": r"[1-9]\d{11}",
    "en_GB": r"[A-Z]{2} \d{2} \d{2} \d{2} [ABCD]",
}


# HMRC's published rule for National Insurance number prefixes.
def nino_prefix_allowed(prefix):
    return (prefix[0] not in "DFIQUV" and prefix[1] not in "DFIOQUV"
            and prefix not in {"BG", "GB", "KN", "NK", "NT", "TN", "ZZ"})


@pytest.mark.parametrize("prefix,allowed", [
    ("AB", True), ("OA", True), ("ZY", True), ("QQ", False), ("AO", False), ("DA", False), ("AV", False),
    ("NK", False), ("TN", False), ("GB", False), ("ZZ", False),
])
def test_the_nino_prefix_rule_fixture(prefix, allowed):
    assert nino_prefix_allowed(prefix) is allowed


VALIDATORS = {
    "en_US": us_ssn.validate,  # also refuses the voided advertising numbers
    "de_DE": idnr.validate,
    "fr_FR": nir.validate,
    "es_ES": dni.validate,
    "it_IT": codicefiscale.validate,  # also refuses birth dates that do not exist
    "ja_JP": individual_number.validate,
    "en_GB": lambda v: nino_prefix_allowed(v[:2]) or pytest.fail(f"prefix of {v}"),
}


@pytest.mark.parametrize("locale", LOCALES)
def test_national_numbers_pass_their_validator(locale):
    values = seeded(1, locale).ssns(N)
    for v in values:
        assert re.fullmatch(SHAPES[locale], v), v
        VALIDATORS[locale](v)
    assert len(set(values)) > N * 0.99


def test_us_areas_skip_666_and_stop_at_898():
    areas = Counter(int(v[:3]) for v in seeded(2).ssns(400_000))
    assert min(areas) == 1 and max(areas) == 898 and 666 not in areas
    others = (400_000 - areas[667]) / 896
    assert 1.7 < areas[667] / others < 2.3  # 666 is moved to 667
    for v in seeded(3).ssns(N):
        assert v[4:6] != "00" and v[7:] != "0000"


def test_us_numbers_voided_after_advertising_are_drawn_again():
    # Found by search: this seed's 95th number would be 457-55-5462, printed in an advertisement
    # and voided; it is drawn again instead.
    values = seeded(1963895).ssns(100)
    assert values[94] == "623-73-9376"
    assert all(us_ssn.is_valid(v) for v in values)


def test_german_numbers_repeat_exactly_one_digit_once():
    for v in seeded(4, "de_DE").ssns(N):
        counts = Counter(v[:10])
        assert len(counts) == 9 and max(counts.values()) == 2, v


def test_french_fields_are_in_range():
    for v in seeded(5, "fr_FR").ssns(N):
        assert 1 <= int(v[3:5]) <= 12 and 1 <= int(v[5:7]) <= 95, v
        assert "001" <= v[7:10] and "001" <= v[10:13], v


def test_italian_birth_dates_exist_in_every_century_reading():
    values = seeded(6, "it_IT").ssns(200_000)
    for v in values[:20_000]:
        for minyear in (1900, 1920, 1950):  # 00 read as 1900 or 2000
            codicefiscale.get_birth_date(v, minyear=minyear)
    february = Counter((int(v[6:8]), int(v[9:11]) % 40) for v in values if v[8] == "B")
    assert max(day for _, day in february) == 29
    assert all(year % 4 == 0 and year != 0 for year, day in february if day == 29)
    assert {int(v[9:11]) for v in values} == set(range(1, 32)) | set(range(41, 72))  # both sexes


def test_british_numbers_use_every_prefix_and_suffix():
    values = seeded(7, "en_GB").ssns(40_000)
    prefixes = {v[:2] for v in values}
    assert len(prefixes) == 205 and all(nino_prefix_allowed(p) for p in prefixes)
    assert {v[-1] for v in values} == set("ABCD")


PLATES = {
    "en_US": r"[A-Z]{3}-[1-9]\d{3}",
    "de_DE": r"[A-Z]{1,3} [A-Z]{1,2} [1-9]\d{0,3}",
    "fr_FR": r"[A-Z]{2}-[1-9]\d{2}-[A-Z]{2}",
    "es_ES": r"\d{4} [BCDFGHJKLMNPRSTVWXYZ]{3}",
    "it_IT": r"[A-Z]{2} [1-9]\d{2} [A-Z]{2}",
    "ja_JP": r"[1-9]\d{2} \d{2}-\d{2}",
    "en_GB": r"[A-Z]{2}\d{2} [A-Z]{3}",
}


@pytest.mark.parametrize("locale", LOCALES)
def test_plates_have_the_locale_shape(locale):
    values = seeded(8, locale).license_plates(N)
    for v in values:
        assert re.fullmatch(PLATES[locale], v), v
    letters = set(re.sub(r"[^A-Z]", "", "".join(values)))
    assert letters == (set("BCDFGHJKLMNPRSTVWXYZ") if locale == "es_ES" else set() if locale == "ja_JP"
                       else {chr(c) for c in range(65, 91)})


def test_german_plates_mix_district_and_middle_lengths():
    shapes = Counter(tuple(len(p) for p in v.split(" ")[:2]) for v in seeded(9, "de_DE").license_plates(N))
    assert shapes.keys() == {(d, m) for d in (1, 2, 3) for m in (1, 2)}


def test_british_plates_are_two_letters_two_digits_three_letters_in_draw_order():
    for seed in range(20):
        assert seeded(seed, "en_GB").license_plate() == seeded(seed).bothify("??## ???").upper()


# Seeded known answers: they pin the order and width of every draw.
GOLDEN = {
    "en_US": ("126-16-1821", "EHS-1324"),
    "de_DE": ("78964053221", "GC W 3596"),
    "fr_FR": ("115031627070418", "AS-164-PV"),
    "es_ES": ("14000342N", "1577 FFH"),  # 14000342 mod 23 = 12: N
    "it_IT": ("FFSTQE24A27J365T", "MZ 510 FT"),
    "ja_JP": ("211127070688", "423 20-28"),  # weighted sum 146, 146 mod 11 = 3: 8
    "en_GB": ("CR 11 12 70 C", "BP83 GCG"),
}


@pytest.mark.parametrize("locale", LOCALES)
def test_seeded_known_answers(locale):
    f = seeded(7, locale)
    assert (f.ssn(), f.license_plate()) == GOLDEN[locale]


@pytest.mark.parametrize("locale", LOCALES)
@pytest.mark.parametrize("single,plural", [("ssn", "ssns"), ("license_plate", "license_plates")])
def test_batches_equal_repeated_singles(locale, single, plural):
    a, b = seeded(42, locale), seeded(42, locale)
    assert getattr(a, plural)(30) == [getattr(b, single)() for _ in range(30)]
    assert a.integer() == b.integer()


@pytest.mark.parametrize("plural", ["ssns", "license_plates"])
def test_batch_limits_and_empty_batches(fake, plural):
    batch = getattr(fake, plural)
    assert batch(0) == []
    with pytest.raises(ValueError) as e:
        batch(10_000_001)
    assert str(e.value) == "batch size 10000001 exceeds maximum allowed size of 10000000"


@pytest.mark.parametrize("locale", ["it_IT", "de_DE"])
def test_parallel_batches_are_reproducible_and_valid(locale):
    def run(plural, threads):
        f = seeded(10, locale)
        f.set_parallel(True, threads)
        return getattr(f, plural)(4000)

    for plural in ("ssns", "license_plates"):
        values = run(plural, 4)
        assert values == run(plural, 4) and values != run(plural, 3)
    for v in run("ssns", 4):
        VALIDATORS[locale](v)
