"""Row generation: validation messages, per-run state, wrappers, derived fields and seeded draws."""

import re
from collections import Counter

import pytest
from scipy import stats

from vantrel import Faker

from conftest import LOCALES, seeded

WEBMAIL = {"gmail.com", "yahoo.com", "outlook.com", "hotmail.com", "aol.com", "icloud.com", "mail.com", "gmx.com"}


def schema_error(schema, n=1, fake=None):
    f = fake or seeded(9)
    with pytest.raises(ValueError) as info:
        f.records(n, schema)
    return str(info.value)


# ---- validation --------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "spec, message",
    [
        (("int", 5, 1), "Invalid int range: 5 > 1"),
        (("int", 0, 100, ("zipf", 0.0)), "zipf exponent must be finite and > 0, got 0"),
        (("int", 0, 100, ("zipf", float("inf"))), "zipf exponent must be finite and > 0, got inf"),
        (("float", 0.0, 1.0, "zipf"), "zipf distribution is only supported on int specs"),
        (("float", 0.0, 10.0, ("normal", 5.0, 0.0)), "normal std_dev must be finite and > 0, got 0"),
        (("float", 0.0, 10.0, ("normal", float("nan"), 1.0)), "normal mean must be finite, got NaN"),
        (("int", 0, 10, ("normal", 1.0, float("inf"))), "normal std_dev must be finite and > 0, got inf"),
        (("float", 0.0, 10.0, ("exponential", -1.0)), "exponential lambda must be finite and > 0, got -1"),
        (("float", 5.0, 1.0), "Invalid float range: 5 > 1"),
        (("float", 0.0, float("inf")), "min (0) and max (inf) must be finite values (not NaN or infinity)"),
        (("float", float("nan"), 1.5), "min (NaN) and max (1.5) must be finite values (not NaN or infinity)"),
        (("choice", []), "Choice options cannot be empty"),
        (("choice", [("a", 0)]), "Choice weights must not all be zero"),
        (("choice", [("a", 2**63 - 1)] * 3), "Choice weights overflow"),
        (("nullable", "name", 1.5), "null probability must be between 0.0 and 1.0, got 1.5"),
        (("nullable", "name", float("nan")), "null probability must be between 0.0 and 1.0, got NaN"),
        (("nullable", ("nullable", "name", 0.5), 0.5), "nullable cannot wrap another nullable spec"),
        (("nullable", ("int", 3, 2), 0.5), "Invalid int range: 3 > 2"),
        (
            ("unique", ("nullable", "name", 0.5)),
            'unique cannot wrap a nullable spec; use ("nullable", ("unique", ...), p) instead',
        ),
        (("unique", ("unique", "name")), "unique cannot wrap another unique spec"),
        (("unique", "sequence"), "unique cannot wrap a sequence spec; sequence values are already unique"),
        (
            ("unique", ("datetime_seq", "2024-01-01", 1, 2)),
            "unique cannot wrap a datetime_seq spec; use min_increment >= 1 for strictly increasing (unique) timestamps",
        ),
        (("unique", ("derive", "email", ["y"])), "unique cannot wrap a derive spec"),
        (("unique", ("choice", [])), "Choice options cannot be empty"),
        (("boolean", 1.5), "probability must be between 0.0 and 1.0, got 1.5"),
        (("boolean", -0.1), "probability must be between 0.0 and 1.0, got -0.1"),
        (
            ("datetime_seq", "2024-13-01", 1, 2),
            "invalid datetime '2024-13-01': expected YYYY-MM-DDTHH:MM:SS, YYYY-MM-DD HH:MM:SS, or YYYY-MM-DD",
        ),
        (("datetime_seq", "2024-01-01", -1, 5), "datetime_seq min_increment must be >= 0, got -1"),
        (("datetime_seq", "2024-01-01", 5, 1), "Invalid datetime_seq increment range: 5 > 1"),
        (("derive", "email", ["nope"]), "derive source 'nope' not found in schema"),
        (("derive", "email", ["y", "z"]), "derive source 'z' is itself a derived field (deriving from derived fields is not supported)"),
        (("derive", "email", ["f"]), "derive source 'f' must produce string or integer values"),
        (("derive", "email", ["b"]), "derive source 'b' must produce string or integer values"),
        (("derive", "email", ["c"]), "derive source 'c' must produce string or integer values"),
        (("derive", "email", ["r"]), "derive source 'r' must produce string or integer values"),
        (("derive", "full_name", ["nf"]), "derive source 'nf' must produce string or integer values"),
    ],
)
def test_validation_messages_name_the_field(spec, message):
    schema = {
        "x": spec,
        "y": "first_name",
        "z": ("derive", "username", ["y"]),
        "f": ("float", 0.0, 1.0),
        "b": ("boolean", 0.5),
        "c": "coordinate",
        "r": "latitude",
        "nf": ("nullable", "float", 0.5),
    }
    # Validation runs even for zero records.
    assert schema_error(schema, n=0) == f"Schema error: Field 'x': {message}"


