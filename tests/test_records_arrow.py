"""Record batches generated column by column, checked by the Arrow consumers that read them."""

import datetime as dt
import gc
import os
import re
import subprocess
import sys
import textwrap
from pathlib import Path

import duckdb
import pandas as pd
import polars as pl
import pyarrow as pa
import pytest

import vantrel
from vantrel import Faker

from conftest import S8, seeded


def batch_of(n, schema, seed=5, fake=None):
    """records_arrow with a full validation of every buffer by pyarrow itself."""
    b = (fake or seeded(seed)).records_arrow(n, schema)
    assert isinstance(b, pa.RecordBatch)
    b.validate(full=True)
    return b


def arrow_row(value):
    """A struct entry read back as the tuple `records` gives for the same field."""
    if isinstance(value, dict):
        return tuple(value.values())
    return value


# ---- types and nullability -----------------------------------------------------------------------


def test_types_and_nullability_of_every_column_kind():
    schema = {
        "i": "int",
        "r": ("int", -5, 5, "normal"),
        "y": "vehicle_year",
        "q": "sequence",
        "f": "float",
        "g": ("float", 1.0, 2.0),
        "la": "latitude",
        "lo": "longitude",
        "b": "boolean",
        "bp": ("boolean", 0.25),
        "p": "coordinate",
        "s": "name",
        "d": "date",
        "t": "datetime",
        "ds": ("datetime_seq", "2024-01-01", 1, 5),
        "c": ("choice", ["x", "y"]),
        "w": ("choice", [("x", 1), ("y", 3)]),
        "dr": ("date", "2020-01-01", "2020-12-31"),
        "u": ("unique", ("int", 0, 10**6)),
        "ni": ("nullable", "int", 0.5),
        "nf": ("nullable", ("float", 0, 1), 0.5),
        "nb": ("nullable", "boolean", 0.5),
        "nc": ("nullable", "coordinate", 0.5),
        "ns": ("nullable", "name", 0.5),
        "text_int": ("unique", "uuid"),
    }
    b = batch_of(200, schema)
    expected = {
        "i": pa.int64(), "r": pa.int64(), "y": pa.int64(), "q": pa.int64(), "u": pa.int64(), "ni": pa.int64(),
        "f": pa.float64(), "g": pa.float64(), "la": pa.float64(), "lo": pa.float64(), "nf": pa.float64(),
        "b": pa.bool_(), "bp": pa.bool_(), "nb": pa.bool_(),
        "s": pa.utf8(), "d": pa.utf8(), "t": pa.utf8(), "ds": pa.utf8(), "c": pa.utf8(), "w": pa.utf8(),
        "dr": pa.utf8(), "ns": pa.utf8(), "text_int": pa.utf8(),
    }
    coordinate = pa.struct([pa.field("lat", pa.float64(), nullable=False), pa.field("lng", pa.float64(), nullable=False)])
    expected["p"] = expected["nc"] = coordinate
    # Columns come in the byte order of the field names, with no schema or field metadata.
    assert b.schema.names == sorted(schema)
    assert b.schema.metadata is None
    for field in b.schema:
        assert field.type == expected[field.name], field.name
        assert field.nullable == field.name.startswith("n"), field.name
        assert field.metadata is None
        column = b.column(field.name)
        if field.nullable:
            assert 40 < column.null_count < 160, field.name
        else:
            assert column.null_count == 0, field.name
    assert b.column("q").to_pylist() == list(range(1, 201))
    assert len(set(b.column("u").to_pylist())) == 200
    assert len(set(b.column("text_int").to_pylist())) == 200


def test_struct_children_are_not_nullable_and_null_structs_are_marked_on_the_struct():
    b = batch_of(300, {"nc": ("nullable", "coordinate", 0.4)})
    col = b.column(0)
    assert col.type.field("lat").nullable is False
    assert col.field(0).null_count == 0
    values = col.to_pylist()
    assert values.count(None) == col.null_count > 0
    for v in values:
        if v is not None:
            assert -90 <= v["lat"] < 90 and -180 <= v["lng"] < 180


