"""The schema language: accepted forms, their order of checks and every rejection message."""

import math
import sys

import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from vantrel import Faker

from conftest import seeded

CHOICE_PAIRS = "choice options must be a list of strings or a list of (string, int weight) tuples"
DIST_SHAPE = (
    'distribution must be a name ("zipf", "normal", "exponential") or a tuple: '
    '("zipf", s), ("normal", mean, std_dev), ("exponential", lambda)'
)


def fails(schema, exc, message=None, n=1, fake=None):
    f = fake or seeded(7)
    with pytest.raises(exc) as info:
        f.records(n, schema)
    if message is not None:
        assert str(info.value) == message
    return info.value


@pytest.mark.parametrize(
    "spec, message",
    [
        ("Name", "Schema error: Unknown type: Name"),
        ("Text", "Schema error: Unknown type: Text"),
        ("TEXT", "Schema error: Unknown type: TEXT"),
        ("phone_number", "Schema error: Unknown type: phone_number"),
        (("name",), "Tuple specification must have at least 2 elements"),
        ((), "Tuple specification must have at least 2 elements"),
        (("name", 1), "Unknown parameterized type: name"),
        (("Int", 1, 2), "Unknown parameterized type: Int"),
        (["int", 1, 2], "Field specification must be a string or tuple"),
        (5, "Field specification must be a string or tuple"),
        (None, "Field specification must be a string or tuple"),
        ({"a": 1}, "Field specification must be a string or tuple"),
        (("int", 1), 'int specification must be ("int", min, max) or ("int", min, max, distribution)'),
        (("int", 1, 2, "zipf", 5), 'int specification must be ("int", min, max) or ("int", min, max, distribution)'),
        (("float", 1), 'float specification must be ("float", min, max) or ("float", min, max, distribution)'),
        (("text", 1), 'text specification must be ("text", min_chars, max_chars)'),
        (("text", 10, 5), "Invalid text range: min_chars (10) > max_chars (5)"),
        (("date", "2020-01-01"), 'date specification must be ("date", start, end)'),
        (("choice", [], 1), 'choice specification must be ("choice", [options]) or ("choice", [(option, weight), ...])'),
        (("choice", ("a", "b")), "choice options must be a list"),
        (("choice", "ab"), "choice options must be a list"),
        (("choice", [("a", 1.5)]), CHOICE_PAIRS),
        (("choice", ["a", ("b", 1)]), CHOICE_PAIRS),
        (("choice", [("a", 1, 2)]), CHOICE_PAIRS),
        (("choice", [(1, 1)]), CHOICE_PAIRS),
        (("choice", [["a", 1]]), CHOICE_PAIRS),
        (("choice", [("a", 2**64)]), CHOICE_PAIRS),
        (("choice", [("a", 3), ("b", -1)]), "choice weight for 'b' must be non-negative, got -1"),
        (("unique", "name", 1), 'unique specification must be ("unique", spec)'),
        (("unique", "bogus"), "Schema error: Unknown type: bogus"),
        (("derive", "email"), 'derive specification must be ("derive", kind, [source_fields])'),
        (
            ("derive", "mail", ["a"]),
            "Schema error: Unknown derive kind: 'mail'. Valid kinds: email, safe_email, free_email, username, full_name",
        ),
        # The kind is checked before the sources.
        (
            ("derive", "Email", "not a list"),
            "Schema error: Unknown derive kind: 'Email'. Valid kinds: email, safe_email, free_email, username, full_name",
        ),
        (("derive", "email", "first_name"), "derive source fields must be a list of field name strings"),
        (("derive", "email", ["a", 1]), "derive source fields must be a list of field name strings"),
        (("derive", "email", []), "derive source fields cannot be empty"),
        (("derive", "email", ()), "derive source fields cannot be empty"),
        (("boolean",), "Tuple specification must have at least 2 elements"),
        (("boolean", 0.5, 1), 'boolean specification must be ("boolean", probability)'),
        (("nullable", "name"), 'nullable specification must be ("nullable", spec, null_probability)'),
        (("nullable", "bogus", "half"), "Schema error: Unknown type: bogus"),
        (("sequence", 1, 2), 'sequence specification must be ("sequence", start)'),
        (
            ("datetime_seq", "2024-01-01", 1),
            'datetime_seq specification must be ("datetime_seq", start, min_increment, max_increment)',
        ),
        (("int", 5, 5, "normal"), 'default normal parameters require max > min; pass explicit parameters like ("normal", ...) instead'),
        (
            ("float", 5, 1, "exponential"),
            'default exponential parameters require max > min; pass explicit parameters like ("exponential", ...) instead',
        ),
        (("int", 1, 5, "gauss"), "Unknown distribution: 'gauss'. Valid distributions: zipf, normal, exponential"),
        (("int", 1, 5, ("gauss", 1)), "Unknown distribution: 'gauss'. Valid distributions: zipf, normal, exponential"),
        (("int", 1, 5, ()), "distribution tuple cannot be empty"),
        (("int", 1, 5, ("normal", 1.0)), 'normal distribution must be ("normal", mean, std_dev)'),
        (("int", 1, 5, ("zipf",)), 'zipf distribution must be ("zipf", s)'),
        (("int", 1, 5, ("exponential", 1, 2)), 'exponential distribution must be ("exponential", lambda)'),
        (("int", 1, 5, 3), DIST_SHAPE),
        (("int", 1, 5, ["normal", 1, 2]), DIST_SHAPE),
    ],
)
def test_parse_errors(spec, message):
    fails({"x": spec}, ValueError, message)