def test_pass_one_errors_come_before_derive_source_errors():
    schema = {"a": ("derive", "email", ["missing"]), "b": ("int", 5, 1)}
    assert schema_error(schema) == "Schema error: Field 'b': Invalid int range: 5 > 1"


def test_date_ranges_are_checked_only_when_generating():
    f = seeded(1)
    assert f.records(0, {"d": ("date", "bad", "2020-01-01")}) == []
    msg = schema_error({"d": ("date", "bad", "2020-01-01")}, fake=f)
    assert msg.startswith("Schema error: invalid date range 'bad' to '2020-01-01': ")


def test_batch_limit_comes_after_parsing_and_before_validation():
    f = seeded(1)
    limit = "batch size 10000001 exceeds maximum allowed size of 10000000"
    assert schema_error({"a": "name"}, n=10_000_001, fake=f) == limit
    assert schema_error({"a": ("int", 5, 1)}, n=10_000_001, fake=f) == limit
    assert schema_error({"a": "nope"}, n=10_000_001, fake=f) == "Schema error: Unknown type: nope"
    with pytest.raises(ValueError, match="^batch size"):
        f.records_tuples(10_000_001, {"a": "name"})


def test_schema_argument_must_be_a_dict():
    f = seeded(1)
    with pytest.raises(TypeError) as info:
        f.records(1, [("a", "name")])
    assert "while processing 'schema'" in info.value.__notes__
    with pytest.raises(OverflowError):
        f.records(-1, {})


# ---- state: sequences, datetime sequences, unique fields ---------------------------------------


def test_sequences_restart_per_call_and_overflow_names_the_field():
    f = seeded(1)
    assert [r["id"] for r in f.records(3, {"id": "sequence"})] == [1, 2, 3]
    assert [r["id"] for r in f.records(3, {"id": "sequence"})] == [1, 2, 3]
    assert f.records_tuples(2, {"id": ("sequence", -1)}) == [(-1,), (0,)]
    top = 2**63 - 1
    assert f.records(1, {"id": ("sequence", top)}) == [{"id": top}]
    assert schema_error({"id": ("sequence", top)}, n=2) == "Schema error: Field 'id': sequence overflowed i64"


@pytest.mark.parametrize(
    "spec, expected",
    [
        (("datetime_seq", "2024-01-01", 60, 60), ["2024-01-01T00:00:00", "2024-01-01T00:01:00", "2024-01-01T00:02:00"]),
        (("datetime_seq", "2024-01-01", 0, 0), ["2024-01-01T00:00:00"] * 3),
        (("datetime_seq", "2023-12-31 23:59:30", 30, 30), ["2023-12-31T23:59:30", "2024-01-01T00:00:00", "2024-01-01T00:00:30"]),
        (("datetime_seq", "2024-02-28T12:00:00", 86400, 86400), ["2024-02-28T12:00:00", "2024-02-29T12:00:00", "2024-03-01T12:00:00"]),
    ],
)
def test_datetime_sequences(spec, expected):
    assert [r["d"] for r in seeded(1).records(3, {"d": spec})] == expected


def test_datetime_sequences_increase_within_their_bounds():
    from datetime import datetime

    rows = seeded(3).records(200, {"d": ("datetime_seq", "2024-01-01", 1, 3600)})
    times = [datetime.fromisoformat(r["d"]) for r in rows]
    steps = [(b - a).total_seconds() for a, b in zip(times, times[1:])]
    assert min(steps) >= 1 and max(steps) <= 3600 and len(set(steps)) > 50


@pytest.mark.parametrize("inc", [9_223_372_036_854_775, 9_223_372_036_854_776, 2**63 - 1])
def test_datetime_sequence_overflow_names_the_field(inc):
    assert seeded(1).records(1, {"d": ("datetime_seq", "2024-01-01", inc, inc)}) == [{"d": "2024-01-01T00:00:00"}]
    msg = schema_error({"d": ("datetime_seq", "2024-01-01", inc, inc)}, n=2)
    assert msg == "Schema error: Field 'd': datetime_seq overflowed the datetime range"


