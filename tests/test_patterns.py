"""Pattern filling with '#' and '?' placeholders."""

import re

import pytest

from conftest import seeded


@pytest.mark.parametrize("method,expected", [
    ("numerify", r"\d\d-\?\?"),
    ("letterify", r"##-[a-z][a-z]"),
    ("bothify", r"\d\d-[a-z][a-z]"),
    ("lexify", r"##-[A-Z][A-Z]"),
])
def test_placeholders_by_method(fake, method, expected):
    for _ in range(50):
        assert re.fullmatch(expected, getattr(fake, method)("##-??"))


@pytest.mark.parametrize("method", ["numerify", "letterify", "bothify", "lexify"])
def test_text_without_placeholders_is_unchanged_and_draws_nothing(method):
    f = seeded(1)
    for text in ["", "abc", "100% @home *", "Straße 東京"]:
        assert getattr(f, method)(text) == text
    assert f.integer() == seeded(1).integer()


def test_unicode_around_placeholders_is_kept(fake):
    out = fake.bothify("Größe ## 東京?")
    assert re.fullmatch(r"Größe \d\d 東京[a-z]", out)
    assert len(out) == len("Größe ## 東京?")


def test_letters_and_digits_cover_their_ranges(fake):
    assert set(fake.lexify_batch("?", 2000)) == set("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    assert set(fake.letterify_batch("?", 2000)) == set("abcdefghijklmnopqrstuvwxyz")
    assert set(fake.numerify_batch("#", 500)) == set("0123456789")


def test_batches(fake):
    assert fake.numerify_batch("###", 0) == []
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        fake.numerify_batch("###", 10_000_001)
    a, b = seeded(3), seeded(3)
    assert a.numerify_batch("#", 3) == [b.numerify("#") for _ in range(3)]


@pytest.mark.parametrize("pattern", ["##-??", "Größe ## 東京?", ""])
@pytest.mark.parametrize("method", ["numerify", "letterify", "bothify", "lexify"])
def test_batch_equals_single_calls_for_ascii_and_other_text(method, pattern):
    a, b = seeded(9), seeded(9)
    assert getattr(a, method + "_batch")(pattern, 4) == [getattr(b, method)(pattern) for _ in range(4)]
    p, q = seeded(9), seeded(9)
    p.set_parallel(True, 2)
    q.set_parallel(True, 2)
    assert getattr(p, method + "_batch")(pattern, 5) == getattr(q, method + "_batch")(pattern, 5)
