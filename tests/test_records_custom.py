"""Custom providers: registration checks, the registry, draws and their use as schema types."""

from collections import Counter

import pytest
from scipy import stats

from vantrel import Faker

from conftest import seeded

RESERVED = [
    "name", "first_name", "last_name", "email", "safe_email", "free_email", "url", "domain_name", "uuid", "md5",
    "sha256", "int", "float", "sequence", "phone", "phone_number", "address", "street_address", "city", "state",
    "country", "zip_code", "company", "job", "catch_phrase", "ipv4", "ipv6", "mac_address", "color", "hex_color",
    "rgb_color", "credit_card", "iban", "date", "datetime", "date_of_birth", "sentence", "paragraph", "text",
    "latitude", "longitude", "coordinate", "boolean", "ean13", "ean8", "upc_a", "upc_e", "isbn10", "isbn13",
    "file_name", "file_extension", "mime_type", "file_path", "product_name", "product_category", "department",
    "product_material", "ssn", "license_plate", "vehicle_make", "vehicle_model", "vehicle_year", "vin", "url_path",
    "url_slug", "query_string", "meta_description", "og_tags", "hreflang_tags", "img_tag", "http_headers",
    "content_type_header", "robots_txt", "html_page", "website",
]


def test_reserved_names_are_refused_in_both_forms():
    assert len(RESERVED) == len(set(RESERVED)) == 75
    f = Faker()
    for name in RESERVED:
        for register in (lambda: f.add_provider(name, ["x"]), lambda: f.add_weighted_provider(name, [("x", 1)])):
            with pytest.raises(ValueError) as info:
                register()
            assert str(info.value) == f"provider name '{name}' conflicts with built-in type"
    assert f.list_providers() == []
    for allowed in ["Name", "", "choice", "unique", "team", "name ", "NAME"]:
        f.add_provider(allowed, ["x"])
    assert f.list_providers() == ["", "NAME", "Name", "choice", "name ", "team", "unique"]


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda f: f.add_provider("team", []), "options list cannot be empty"),
        (lambda f: f.add_provider("city", []), "provider name 'city' conflicts with built-in type"),
        (lambda f: f.add_weighted_provider("s", []), "options list cannot be empty"),
        (lambda f: f.add_weighted_provider("s", [("a", 0), ("b", 0)]), "invalid weights: all weights are zero"),
        (lambda f: f.add_weighted_provider("s", [("a", 2**63), ("b", 2**63)]), "invalid weights: weight overflow"),
        (lambda f: f.generate("missing"), "custom provider 'missing' not found"),
        (lambda f: f.generate_batch("missing", 3), "custom provider 'missing' not found"),
        (lambda f: f.generate_batch("missing", 20_000_000), "batch size 20000000 exceeds maximum allowed size of 10000000"),
    ],
)
def test_errors(call, message):
    f = Faker()
    with pytest.raises(ValueError) as info:
        call(f)
    assert str(info.value) == message
    assert f.list_providers() == []


@pytest.mark.parametrize(
    "call, exc",
    [
        (lambda f: f.add_weighted_provider("s", [("a", -1)]), OverflowError),
        (lambda f: f.add_weighted_provider("s", [("a", 1.5)]), TypeError),
        (lambda f: f.add_weighted_provider("s", [("a", 2**64)]), OverflowError),
        (lambda f: f.add_weighted_provider("s", [("a",)]), ValueError),
        (lambda f: f.add_weighted_provider("s", ["a"]), TypeError),
        (lambda f: f.add_weighted_provider("s", [(1, 1)]), TypeError),
        (lambda f: f.add_provider("s", "abc"), TypeError),
        (lambda f: f.add_provider("s", ["a", 1]), TypeError),
        (lambda f: f.add_provider(1, ["a"]), TypeError),
        (lambda f: f.generate_batch("s", -1), OverflowError),
    ],
)
def test_argument_conversion_errors(call, exc):
    f = Faker()
    with pytest.raises(exc) as info:
        call(f)
    assert not str(info.value).startswith("invalid weights")
    assert getattr(info.value, "__notes__", None)
    assert f.list_providers() == []


def test_registry_lifecycle_and_isolation():
    f, other = Faker(), Faker()
    f.add_provider("team", ["a"])
    f.add_provider("team", ["b", "c"])
    assert {f.generate("team") for _ in range(100)} == {"b", "c"}
    assert not other.has_provider("team")
    for name in ["b", "a", "B"]:
        f.add_provider(name, ["x"])
    assert f.list_providers() == ["B", "a", "b", "team"]
    assert f.remove_provider("a") is True and f.remove_provider("a") is False
    assert f.remove_provider("missing") is False
    assert f.has_provider("team") and not f.has_provider("a")
    f.seed(1)
    assert f.has_provider("team")
    # A failed registration leaves the earlier provider in place.
    with pytest.raises(ValueError):
        f.add_weighted_provider("team", [("z", 0)])
    assert f.generate("team") in {"b", "c"}


def test_options_are_copied_and_any_sequence_of_str_is_accepted():
    f = seeded(3)
    options = ["a", "b"]
    f.add_provider("t", options)
    options.append("c")
    assert {f.generate("t") for _ in range(200)} == {"a", "b"}
    f.add_provider("g", ("only",))
    assert f.generate_batch("g", 3) == ["only"] * 3
    assert f.generate_batch("g", 0) == []


def test_batches_draw_like_single_calls_and_ignore_parallel():
    f, g = seeded(4), seeded(4)
    for x in (f, g):
        x.add_weighted_provider("w", [("a", 5), ("b", 0), ("c", 1), ("d", 10)])
        x.add_provider("u", ["p", "q", "r"])
    f.set_parallel(True, 4)
    assert f.generate_batch("w", 500) == [g.generate("w") for _ in range(500)]
    assert f.generate_batch("u", 500) == [g.generate("u") for _ in range(500)]


def test_weighted_frequencies_follow_the_weights():
    f = seeded(5)
    f.add_weighted_provider("status", [("active", 80), ("inactive", 20)])
    counts = Counter(f.generate_batch("status", 20_000))
    assert stats.chisquare([counts["active"], counts["inactive"]], [16_000, 4_000]).pvalue > 1e-4
    f.add_weighted_provider("s", [("a", 0), ("b", 5)])
    assert set(f.generate_batch("s", 100)) == {"b"}
    f.add_weighted_provider("big", [("x", 2**63), ("y", 2**63 - 1)])
    counts = Counter(f.generate_batch("big", 2000))
    assert 850 < counts["x"] < 1150


def test_uniform_duplicates_are_proportionally_likelier():
    f = seeded(6)
    f.add_provider("d", ["a", "a", "a", "b"])
    counts = Counter(f.generate_batch("d", 8000))
    assert stats.chisquare([counts["a"], counts["b"]], [6000, 2000]).pvalue > 1e-4


def test_custom_fields_in_schemas():
    f = seeded(7)
    f.add_provider("team", ["Engineering", "Sales", "HR"])
    rows = f.records(30, {"t": "team", "n": ("nullable", "team", 1.0), "h": ("derive", "username", ["t"])})
    assert {r["t"] for r in rows} == {"Engineering", "Sales", "HR"}
    assert all(r["n"] is None and r["h"].startswith(r["t"].lower()) for r in rows)
    assert sorted(r["u"] for r in f.records(3, {"u": ("unique", "team")})) == ["Engineering", "HR", "Sales"]
    f.remove_provider("team")
    with pytest.raises(ValueError, match="^Schema error: Unknown type: team$"):
        f.records(1, {"t": "team"})