def test_unique_values_and_exhaustion_message():
    f = seeded(5)
    rows = f.records(3, {"x": ("unique", ("choice", ["a", "b", "c"]))})
    assert sorted(r["x"] for r in rows) == ["a", "b", "c"]
    msg = schema_error({"x": ("unique", ("choice", ["a", "b", "c"]))}, n=4, fake=f)
    assert msg == "Schema error: Field 'x': exhausted unique values after 400 attempts (3 unique values generated)"
    ints = [r["n"] for r in f.records(50, {"n": ("unique", ("int", 1, 50))})]
    assert sorted(ints) == list(range(1, 51))


def test_unique_is_judged_on_the_text_of_values_of_the_same_field_only():
    f = seeded(6)
    rows = f.records(2, {"a": ("unique", ("choice", ["1", "x"])), "b": ("unique", ("int", 1, 2))})
    assert {r["a"] for r in rows} == {"1", "x"} and {r["b"] for r in rows} == {1, 2}
    emails = [r["e"] for r in f.records(2000, {"e": ("unique", "email")})]
    assert len(set(emails)) == 2000


def test_nullable_unique_spends_no_attempt_on_null_rows():
    f = seeded(8)
    rows = f.records(400, {"x": ("nullable", ("unique", ("int", 1, 100_000)), 0.5)})
    values = [r["x"] for r in rows if r["x"] is not None]
    assert 120 < len(values) < 280 and len(set(values)) == len(values)
    # 1 null row and 2 options: the budget of 300 attempts is enough only because nulls cost none.
    rows = seeded(8).records(3, {"x": ("nullable", ("unique", ("choice", ["a", "b"])), 1.0)})
    assert rows == [{"x": None}] * 3


# ---- wrappers and draws ------------------------------------------------------------------------


def test_nullable_extremes_draw_nothing_for_the_wrapper():
    a = seeded(21).records(30, {"v": ("nullable", "name", 0.0), "w": "uuid"})
    b = seeded(21).records(30, {"v": "name", "w": "uuid"})
    assert a == b
    c = seeded(21).records(30, {"v": ("nullable", "name", 1.0), "w": "uuid"})
    d = seeded(21).uuids(30)
    assert [r["v"] for r in c] == [None] * 30 and [r["w"] for r in c] == d


def test_nullable_draws_once_then_the_inner_spec_only_when_not_null():
    f, g = seeded(22), seeded(22)
    rows = f.records(300, {"v": ("nullable", ("int", 0, 9), 0.3)})
    expected = []
    for _ in range(300):
        expected.append(None if g.float() < 0.3 else g.integer(0, 9))
    assert [r["v"] for r in rows] == expected
    nulls = sum(v is None for v in expected)
    assert 50 < nulls < 130


@pytest.mark.parametrize(
    "spec, single",
    [
        (("int", -5, 5), lambda f: f.integer(-5, 5)),
        (("int", -(2**63), 2**63 - 1), lambda f: f.integer(-(2**63), 2**63 - 1)),
        (("float", 2.5, 7.5), lambda f: f.float(2.5, 7.5)),
        (("boolean", 0.25), lambda f: f.boolean(0.25)),
        (("date", "1999-02-03", "2001-04-05"), lambda f: f.date("1999-02-03", "2001-04-05")),
    ],
)
@pytest.mark.parametrize("locale", ["en_US", "ja_JP"])
def test_parameterised_fields_draw_like_their_single_methods(spec, single, locale):
    rows = seeded(31, locale).records(25, {"v": spec, "w": "uuid"})
    g = seeded(31, locale)
    expected = []
    for _ in range(25):
        v = single(g)
        expected.append({"v": v, "w": g.uuid()})
    assert rows == expected
    tuples = seeded(31, locale).records_tuples(25, {"v": spec, "w": "uuid"})
    assert tuples == [(r["v"], r["w"]) for r in rows]


def test_custom_fields_draw_like_generate():
    f, g = seeded(32), seeded(32)
    for x in (f, g):
        x.add_provider("team", ["a", "b", "c", "d"])
        x.add_weighted_provider("tier", [("gold", 1), ("silver", 3), ("none", 0), ("bronze", 6)])
    rows = f.records(100, {"t": "team", "u": "tier"})
    assert rows == [{"t": g.generate("team"), "u": g.generate("tier")} for _ in range(100)]


