"""Barcodes, book numbers and VINs: each checked by an independent validator, plus draw order."""

import re
from collections import Counter

import pytest
import zint
from stdnum import ean, isbn
from stdnum.numdb import get as numdb
from vininfo import Vin

from conftest import seeded

N = 3000


def test_ean_and_upc_a_pass_the_gs1_check():
    f = seeded(1)
    for plural, width in (("ean13s", 13), ("ean8s", 8), ("upc_as", 12)):
        values = getattr(f, plural)(N)
        for v in values:
            assert len(v) == width and v.isdigit(), v
            assert ean.validate(v) == v
        assert Counter(v[-1] for v in values).keys() == set("0123456789")  # every check digit occurs


def upc_e_encodes(code):
    """True when the barcode encoder accepts the 8-digit UPC-E code with its check digit."""
    symbol = zint.Symbol()
    symbol.symbology = zint.Symbology.UPCE
    try:
        symbol.encode(code)
    except RuntimeError:
        return False
    return True


def test_upc_e_is_accepted_by_a_barcode_encoder():
    # The encoder refuses a wrong check digit and a zero-suppressed form no UPC-A number compresses to.
    assert upc_e_encodes("01234558")
    assert not upc_e_encodes("01234559")  # check digit
    assert not upc_e_encodes("01234050")  # "...405": the 5th digit may not be 0 with a final 5
    values = seeded(2).upc_es(N)
    for v in values:
        assert len(v) == 8 and v.isdigit() and v[0] == "0", v
        assert upc_e_encodes(v), v
    assert {v[6] for v in values} == set("0123456789")  # every compression kind occurs


def isbn_group(number):
    """The registration group and its agency by the published ISBN range table."""
    parts = numdb("isbn").info(isbn.compact(isbn.to_isbn13(number)))
    return parts[1][0], parts[1][1].get("agency")


def test_isbn10_check_and_registration_groups():
    values = seeded(3).isbn10s(11 * 1000)
    for v in values:
        assert re.fullmatch(r"\d-\d{3}-\d{5}-[\dX]", v), v
        assert isbn.validate(v) == v.replace("-", "")
        group, agency = isbn_group(v)
        assert group == v[0] and agency, v  # the hyphenated group is an allocated group of 978
    assert 850 < sum(v.endswith("X") for v in values) < 1150  # a check of 10 one time in eleven


def test_isbn13_check_prefixes_and_registration_groups():
    values = seeded(4).isbn13s(N)
    for v in values:
        assert re.fullmatch(r"97[89]-\d-\d{3}-\d{5}-\d", v), v
        assert isbn.validate(v) == v.replace("-", "")
        group, agency = isbn_group(v)
        assert group == v[4] and agency, v  # never 979-0, the range of printed music
    prefixes = Counter(v[:3] for v in values)
    assert prefixes.keys() == {"978", "979"} and abs(prefixes["978"] - prefixes["979"]) < 200


def test_vins_pass_the_check_digit_and_carry_a_model_year():
    values = seeded(5).vins(N)
    checked = 0
    for v in values:
        vin = Vin(v)  # refuses any length other than 17 and the letters I, O and Q
        if getattr(vin.assembler, "uses_sae_checkdigit", True):  # a few makers put other data there
            assert vin.verify_checksum(), v  # also refuses the model years U, Z and 0
            assert vin.years, v
            checked += 1
    assert checked > N * 0.95
    assert set("".join(values)) == set("ABCDEFGHJKLMNPRSTUVWXYZ0123456789")
    assert {v[9] for v in values} == set("ABCDEFGHJKLMNPRSTVWXY123456789")
    assert 200 < sum(v[8] == "X" for v in values) < 350  # a check of 10 one time in eleven


# The payload digits are the first draws, one digit in [0, 9] each, exactly as pattern filling draws them.
@pytest.mark.parametrize("method,digits", [("ean13", 12), ("ean8", 7), ("upc_a", 11)])
def test_payload_digits_are_drawn_in_order(method, digits):
    for seed in range(20):
        assert getattr(seeded(seed), method)()[:digits] == seeded(seed).numerify("#" * digits)


def upc_e_canonical(digits):
    x3, x4, x5, x6 = (int(c) for c in digits[2:6])
    return x6 <= 2 or (x6 == 3 and x3 >= 3) or (x6 == 4 and x4 != 0) or (x6 >= 5 and x5 != 0)


def test_upc_e_draws_six_digits_again_until_they_are_a_real_compression():
    redrawn = 0
    for seed in range(60):
        reference = seeded(seed)
        while not upc_e_canonical(drawn := reference.numerify("######")):
            redrawn += 1
        assert seeded(seed).upc_e()[1:7] == drawn
    assert redrawn > 0


# Seeded known answers (check digits worked by hand): they pin the order and width of every draw.
GOLDEN = {
    "ean13": "1111270706833",
    "ean8": "11112709",
    "upc_a": "111127070682",
    "upc_e": "01111279",
    "isbn10": "0-111-27070-7",
    "isbn13": "978-1-112-70706-3",
    "vin": "EFGFJ0B06W3MHCJ5M",
}


@pytest.mark.parametrize("method", GOLDEN)
def test_seeded_known_answers(method):
    assert getattr(seeded(7), method)() == GOLDEN[method]


PLURAL = {"ean13": "ean13s", "ean8": "ean8s", "upc_a": "upc_as", "upc_e": "upc_es", "isbn10": "isbn10s",
          "isbn13": "isbn13s", "vin": "vins"}


@pytest.mark.parametrize("single", PLURAL)
def test_batches_equal_repeated_singles(single):
    a, b = seeded(42), seeded(42)
    batch = getattr(a, PLURAL[single])(40)
    assert batch == [getattr(b, single)() for _ in range(40)]
    assert a.integer() == b.integer()  # both sources end in the same place


@pytest.mark.parametrize("plural", PLURAL.values())
def test_batch_limits_and_empty_batches(fake, plural):
    batch = getattr(fake, plural)
    assert batch(0) == []
    with pytest.raises(ValueError) as e:
        batch(10_000_001)
    assert str(e.value) == "batch size 10000001 exceeds maximum allowed size of 10000000"
    with pytest.raises(TypeError):
        batch(3, unique=True)  # none of these batches offers unique values


@pytest.mark.parametrize("plural", ["ean13s", "upc_es", "isbn10s", "vins"])
def test_parallel_batches_are_reproducible_and_valid(plural):
    def run(threads):
        f = seeded(9)
        f.set_parallel(True, threads)
        return getattr(f, plural)(5000)

    values = run(3)
    assert values == run(3) and values != run(2)
    assert values != getattr(seeded(9), plural)(5000)  # the chunks use child sources
    if plural == "upc_es":
        assert all(upc_e_encodes(v) for v in values[:500])
    elif plural == "vins":
        assert all(Vin(v).years for v in values[:500] if getattr(Vin(v).assembler, "uses_sae_checkdigit", True))
    else:
        assert all(isbn.is_valid(v) if plural == "isbn10s" else ean.is_valid(v) for v in values)
