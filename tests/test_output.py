"""Records as CSV, JSON, NDJSON and SQL text, and records streamed to files, read back by real consumers."""

import csv
import io
import json
import math
import os
import sqlite3
import subprocess
import sys
from decimal import Decimal

import pytest

from vantrel import Faker

MIXED = {
    "name": "name",
    "age": ("int", 18, 90),
    "score": ("float", 0, 100),
    "active": "boolean",
    "mail": ("nullable", "email", 0.5),
    "tricky": ("choice", ["a,b", 'say "hi"', "line\nbreak", "semi;colon'); DROP TABLE t;--", "  ", "Zoë 東京", "back\\slash"]),
}


def seeded(seed=7):
    f = Faker()
    f.seed(seed)
    return f


def expected_rows(n, schema, seed=7):
    return seeded(seed).records(n, schema)


def csv_text(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float) and value == int(value):
        return str(int(value))
    return str(value)


# ---- text serialisers ---------------------------------------------------------------------------


def test_csv_reads_back_with_python_csv():
    text = seeded().records_csv(300, MIXED)
    rows = list(csv.reader(io.StringIO(text, newline="")))
    want = expected_rows(300, MIXED)
    names = sorted(MIXED)
    assert rows[0] == names
    assert len(rows) == 301
    for got, rec in zip(rows[1:], want):
        assert got == [csv_text(rec[k]) for k in names]
    assert "\r" not in text and text.endswith("\n")


@pytest.mark.parametrize(
    ("schema", "expected"),
    [
        ({"b": "name", "A": "name", "a": "name"}, "A,a,b\n"),
        ({'we"ird,name': "name"}, '"we""ird,name"\n'),
        ({}, '""\n'),
    ],
)
def test_csv_header_only(schema, expected):
    assert Faker().records_csv(0, schema) == expected


def test_csv_null_only_row_and_empty_schema_rows():
    f = Faker()
    assert f.records_csv(2, {}) == '""\n""\n""\n'
    text = f.records_csv(200, {"x": ("nullable", "name", 0.5)})
    lines = text.split("\n")
    assert '""' in lines and "" == lines[-1] and "" not in lines[:-1]
    back = list(csv.reader(io.StringIO(text, newline="")))
    assert len(back) == 201


def test_csv_float_and_composite_text():
    f = Faker()
    f.add_provider("sp", ["   "])
    assert f.records_csv(1, {"f": ("float", 3.0, 3.0), "s": "sp"}) == "f,s\n3,   \n"
    assert f.records_sql(1, {"f": ("float", 3.0, 3.0)}, "t").endswith("(3);\n")


def positional(v):
    """The shortest digits that read back as v (Python's repr), written without an exponent."""
    if v == 0:
        return "-0" if math.copysign(1.0, v) < 0 else "0"
    text = format(Decimal(repr(v)), "f")
    return text.rstrip("0").rstrip(".") if "." in text else text


@pytest.mark.parametrize(
    "spec",
    [("float", 0, 100), ("float", -1e6, 1e6), ("float", 1e14, 1e17), ("float", -1e300, 1e300),
     ("float", 1e-9, 1e-3), ("float", 0, 1e-300)]
    + [("float", v, v) for v in (2.0**53 - 1, 2.0**53, 2.0**53 + 2, 2.0**70, 1e15, 1e16, 1e22, 0.1, 5e-324, -0.0, 123.0)],
)
def test_csv_floats_are_shortest_digits_without_exponent(spec):
    schema = {"x": spec}
    want = [positional(r["x"]) for r in expected_rows(2000, schema)]
    assert seeded().records_csv(2000, schema).split("\n")[1:-1] == want


def test_json_reads_back_with_python_json():
    f = seeded()
    text = f.records_json(300, MIXED)
    assert json.loads(text) == expected_rows(300, MIXED)
    assert "東京" in text and "\\u6771" not in text
    assert ", " not in text.replace("a,b", "") and ": " not in text
    assert not text.endswith("\n")