def test_vehicle_year_and_sequence_values():
    rows = seeded(33).records(500, {"y": "vehicle_year", "s": "sequence"})
    years = [r["y"] for r in rows]
    assert min(years) == 1990 and max(years) == 2025
    assert [r["s"] for r in rows] == list(range(1, 501))


def test_records_and_tuples_agree_on_a_wide_schema():
    schema = {
        "id": "sequence",
        "fn": "first_name",
        "ln": "last_name",
        "full": ("derive", "full_name", ["fn", "ln"]),
        "mail": ("nullable", ("derive", "email", ["fn", "ln"]), 0.2),
        "age": ("int", 18, 90, "normal"),
        "score": ("float", 0, 100, "exponential"),
        "tier": ("choice", [("a", 1), ("b", 2)]),
        "tag": ("unique", ("int", 0, 10**9)),
        "when": ("datetime_seq", "2024-01-01", 1, 10),
        "geo": "coordinate",
        "ok": ("boolean", 0.9),
        "z": ("int", 1, 50, ("zipf", 1.3)),
    }
    for locale in LOCALES:
        dicts = seeded(40, locale).records(60, schema)
        tuples = seeded(40, locale).records_tuples(60, schema)
        assert [tuple(d.values()) for d in dicts] == tuples
        assert all(list(d) == sorted(schema) for d in dicts)


def test_seeded_golden_rows():
    f = seeded(2024)
    rows = f.records_tuples(
        2,
        {
            "a": ("int", 0, 1000, "normal"),
            "b": ("int", 1, 100, "zipf"),
            "c": ("float", 0, 10, "exponential"),
            "d": ("choice", [("x", 1), ("y", 3)]),
            "e": ("nullable", "int", 0.5),
        },
    )
    # Pinned from a first run: a change here means the draw order of a sampler changed.
    assert rows == [(384, 91, 2.093971163754705, "y", None), (244, 3, 4.415820147797733, "y", 78)]


# ---- derived fields ------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "a, b, expected",
    [("Ada", "Lovelace", "Ada Lovelace"), ("", "Lovelace", "Lovelace"), ("Ada", "", "Ada"), ("", "", "")],
)
def test_full_name_joins_non_empty_texts(a, b, expected):
    schema = {"a": ("choice", [a]), "b": ("choice", [b]), "c": ("derive", "full_name", ["a", "b"])}
    assert seeded(1).records(3, schema) == [{"a": a, "b": b, "c": expected}] * 3


def test_derived_value_is_null_when_a_source_is_null():
    schema = {"a": ("nullable", "first_name", 1.0), "b": "last_name", "c": ("derive", "email", ["a", "b"])}
    assert all(r["c"] is None for r in seeded(1).records(5, schema))


@pytest.mark.parametrize(
    "kind, domains",
    [
        ("email", WEBMAIL),
        ("safe_email", {"example.com", "example.org", "example.net"}),
        ("free_email", None),
        ("username", None),
    ],
)
def test_derived_handles(kind, domains):
    schema = {"fn": "first_name", "ln": "last_name", "x": ("derive", kind, ["fn", "ln"])}
    seen = set()
    for r in seeded(44).records(300, schema):
        fn = re.sub(r"[^a-z0-9]", "", r["fn"].lower())
        ln = re.sub(r"[^a-z0-9]", "", r["ln"].lower())
        handle, _, domain = r["x"].partition("@")
        assert re.fullmatch(re.escape(fn) + r"[._]?" + re.escape(ln) + r"[1-9][0-9]?", handle), r
        if kind == "username":
            assert domain == ""
        else:
            seen.add(domain)
    if domains is not None:
        assert seen == domains
    elif kind == "free_email":
        assert len(seen) == 10 and WEBMAIL <= seen


def test_derived_from_integers_uses_their_digits():
    rows = seeded(2).records(20, {"id": ("sequence", 500), "u": ("derive", "username", ["id"])})
    for r in rows:
        assert re.fullmatch(str(r["id"]) + r"[1-9][0-9]?", r["u"])


def test_derived_handle_without_letters_falls_back_to_user():
    schema = {"a": ("choice", ["-- !?"]), "u": ("derive", "username", ["a"])}
    assert all(re.fullmatch(r"user[1-9][0-9]?", r["u"]) for r in seeded(3).records(10, schema))


# ---- weighted choice ---------------------------------------------------------------------------