@pytest.mark.parametrize(
    "spec, exc",
    [
        (("int", 1.5, 3), TypeError),
        (("int", 1, "3"), TypeError),
        (("int", 2**63, 2**63 + 1), OverflowError),
        (("text", -1, 5), OverflowError),
        (("text", 1.0, 5), TypeError),
        (("float", "a", 1.0), TypeError),
        (("float", 0.0, 1.0, ("normal", "m", 1.0)), TypeError),
        (("date", 20200101, "2021-01-01"), TypeError),
        ((1, 2), TypeError),
        (("sequence", 2**64), OverflowError),
        (("boolean", "half"), TypeError),
        (("nullable", "name", "half"), TypeError),
        (("datetime_seq", "2024-01-01", 1.5, 2), TypeError),
        (("derive", 1, ["a"]), TypeError),
    ],
)
def test_element_conversion_errors_propagate(spec, exc):
    err = fails({"x": spec}, exc)
    assert not str(err).startswith("Schema error")


def test_non_str_key_is_a_type_error():
    fails({1: "name"}, TypeError)


def test_schema_size_limit_is_checked_before_any_field():
    f = seeded(1)
    assert f.records(1, {f"f{i:05}": "int" for i in range(10_000)})[0]["f09999"] >= 0
    big = {f"f{i:05}": "bogus" for i in range(10_001)}
    fails(big, ValueError, "schema size 10001 exceeds maximum allowed size of 10000")


def test_first_error_in_dict_order_wins_and_later_fields_are_not_read():
    # "b" comes first in the dict, so its error is the one raised even though "a" sorts first.
    fails({"b": ("text", 3, 1), "a": "bogus"}, ValueError, "Invalid text range: min_chars (3) > max_chars (1)")


def test_accepted_forms_give_values_of_the_right_kind():
    f = seeded(3)
    schema = {
        "a": ("int", 1, 10, "zipf"),
        "b": ("float", 1, 3),
        "c": ("int", 5, 5, ("normal", 5.0, 1.0)),
        "d": ("choice", ["x"]),
        "e": ("choice", [("p", 0), ("q", True)]),
        "f": ("derive", "email", ("g", "h")),
        "g": "first_name",
        "h": "last_name",
        "i": ("boolean", 1),
        "j": ("sequence", -3),
        "k": ("date", "2020-02-29", "2020-02-29"),
        "l": ("int", True, 2),
        "m": ("float", 0, 100, "exponential"),
    }
    rows = f.records(20, schema)
    for r in rows:
        assert 1 <= r["a"] <= 10 and isinstance(r["a"], int)
        assert 1.0 <= r["b"] <= 3.0 and isinstance(r["b"], float)
        assert r["c"] == 5 and r["d"] == "x" and r["e"] == "q" and r["i"] is True
        assert r["k"] == "2020-02-29" and r["l"] in (1, 2) and 0.0 <= r["m"] <= 100.0
        assert "@" in r["f"]
    assert [r["j"] for r in rows[:3]] == [-3, -2, -1]


class IndexLike:
    def __init__(self, v):
        self.v = v

    def __index__(self):
        return self.v


def test_index_and_float_conversions_are_accepted():
    f = seeded(2)
    r = f.records(5, {"a": ("int", IndexLike(3), IndexLike(3)), "b": ("float", IndexLike(2), 2.0)})
    assert all(row == {"a": 3, "b": 2.0} for row in r)