def test_ndjson_lines_and_edges():
    f = seeded()
    text = f.records_ndjson(50, MIXED)
    assert [json.loads(line) for line in text.split("\n")] == expected_rows(50, MIXED)
    assert Faker().records_ndjson(0, MIXED) == ""
    assert Faker().records_json(0, MIXED) == "[]"
    assert Faker().records_ndjson(2, {"a": "name"}).count("\n") == 1


@pytest.mark.parametrize(
    ("value", "text"),
    [(3.0, "3.0"), (0.00012, "0.00012"), (1e16, "1e16"), (1.5e-7, "1.5e-7"), (123456.5, "123456.5"),
     (-2.5, "-2.5"), (1e-5, "0.00001"), (9999999999999998.0, "9999999999999998.0"), (0.0, "0.0")],
)
def test_json_float_forms(value, text):
    got = Faker().records_json(1, {"x": ("float", value, value)})
    assert got == '[{"x":' + text + "}]"
    assert json.loads(got)[0]["x"] == value


def test_json_string_escapes():
    f = Faker()
    f.add_provider("ctl", ["a\"b\\c/d\b\t\n\f\r\x01\x1fé"])
    got = f.records_ndjson(1, {"s": "ctl"})
    assert got == '{"s":"a\\"b\\\\c/d\\b\\t\\n\\f\\r\\u0001\\u001fé"}'
    assert json.loads(got)["s"] == "a\"b\\c/d\b\t\n\f\r\x01\x1fé"