def test_rgb_color_is_a_struct_of_three_bytes():
    b = batch_of(50, {"c": "rgb_color"})
    t = b.schema.field("c").type
    assert [t.field(i).name for i in range(3)] == ["r", "g", "b"]
    assert all(t.field(i).type == pa.uint8() and not t.field(i).nullable for i in range(3))
    assert not b.schema.field("c").nullable
    assert [arrow_row(v) for v in b.column(0).to_pylist()] == [r["c"] for r in seeded(5).records(50, {"c": "rgb_color"})]


def test_texts_of_dates_datetimes_and_datetime_sequences():
    b = batch_of(100, {"d": "date", "t": "datetime", "s": ("datetime_seq", "2024-01-01", 1, 5)})
    for d in b.column("d").to_pylist():
        assert dt.date(2000, 1, 1) <= dt.date.fromisoformat(d) <= dt.date(2030, 12, 31)
    for t in b.column("t").to_pylist():
        assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d", t)
    seq = [dt.datetime.fromisoformat(s) for s in b.column("s").to_pylist()]
    assert seq[0] == dt.datetime(2024, 1, 1)
    assert all(1 <= (b_ - a).total_seconds() <= 5 for a, b_ in zip(seq, seq[1:]))


def test_vehicle_years_cover_their_range():
    years = batch_of(5000, {"y": "vehicle_year"}).column(0)
    assert years.type == pa.int64()
    assert set(years.to_pylist()) == set(range(1990, 2026))


# ---- seeded equality with row generation -----------------------------------------------------------


@pytest.mark.parametrize(
    "spec",
    [
        "int",
        "float",
        "boolean",
        "latitude",
        "longitude",
        "coordinate",
        "vehicle_year",
        "name",
        "email",
        "uuid",
        "date",
        "datetime",
        "sequence",
        ("int", 5, 9),
        ("int", 1, 1000, "zipf"),
        ("float", 0.0, 10.0, ("normal", 5.0, 2.0)),
        ("boolean", 0.3),
        ("boolean", 1.0),
        ("choice", ["a", "b", "c"]),
        ("choice", [("a", 1), ("b", 5)]),
        ("date", "2021-01-01", "2021-03-01"),
        ("nullable", "int", 0.5),
        ("nullable", "coordinate", 0.5),
        ("unique", ("int", 0, 1000)),
        ("datetime_seq", "2024-05-01 10:00:00", 0, 90),
    ],
    ids=repr,
)
def test_single_field_equals_the_rows_of_records(spec):
    schema = {"a": spec}
    rows = [r["a"] for r in seeded(77).records(300, schema)]
    column = [arrow_row(v) for v in batch_of(300, schema, seed=77).column(0).to_pylist()]
    assert column == rows


def test_custom_provider_column_equals_records():
    def make():
        f = seeded(4)
        f.add_weighted_provider("tier", [("gold", 1), ("silver", 3)])
        return f

    schema = {"t": "tier"}
    assert batch_of(100, schema, fake=make()).column(0).to_pylist() == [r["t"] for r in make().records(100, schema)]


def test_two_fields_are_drawn_column_after_column():
    schema = {"a": "int", "b": "int"}
    batch = batch_of(5, schema, seed=11)
    rows = seeded(11).records(5, schema)
    assert batch.to_pylist() != rows
    # Column-major: a's five values are the first five draws, as records of {"a"} alone would draw them.
    assert batch.column("a").to_pylist() == [r["a"] for r in seeded(11).records(5, {"a": "int"})]


def test_nullable_int_has_nulls_where_records_has_none():
    schema = {"x": ("nullable", "int", 0.5)}
    col = batch_of(400, schema, seed=3).column(0)
    assert col.type == pa.int64()
    assert col.to_pylist() == [r["x"] for r in seeded(3).records(400, schema)]
    assert 120 < col.null_count < 280