def test_field_order_is_bytewise_regardless_of_dict_order():
    f = seeded(4)
    keys = ["b", "a", "Zip", "ab", "é", "Z", "a b"]
    row = f.records(1, {k: "int" for k in keys})[0]
    assert list(row) == sorted(keys, key=lambda s: s.encode())
    assert list(row) == ["Z", "Zip", "a", "a b", "ab", "b", "é"]
    assert f.records(2, {}) == [{}, {}]
    assert f.records_tuples(2, {}) == [(), ()]


def test_dict_mutated_by_a_conversion_hook_stops_parsing():
    schema = {}

    class Mutator:
        def __index__(self):
            schema["zzz"] = "name"
            return 1

    schema["a"] = ("int", Mutator(), 5)
    schema["b"] = "name"
    with pytest.raises(RuntimeError, match="^dictionary changed size during iteration$"):
        seeded(1).records(1, schema)


def test_list_mutated_by_a_weight_hook_is_read_safely():
    options = []

    class Shrinker:
        def __index__(self):
            options.clear()
            return 2

    options.extend([("a", Shrinker()), ("b", 1)])
    rows = seeded(1).records(200, {"x": ("choice", options)})
    assert {r["x"] for r in rows} == {"a", "b"}


def test_custom_provider_names_only_as_bare_names():
    f = seeded(5)
    fails({"t": "team"}, ValueError, "Schema error: Unknown type: team", fake=f)
    f.add_provider("team", ["red", "blue"])
    assert {r["t"] for r in f.records(50, {"t": "team"})} == {"red", "blue"}
    assert len({r["t"] for r in f.records(2, {"t": ("unique", "team")})}) == 2
    fails({"t": ("team", 1)}, ValueError, "Unknown parameterized type: team", fake=f)
    # A simple type name always means the built-in.
    f.add_provider("Name", ["only"])
    assert f.records(1, {"x": "Name"}) == [{"x": "only"}]


def test_deep_nesting_is_refused_without_crashing():
    spec = "name"
    for _ in range(100_000):
        spec = ("unique", spec)
    with pytest.raises(RecursionError):
        seeded(1).records(1, {"x": spec})


# ---- property tests ----------------------------------------------------------------------------

ALLOWED = (ValueError, TypeError, OverflowError)

texts = st.text(max_size=8) | st.sampled_from(
    ["name", "email", "int", "float", "sequence", "text", "uuid", "zipf", "normal", "exponential", "\ud800", "2024-01-01"]
)
numbers = st.one_of(
    st.integers(min_value=-(2**70), max_value=2**70),
    st.floats(allow_nan=True, allow_infinity=True),
    st.booleans(),
)
tags = st.sampled_from(
    ["int", "float", "text", "date", "choice", "unique", "derive", "boolean", "nullable", "sequence", "datetime_seq",
     "zipf", "normal", "exponential", "email", "full_name"]
)
atoms = st.one_of(texts, numbers, st.none())
specs = st.recursive(
    atoms,
    lambda inner: st.one_of(
        st.tuples(tags, inner),
        st.tuples(tags, inner, inner),
        st.tuples(tags, inner, inner, inner),
        st.tuples(tags, inner, inner, inner, inner),
        st.lists(inner, max_size=4),
        st.lists(st.tuples(texts, numbers), max_size=4),
        st.dictionaries(texts, inner, max_size=2),
    ),
    max_leaves=12,
)


@settings(max_examples=400, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(st.dictionaries(texts, specs, max_size=5), st.integers(min_value=0, max_value=5))
def test_any_schema_gives_records_or_a_specified_exception(schema, n):
    f = seeded(11)
    try:
        rows = f.records(n, schema)
    except ALLOWED:
        return
    assert len(rows) == n
    for r in rows:
        assert list(r) == sorted(schema, key=lambda s: s.encode("utf-8", "surrogatepass"))


@settings(max_examples=200, deadline=None)
@given(
    st.sampled_from(["int", "float"]),
    numbers,
    numbers,
    st.one_of(st.none(), st.sampled_from(["zipf", "normal", "exponential"]), st.tuples(tags, numbers, numbers)),
)
def test_ranges_with_any_numbers_stay_in_range_or_fail_cleanly(tag, lo, hi, dist):
    spec = (tag, lo, hi) if dist is None else (tag, lo, hi, dist)
    f = seeded(12)
    try:
        rows = f.records(20, {"v": spec})
    except ALLOWED:
        return
    for r in rows:
        v = r["v"]
        assert isinstance(v, int if tag == "int" else float)
        assert not (isinstance(v, float) and math.isnan(v))
        if tag == "int":
            assert lo <= v <= hi
        else:
            assert float(lo) <= v <= float(hi)