# Texts are scanned for bytes that need quoting or escaping several bytes at a time: every such
# byte at the start, middle and end of texts shorter than, as long as and longer than a word.
SPECIAL_TEXTS = sorted(
    {"a" * pos + ch + "b" * (length - pos - 1) for length in range(1, 18) for pos in {0, length // 2, length - 1}
     for ch in ',"\n\r\\\x01\x1f'}
    | {"a" * length for length in range(18)} | {" " * length for length in range(1, 18)} | {"Zoë, 東京 \"x\""}
)


def test_special_bytes_anywhere_are_quoted_and_escaped():
    schema = {"s": ("choice", SPECIAL_TEXTS)}
    want = [r["s"] for r in expected_rows(12_000, schema)]
    assert set(want) == set(SPECIAL_TEXTS)
    rows = list(csv.reader(io.StringIO(seeded().records_csv(12_000, schema), newline="")))
    assert [r[0] if r else "" for r in rows[1:]] == want
    assert [r["s"] for r in json.loads(seeded().records_json(12_000, schema))] == want


def test_sql_runs_in_sqlite_and_returns_same_rows():
    table = 'my "table"; --'
    schema = dict(MIXED, **{'odd "col"': ("int", 1, 5)})
    sql = seeded().records_sql(2500, schema, table)
    names = sorted(schema)
    con = sqlite3.connect(":memory:")
    cols = ", ".join('"' + n.replace('"', '""') + '"' for n in names)
    con.execute(f'CREATE TABLE "{table.replace(chr(34), chr(34) * 2)}" ({cols})')
    con.executescript(sql)
    got = con.execute(f'SELECT {cols} FROM "{table.replace(chr(34), chr(34) * 2)}" ORDER BY rowid').fetchall()
    want = expected_rows(2500, schema)
    assert len(got) == 2500
    for g, rec in zip(got, want):
        exp = tuple(int(rec[k]) if isinstance(rec[k], bool) else rec[k] for k in names)
        assert g == exp
    assert sql.count("INSERT INTO") == 3 and sql.endswith(");\n")


@pytest.mark.parametrize(("n", "statements"), [(1000, 1), (1001, 2), (0, 0)])
def test_sql_statement_cuts(n, statements):
    sql = Faker().records_sql(n, {"a": ("int", 1, 9)}, "t")
    assert sql.count('INSERT INTO "t" ("a") VALUES\n') == statements
    if n == 1001:
        first, second = sql.split("\n\n")
        assert first.count("\n(") == 1000 and second.count("\n(") == 1 and second.endswith(");\n")


def test_sql_layout_and_literals():
    f = Faker()
    f.add_provider("irish", ["O'Neil"])
    sql = f.records_sql(2, {"a": "irish", "b": ("float", 3.0, 3.0), "c": ("boolean", 1.0), "d": ("nullable", "name", 1.0)}, "users")
    assert sql == ('INSERT INTO "users" ("a", "b", "c", "d") VALUES\n'
                   "('O''Neil', 3, TRUE, NULL),\n('O''Neil', 3, TRUE, NULL);\n")


@pytest.mark.parametrize(
    ("call", "message"),
    [
        (lambda f: f.records_sql(1, {"a": "name"}, ""), "Schema error: table name must not be empty"),
        (lambda f: f.records_sql(1, {}, "t"), "Schema error: schema must have at least one field for SQL output"),
        (lambda f: f.records_sql(10_000_001, {}, ""), "batch size 10000001 exceeds maximum allowed size of 10000000"),
        (lambda f: f.records_csv(10_000_001, {"a": "name"}), "batch size 10000001 exceeds maximum allowed size of 10000000"),
        (lambda f: f.records_json(3, {"u": ("unique", ("int", 1, 2))}), "Schema error: "),
    ],
)
def test_serialiser_errors(call, message):
    with pytest.raises(ValueError) as e:
        call(Faker())
    assert str(e.value).startswith(message)


def test_sql_empty_n_passes_checks():
    assert Faker().records_sql(0, {"a": "name"}, "t") == ""
    with pytest.raises(TypeError):
        Faker().records_csv(1, [("a", "name")])


# ---- streaming to files ---------------------------------------------------------------------


def test_csv_file_equals_one_shot_text(tmp_path):
    path = tmp_path / "out.CSV"
    assert seeded().records_to_file(103, MIXED, str(path), chunk_size=7) == 103
    with open(path, newline="", encoding="utf-8") as fh:
        assert fh.read() == seeded().records_csv(103, MIXED)


def test_ndjson_and_sql_files_match_one_shot(tmp_path):
    nd = tmp_path / "a.jsonl"
    seeded().records_to_file(40, MIXED, str(nd), chunk_size=9)
    assert nd.read_text() == seeded().records_ndjson(40, MIXED) + "\n"
    sq = tmp_path / "a.sql"
    seeded().records_to_file(3000, MIXED, str(sq), chunk_size=1000, table="t")
    assert sq.read_text() == seeded().records_sql(3000, MIXED, "t")
    seeded().records_to_file(3000, MIXED, str(sq), chunk_size=1500, table="t")
    statements = sq.read_text().split("\n\n")
    assert [s.count("\n(") for s in statements] == [1000, 500, 1000, 500]


def test_progress_sequence_and_raising_callback(tmp_path):
    seen = []
    seeded().records_to_file(25, MIXED, str(tmp_path / "p.ndjson"), chunk_size=10, on_progress=lambda w, n: seen.append((w, n)))
    assert seen == [(10, 25), (20, 25), (25, 25)]

    class Stop(Exception):
        pass

    def boom(w, n):
        raise Stop(w)

    with pytest.raises(Stop) as e:
        seeded().records_to_file(25, MIXED, str(tmp_path / "q.csv"), chunk_size=10, on_progress=boom)
    assert e.value.args == (10,)
    with pytest.raises(TypeError):
        seeded().records_to_file(5, MIXED, str(tmp_path / "q.csv"), on_progress=42)
    f = seeded()
    with pytest.raises(RuntimeError):
        f.records_to_file(5, MIXED, str(tmp_path / "q.csv"), on_progress=lambda w, n: f.name())


@pytest.mark.parametrize("ext", ["csv", "ndjson", "sql", "parquet"])
def test_zero_records(tmp_path, ext):
    path = tmp_path / f"z.{ext}"
    calls = []
    assert Faker().records_to_file(0, {"b": "name", "a": "int"}, str(path), table="t", on_progress=lambda *a: calls.append(a)) == 0
    assert calls == []
    if ext == "csv":
        assert path.read_text() == "a,b\n"
    elif ext == "parquet":
        import pyarrow.parquet as pq

        t = pq.read_table(path)
        assert t.num_rows == 0 and t.column_names == ["a", "b"]
    else:
        assert path.read_bytes() == b""


@pytest.mark.parametrize(
    ("path", "kwargs", "message"),
    [
        ("x.json", {}, "configuration error: JSON array format is not streaming-friendly; use .ndjson instead"),
        ("x.csv", {"format": "JSON"}, "configuration error: JSON array format is not streaming-friendly; use 'ndjson' instead"),
        ("data", {}, "configuration error: cannot auto-detect format from extension '.'; use format='csv'|'ndjson'|'sql'|'parquet'"),
        (".csv", {}, "configuration error: cannot auto-detect format from extension '.'; use format='csv'|'ndjson'|'sql'|'parquet'"),
        ("x.TXT", {}, "configuration error: cannot auto-detect format from extension '.txt'; use format='csv'|'ndjson'|'sql'|'parquet'"),
        ("x.csv", {"format": "XML"}, "configuration error: unsupported format 'XML'; use 'csv', 'ndjson', 'sql', or 'parquet'"),
        ("x.csv", {"chunk_size": 0}, "configuration error: chunk_size must be greater than 0"),
        ("x.csv", {"chunk_size": 10_000_001}, "batch size 10000001 exceeds maximum allowed size of 10000000"),
        ("x.sql", {}, "configuration error: table name is required for SQL format"),
        ("x.sql", {"table": ""}, "configuration error: table name must not be empty"),
        ("x.csv", {"schema": {"e": ("derive", "email", ["missing"])}}, "Field 'e': derive source 'missing' not found in schema"),
    ],
)
def test_configuration_errors_leave_no_file(tmp_path, path, kwargs, message):
    schema = kwargs.pop("schema", {"a": "name"})
    with pytest.raises(ValueError) as e:
        Faker().records_to_file(3, schema, str(tmp_path / path), **kwargs)
    assert str(e.value) == message
    assert list(tmp_path.iterdir()) == []


def test_sql_empty_schema_is_a_schema_error(tmp_path):
    with pytest.raises(ValueError, match="^schema must have at least one field for SQL output$"):
        Faker().records_to_file(3, {}, str(tmp_path / "x.sql"), table="t")


class _Early(Exception):
    pass


def _stop_early(w, n):
    assert n == 20_000_000
    raise _Early


def test_large_n_runs_until_callback_stops_it(tmp_path):
    with pytest.raises(_Early):
        Faker().records_to_file(20_000_000, {"a": ("int", 1, 2)}, str(tmp_path / "big.csv"), on_progress=_stop_early)


@pytest.mark.parametrize(
    ("target", "exc", "errno_"),
    [("missing/dir/x.csv", FileNotFoundError, 2), ("", IsADirectoryError, 21)],
)
def test_io_errors(tmp_path, target, exc, errno_):
    path = str(tmp_path / target) if target else str(tmp_path)
    with pytest.raises(OSError) as e:
        Faker().records_to_file(3, {"a": "name"}, path, format="csv")
    assert isinstance(e.value, exc if exc is FileNotFoundError else OSError)
    assert str(e.value).startswith("I/O error: ") and str(e.value).endswith(f"(os error {errno_})")
    assert not (tmp_path / "missing").exists()


def test_read_only_folder_gives_permission_error(tmp_path):
    folder = tmp_path / "ro"
    folder.mkdir()
    folder.chmod(0o555)
    code = f"""
import os, sys
if os.getuid() == 0:
    os.setgid(65534); os.setuid(65534)
from vantrel import Faker
try:
    Faker().records_to_file(3, {{"a": "name"}}, {str(folder / 'x.csv')!r})
except PermissionError as e:
    print("PermissionError", e)
"""
    os.chmod(tmp_path, 0o755)
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=os.environ)
    assert out.stdout.startswith("PermissionError I/O error: Permission denied (os error 13)"), out.stderr