@pytest.mark.parametrize(
    "schema, nullable",
    [
        ({"n": ("nullable", "name", 0.5), "e": ("derive", "email", ["n"])}, True),
        ({"n": "name", "e": ("derive", "email", ["n"])}, False),
        ({"n": "name", "e": ("nullable", ("derive", "email", ["n"]), 0.3)}, True),
        ({"n": "name", "k": ("nullable", "int", 0.5), "e": ("derive", "username", ["n", "k"])}, True),
    ],
)
def test_derived_nullability_follows_its_sources(schema, nullable):
    b = batch_of(300, schema)
    field = b.schema.field("e")
    assert field.nullable is nullable
    assert (b.column("e").null_count > 0) is nullable
    sources = schema["e"][2] if schema["e"][0] == "derive" else schema["e"][1][2]
    for row in b.to_pylist():
        if any(row[s] is None for s in sources):
            assert row["e"] is None


def test_derived_email_is_made_from_its_source_row():
    b = batch_of(200, {"first": "first_name", "e": ("derive", "safe_email", ["first"])})
    for row in b.to_pylist():
        local, domain = row["e"].split("@")
        assert domain.startswith("example.")
        assert re.sub(r"[^a-z]", "", row["first"].lower())[:3] in local


# ---- sizes, errors --------------------------------------------------------------------------------


def test_zero_rows_give_typed_empty_columns():
    b = batch_of(0, {"a": "name", "b": ("int", 1, 2), "c": "coordinate"})
    assert b.num_rows == 0
    assert b.schema.field("a").type == pa.utf8()
    assert b.schema.field("c").type.num_fields == 2


@pytest.mark.parametrize(
    "n, schema, message",
    [
        (3, {}, r"^Schema error: Failed to create RecordBatch: .+"),
        (0, {"a": ("int", 5, 1)}, r"^Schema error: Field 'a': Invalid int range: 5 > 1$"),
        (1, {"a": ("boolean", 1.5)}, r"^Schema error: Field 'a': probability must be between 0.0 and 1.0, got 1.5$"),
        (10_000_001, {"a": "int"}, r"^batch size 10000001 exceeds maximum allowed size of 10000000$"),
        (1, {"a": ("derive", "email", ["missing"])}, r"^Schema error: Field 'a': derive source 'missing' not found"),
    ],
)
def test_errors(n, schema, message):
    with pytest.raises(ValueError, match=message):
        seeded(1).records_arrow(n, schema)


def test_validation_messages_are_those_of_records():
    schema = {"a": ("unique", ("choice", ["x", "y"]))}
    messages = []
    for method in ("records", "records_arrow"):
        with pytest.raises(ValueError) as info:
            getattr(seeded(2), method)(3, schema)
        messages.append(str(info.value))
    assert messages[0] == messages[1]
    assert "exhausted unique values" in messages[0]


def test_arguments_are_checked():
    with pytest.raises(TypeError):
        seeded(1).records_arrow(3, [("a", "int")])
    with pytest.raises((ValueError, OverflowError)):
        seeded(1).records_arrow(-1, {"a": "int"})


def test_docstring_starts_with_its_summary_and_sections():
    doc = Faker.records_arrow.__doc__
    assert "Generate records as a PyArrow RecordBatch.\n\nThis is the high-performance path" in doc
    assert "\n# Arguments\n\n* `n` - Number of records to generate\n" in doc
    assert "\n# Returns\n\nA PyArrow RecordBatch with the generated data.\n" in doc
    assert "batch.to_pandas()" in doc


# ---- consumers ---------------------------------------------------------------------------------------


@pytest.fixture(scope="module")
def s8_batch():
    return batch_of(2000, S8, seed=21)


def test_polars_and_pandas_read_the_batch(s8_batch):
    rows = s8_batch.to_pylist()
    frame = pl.from_arrow(s8_batch)
    assert frame.schema["age"] == pl.Int64 and frame.schema["active"] == pl.Boolean
    assert frame.to_dicts() == rows
    df = s8_batch.to_pandas()
    assert list(df.columns) == s8_batch.schema.names
    assert df["age"].dtype == "int64" and df["score"].dtype == "float64"
    assert df.to_dict("records") == [{k: v for k, v in r.items()} for r in rows]