def test_weighted_choice_frequencies_follow_the_weights():
    weights = {"a": 1, "b": 2, "c": 0, "d": 7, "e": 10}
    rows = seeded(50).records(40_000, {"x": ("choice", list(weights.items()))})
    counts = Counter(r["x"] for r in rows)
    assert "c" not in counts
    keys = [k for k, w in weights.items() if w]
    total = sum(weights.values())
    observed = [counts[k] for k in keys]
    expected = [40_000 * weights[k] / total for k in keys]
    assert stats.chisquare(observed, expected).pvalue > 1e-4


def test_uniform_choice_and_zero_weights():
    rows = seeded(51).records(3000, {"x": ("choice", ["a", "b", "c"]), "y": ("choice", [("a", 0), ("b", 1)])})
    counts = Counter(r["x"] for r in rows)
    assert stats.chisquare([counts[k] for k in "abc"]).pvalue > 1e-4
    assert {r["y"] for r in rows} == {"b"}


# ---- the simple-type vocabulary ----------------------------------------------------------------

SIMPLE_TYPES = [
    "name", "first_name", "last_name", "email", "safe_email", "free_email", "phone", "uuid", "int", "float", "date",
    "datetime", "street_address", "city", "state", "country", "zip_code", "address", "company", "job",
    "catch_phrase", "url", "domain_name", "ipv4", "ipv6", "mac_address", "credit_card", "iban", "sentence",
    "paragraph", "text", "color", "hex_color", "rgb_color", "md5", "sha256", "latitude", "longitude", "coordinate",
    "boolean", "ssn", "file_name", "file_extension", "mime_type", "file_path", "license_plate", "vehicle_make",
    "vehicle_model", "vehicle_year", "vin", "ean13", "ean8", "upc_a", "upc_e", "isbn10", "isbn13", "product_name",
    "product_category", "department", "product_material", "url_path", "url_slug", "query_string",
]
SINGLE_METHOD = {"phone": "phone_number", "int": "integer"}


def test_the_vocabulary_has_64_names():
    assert len(set(SIMPLE_TYPES)) == 63  # and "sequence"
    assert [r["s"] for r in seeded(1).records(2, {"s": "sequence"})] == [1, 2]


@pytest.mark.parametrize("name", SIMPLE_TYPES)
@pytest.mark.parametrize("locale", ["en_US", "de_DE", "ja_JP"])
def test_simple_types_draw_like_their_single_methods(name, locale):
    rows = seeded(61, locale).records_tuples(20, {"v": name, "w": "uuid"})
    g = seeded(61, locale)
    method = getattr(g, SINGLE_METHOD.get(name, name))
    expected = []
    for _ in range(20):
        v = method()
        expected.append((v, g.uuid()))
    assert rows == expected


def test_collector_state_is_restored_and_rows_stay_collectable():
    import gc
    import weakref

    f = seeded(70)
    was = gc.isenabled()
    try:
        gc.disable()
        f.records(10, {"a": "name"})
        assert not gc.isenabled()
        gc.enable()
        with pytest.raises(ValueError):
            f.records(10, {"a": ("unique", ("choice", ["x"]))})
        assert gc.isenabled()
        rows = f.records(3, {"a": "name"})

        class Marker:
            pass

        # A row of texts alone may be left untracked by the interpreter; one that holds a cycle must
        # be tracked, or the cycle would never be found.
        holder = rows[0]
        holder["self"] = [holder, Marker()]
        assert gc.is_tracked(holder)
        ref = weakref.ref(holder["self"][1])
        del rows, holder
        gc.collect()
        assert ref() is None
    finally:
        gc.enable() if was else gc.disable()


@pytest.mark.parametrize("lo, hi", [(10, 20), (0, 0), (5, 5), (1, 300)])
def test_text_ranges_draw_like_text(lo, hi):
    rows = seeded(80).records(30, {"t": ("text", lo, hi), "u": "uuid"})
    g = seeded(80)
    expected = []
    for _ in range(30):
        t = g.text(lo, hi)
        expected.append({"t": t, "u": g.uuid()})
    assert rows == expected
    assert all(len(r["t"].encode()) <= hi for r in rows)


def test_text_fields_that_cannot_fit_in_memory_are_refused():
    f = seeded(81)
    with pytest.raises(MemoryError):
        f.records(1, {"t": ("text", 10**15, 10**15)})
    with pytest.raises(MemoryError):
        f.records(1, {"t": ("nullable", ("text", 0, 10**18), 0.5)})
    with pytest.raises(MemoryError):
        f.records(10_000_000, {"t": ("text", 10**7, 10**7)})
    assert f.records(2, {"t": ("text", 0, 10)})[0]["t"] is not None