@pytest.mark.skipif(not os.path.exists("/dev/full"), reason="needs /dev/full")
@pytest.mark.parametrize(("fmt", "exc", "prefix"), [("csv", ValueError, "format error: "), ("ndjson", OSError, "I/O error: "), ("sql", OSError, "I/O error: ")])
def test_full_disk(fmt, exc, prefix):
    with pytest.raises(exc) as e:
        Faker().records_to_file(5000, {"a": "name"}, "/dev/full", format=fmt, table="t")
    assert str(e.value).startswith(prefix) and "(os error 28)" in str(e.value)
    if exc is OSError:
        assert not isinstance(e.value, ValueError)


def test_parquet_file_rows_types_and_row_groups(tmp_path):
    pq = pytest.importorskip("pyarrow.parquet")
    schema = {"name": "name", "age": ("int", 1, 9), "m": ("nullable", "email", 0.3), "ok": "boolean"}
    path = tmp_path / "p.parquet"
    seeded().records_to_file(2_100_000, schema, str(path), chunk_size=700_000)
    meta = pq.ParquetFile(path).metadata
    assert [meta.row_group(i).num_rows for i in range(meta.num_row_groups)] == [1_048_576, 1_048_576, 2_848]
    assert meta.row_group(0).column(0).compression == "UNCOMPRESSED"
    small = tmp_path / "s.parquet"
    seeded().records_to_file(500, schema, str(small), chunk_size=33)
    table = pq.read_table(small)
    assert table.to_pylist() == seeded().records(500, schema)
    assert table.schema == seeded().records_arrow(1, schema).schema