def test_duckdb_queries_the_batch(s8_batch):
    con = duckdb.connect()
    con.register("people", s8_batch)
    count, lo, hi, actives, uuids = con.execute(
        "SELECT count(*), min(age), max(age), sum(active::INT), count(DISTINCT id) FROM people"
    ).fetchone()
    ages = s8_batch.column("age").to_pylist()
    assert (count, lo, hi) == (2000, min(ages), max(ages))
    assert actives == sum(s8_batch.column("active").to_pylist())
    assert uuids == 2000
    assert con.execute("SELECT name, email FROM people LIMIT 1 OFFSET 7").fetchone() == (
        s8_batch.column("name")[7].as_py(),
        s8_batch.column("email")[7].as_py(),
    )


def test_buffers_are_aligned_to_64_bytes(s8_batch):
    for column in s8_batch.columns:
        for buf in column.buffers():
            if buf is not None and buf.size:
                assert buf.address % 64 == 0


# ---- lifetime -------------------------------------------------------------------------------------


def test_batch_outlives_its_faker_and_later_calls():
    fake = seeded(8)
    batch = fake.records_arrow(1000, {"s": "name", "n": ("nullable", "int", 0.5), "p": "coordinate"})
    expected = batch.to_pylist()
    for _ in range(20):
        fake.records_arrow(1000, {"s": "name"})
    del fake
    for _ in range(5):
        gc.collect()
    batch.validate(full=True)
    assert batch.to_pylist() == expected
    table = pa.Table.from_batches([batch])
    del batch
    gc.collect()
    assert table.to_pylist() == expected


def rss_bytes():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


@pytest.mark.skipif(not Path("/proc/self/statm").exists(), reason="needs /proc to read the resident size")
def test_many_small_batches_leave_the_resident_size_flat():
    fake = seeded(9)
    schema = {"s": "name", "i": "int", "n": ("nullable", "float", 0.3)}
    for _ in range(1000):
        fake.records_arrow(50, schema)
    gc.collect()
    before = rss_bytes()
    for _ in range(10_000):
        fake.records_arrow(50, schema)
    gc.collect()
    # Each batch holds about 2 KB; a leak of them all would add 20 MB.
    assert rss_bytes() - before < 4 * 1024 * 1024


@pytest.mark.skipif(not Path("/proc/self/statm").exists(), reason="needs /proc to read the resident size")
def test_released_large_batches_give_their_memory_back_beyond_a_bounded_reserve():
    fake = seeded(10)
    schema = {"a": "int", "b": "float"}  # 16 MB a batch, in two large blocks
    gc.collect()
    before = rss_bytes()
    batches = [fake.records_arrow(1_000_000, schema) for _ in range(40)]
    held = rss_bytes() - before
    assert held > 500 << 20
    del batches
    gc.collect()
    # Released blocks are kept for reuse up to 256 MiB; everything past that goes back at once.
    assert rss_bytes() - before < (256 + 32) << 20
    # The kept blocks serve the next batches: making more does not grow the process again.
    again = rss_bytes()
    for _ in range(20):
        assert fake.records_arrow(1_000_000, schema).num_rows == 1_000_000
    assert rss_bytes() - again < 32 << 20


# ---- without pyarrow ------------------------------------------------------------------------------


def test_module_works_without_pyarrow(tmp_path):
    # A site-free interpreter that sees only the vantrel package: pyarrow is truly absent.
    (tmp_path / "vantrel").symlink_to(Path(vantrel.__file__).absolute().parent, target_is_directory=True)
    script = textwrap.dedent(
        """
        import importlib.util, sys
        assert importlib.util.find_spec("pyarrow") is None
        from vantrel import Faker
        f = Faker()
        f.seed(1)
        assert len(f.records(3, {"a": "name", "b": "int"})) == 3
        assert len(f.names(2)) == 2
        for method in ("records_arrow", "records_parquet"):
            try:
                getattr(f, method)(3, {"a": "int"})
            except ModuleNotFoundError as e:
                assert e.name.startswith("pyarrow"), e
            else:
                raise AssertionError(method + " worked without pyarrow")
        assert "pyarrow" not in sys.modules
        print("ok")
        """
    )
    env = {"PYTHONPATH": str(tmp_path), "PATH": os.environ.get("PATH", "")}
    out = subprocess.run([sys.executable, "-S", "-c", script], env=env, capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out.stderr
    assert out.stdout.strip() == "ok"