def test_duckdb_reads_every_format(tmp_path):
    duckdb = pytest.importorskip("duckdb")
    schema = {"id": "uuid", "age": ("int", 18, 90), "score": ("float", 0, 100), "active": "boolean", "city": "city"}
    for ext in ("csv", "ndjson", "parquet"):
        seeded().records_to_file(1234, schema, str(tmp_path / f"d.{ext}"), chunk_size=500)
    con = duckdb.connect()
    want = seeded().records(1234, schema)
    for reader, ext in (("read_csv", "csv"), ("read_ndjson", "ndjson"), ("read_parquet", "parquet")):
        rel = con.sql(f"SELECT * FROM {reader}('{tmp_path / ('d.' + ext)}')")
        assert rel.columns == sorted(schema)
        types = dict(zip(rel.columns, map(str, rel.types)))
        assert types["age"] == "BIGINT" and types["score"] == "DOUBLE" and types["active"] == "BOOLEAN"
        rows = rel.fetchall()
        assert len(rows) == 1234
        assert [r[0] for r in rows] == [w["active"] for w in want]
        assert all(math.isclose(r[4], w["score"]) for r, w in zip(rows, want))


@pytest.mark.parametrize(
    ("n", "schema", "expected"),
    [
        (1000, {"name": "name", "email": "email"}, 281_024),
        (0, {"a": "uuid"}, 24),
        (5, {}, 5 * 24 + 24),
        (2, {"t": ("text", 10, 31), "c": ("choice", ["ab", "abcd"]), "n": ("nullable", "uuid", 0.5)},
         2 * (24 + (1 + 20 + 104) + (1 + 3 + 104) + (1 + 36 + 104)) + 24),
        (2**64 - 1, {"a": "name"}, 2**64 - 1),
    ],
)
def test_estimate_memory(n, schema, expected):
    assert Faker.estimate_memory(n, schema) == expected


def test_estimate_memory_refuses_custom_names():
    f = Faker()
    f.add_provider("team", ["x"])
    with pytest.raises(ValueError):
        Faker.estimate_memory(1, {"t": "team"})
