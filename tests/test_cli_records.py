"""`vantrel records` run as a user would: schema files in, record files out, read back by pyarrow
and DuckDB; errors as messages with distinct exit codes."""

import csv
import datetime as dt
import io
import json
import os
import pty
import select
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

from vantrel import Faker
from vantrel.cli_records import to_field_spec

pa = pytest.importorskip("pyarrow")
pq = pytest.importorskip("pyarrow.parquet")

TOML_SCHEMA = """\
[fields]
id = "sequence"
first = "first_name"
last = "last_name"
mail = ["derive", "email", ["first", "last"]]
age = ["int", 18, 90, ["normal", 40.0, 10.0]]
score = ["float", 0, 1]
joined = ["date", 2020-01-01, 2020-12-31]  # TOML dates are taken as ISO text
seen = ["datetime_seq", "2024-01-01", 1, 60]
plan = ["weighted_choice", [["free", 3], ["pro", 1]]]
note = ["nullable", ["unique", "uuid"], 0.5]
code = ["unique", ["int", 1, 1000000]]
team = "team"

[providers]
team = ["red", "blue"]
"""

# The same schema as JSON: the two files must give the same records.
JSON_SCHEMA = {
    "fields": {
        "id": "sequence",
        "first": "first_name",
        "last": "last_name",
        "mail": ["derive", "email", ["first", "last"]],
        "age": ["int", 18, 90, ["normal", 40.0, 10.0]],
        "score": ["float", 0, 1],
        "joined": ["date", "2020-01-01", "2020-12-31"],
        "seen": ["datetime_seq", "2024-01-01", 1, 60],
        "plan": ["weighted_choice", [["free", 3], ["pro", 1]]],
        "note": ["nullable", ["unique", "uuid"], 0.5],
        "code": ["unique", ["int", 1, 1000000]],
        "team": "team",
    },
    "providers": {"team": ["red", "blue"]},
}

# What the schema is in the Python schema language.
PY_SCHEMA = {
    "id": "sequence",
    "first": "first_name",
    "last": "last_name",
    "mail": ("derive", "email", ["first", "last"]),
    "age": ("int", 18, 90, ("normal", 40.0, 10.0)),
    "score": ("float", 0, 1),
    "joined": ("date", "2020-01-01", "2020-12-31"),
    "seen": ("datetime_seq", "2024-01-01", 1, 60),
    "plan": ("choice", [("free", 3), ("pro", 1)]),
    "note": ("nullable", ("unique", "uuid"), 0.5),
    "code": ("unique", ("int", 1, 1000000)),
    "team": "team",
}
COLUMNS = sorted(PY_SCHEMA)


def run(*args, env=None):
    env = dict(os.environ, PYTHONIOENCODING="utf-8", **(env or {}))
    return subprocess.run(
        [sys.executable, "-m", "vantrel", "records", *map(str, args)], capture_output=True, text=True, env=env, timeout=120
    )


@pytest.fixture
def schemas(tmp_path):
    toml = tmp_path / "people.toml"
    toml.write_text(TOML_SCHEMA)
    js = tmp_path / "people.json"
    js.write_text(json.dumps(JSON_SCHEMA))
    return toml, js


def python_faker(seed):
    f = Faker()
    f.seed(seed)
    f.add_provider("team", ["red", "blue"])
    return f


@pytest.mark.parametrize(
    "value, spec",
    [
        ("email", "email"),
        (["int", 1, 9], ("int", 1, 9)),
        (["int", 1, 9, "zipf"], ("int", 1, 9, "zipf")),
        (["float", 0, 1, ["exponential", 2.0]], ("float", 0, 1, ("exponential", 2.0))),
        (["choice", ["a", "b"]], ("choice", ["a", "b"])),
        (["choice", [["a", 3], ["b", 1]]], ("choice", [("a", 3), ("b", 1)])),
        (["weighted_choice", [["a", 3], ["b", 1]]], ("choice", [("a", 3), ("b", 1)])),
        (["nullable", ["unique", ["int", 1, 5]], 0.1], ("nullable", ("unique", ("int", 1, 5)), 0.1)),
        (["derive", "username", ["a", "b"]], ("derive", "username", ["a", "b"])),
        (["sequence", 100], ("sequence", 100)),
        (["date", dt.date(2020, 1, 2), dt.date(2020, 3, 4)], ("date", "2020-01-02", "2020-03-04")),
        (["datetime_seq", dt.datetime(2024, 1, 1, 8, 30), 1, 5], ("datetime_seq", "2024-01-01T08:30:00", 1, 5)),
        (["name"], ("name",)),  # left for the engine to refuse with its own message
        ({"a": 1}, {"a": 1}),
    ],
)
def test_file_values_become_the_schema_languages_tuples_and_lists(value, spec):
    got = to_field_spec(value)
    assert got == spec
    assert type(got) is type(spec)
    if isinstance(spec, tuple) and len(spec) > 1 and isinstance(spec[1], list):
        assert type(got[1]) is list and [type(o) for o in got[1]] == [type(o) for o in spec[1]]


@pytest.mark.parametrize("fmt", ["parquet", "csv", "ndjson"])
def test_written_file_is_read_back_with_the_schemas_columns_and_rows(schemas, tmp_path, fmt):
    toml, _ = schemas
    out = tmp_path / f"people.{fmt}"
    res = run(toml, "-n", 2500, "-o", out, "--seed", 11, "--chunk-size", 1000)
    assert res.returncode == 0, res.stderr
    assert res.stderr == ""  # no terminal: no bar, no summary
    expected = python_faker(11).records(2500, PY_SCHEMA)
    if fmt == "parquet":
        table = pq.read_table(out)
        assert table.column_names == COLUMNS
        assert table.num_rows == 2500
        assert table.to_pylist() == expected
    elif fmt == "csv":
        assert out.read_text() == python_faker(11).records_csv(2500, PY_SCHEMA)
    else:
        lines = out.read_text().splitlines()
        assert [json.loads(line) for line in lines] == expected


def test_duckdb_reads_the_parquet_and_csv_files(schemas, tmp_path):
    duckdb = pytest.importorskip("duckdb")
    toml, _ = schemas
    for fmt in ("parquet", "csv"):
        out = tmp_path / f"t.{fmt}"
        assert run(toml, "-n", 3000, "-o", out, "--seed", 2).returncode == 0
        con = duckdb.connect()
        rel = con.sql(f"select * from '{out}'")
        assert rel.columns == COLUMNS
        count, ids, codes = con.sql(f"select count(*), count(distinct id), count(distinct code) from '{out}'").fetchall()[0]
        assert count == ids == codes == 3000  # the sequence and the unique field hold across chunks


def test_json_and_toml_schema_files_give_the_same_records(schemas, tmp_path):
    toml, js = schemas
    a, b = tmp_path / "a.ndjson", tmp_path / "b.ndjson"
    assert run(toml, "-n", 500, "-o", a, "--seed", 5, "--locale", "de_DE").returncode == 0
    assert run(js, "-n", 500, "-o", b, "--seed", 5, "--locale", "de_DE").returncode == 0
    assert a.read_bytes() == b.read_bytes()
    assert a.read_text().count("\n") == 500


def test_flat_schema_file_without_sections(tmp_path):
    schema = tmp_path / "s.json"
    schema.write_text('{"n": ["int", 1, 3], "c": ["choice", ["x", "y"]]}')
    out = tmp_path / "o.csv"
    assert run(schema, "-n", 50, "-o", out, "--seed", 1).returncode == 0
    f = Faker()
    f.seed(1)
    assert out.read_text() == f.records_csv(50, {"n": ("int", 1, 3), "c": ("choice", ["x", "y"])})


def test_sql_table_defaults_to_the_file_name_and_can_be_given(schemas, tmp_path):
    toml, _ = schemas
    out = tmp_path / "people.sql"
    assert run(toml, "-n", 3, "-o", out, "--seed", 1).returncode == 0
    assert out.read_text() == python_faker(1).records_sql(3, PY_SCHEMA, "people")
    assert run(toml, "-n", 3, "-o", out, "--seed", 1, "--table", "crm.users", "--format", "SQL").returncode == 0
    assert out.read_text() == python_faker(1).records_sql(3, PY_SCHEMA, "crm.users")


def test_preview_prints_the_first_rows_of_the_file_as_aligned_text(schemas, tmp_path):
    toml, _ = schemas
    out = tmp_path / "p.parquet"
    assert run(toml, "-n", 100, "-o", out, "--seed", 9).returncode == 0
    res = run(toml, "--preview", 4, "--seed", 9)
    assert res.returncode == 0, res.stderr
    lines = res.stdout.splitlines()
    assert lines[0].split() == COLUMNS
    assert set(lines[1].replace(" ", "")) == {"-"}
    assert len(lines) == 2 + 4
    # Columns start where the header's names start.
    starts = [lines[0].index(c) for c in COLUMNS]
    first = pq.read_table(out).to_pylist()[:4]
    for line, row in zip(lines[2:], first):
        for i, c in enumerate(COLUMNS):
            end = starts[i + 1] if i + 1 < len(COLUMNS) else None
            cell = line[starts[i] : end].strip()
            value = row[c]
            text = "null" if value is None else str(value)
            assert cell == text, (c, cell, text)
    # Nothing is written and -n caps the preview.
    assert len(run(toml, "--preview", 4, "-n", 2, "--seed", 9).stdout.splitlines()) == 4


def test_preview_cuts_long_cells_and_escapes_line_breaks(tmp_path):
    schema = tmp_path / "s.json"
    schema.write_text('{"digest": "sha256", "lines": ["choice", ["one\\ntwo"]]}')
    res = run(schema, "--preview", 3, "--seed", 1)
    assert res.returncode == 0, res.stderr
    f = Faker()
    f.seed(1)
    rows = f.records(3, {"digest": "sha256", "lines": ("choice", ["one\ntwo"])})
    lines = res.stdout.splitlines()
    assert len(lines) == 5
    for line, row in zip(lines[2:], rows):
        assert line.split() == [row["digest"][:39] + "…", "one\\ntwo"]


def _bad_cases():
    return [
        # (file name, content, extra args, exit code, message on stderr)
        ("s.toml", 'a = "name"\nb = = 1\nc = "email"\n', [], 5, "s.toml:2:5: invalid TOML"),
        ("s.json", '{\n "a": "name",\n "b": [1,\n}', [], 5, "s.json:4:1: invalid JSON"),
        ("s.json", '{"a": "name", "a": "email"}', [], 5, "field 'a' is defined twice"),
        ("s.json", '["name"]', [], 5, "mapping of field names"),
        ("s.json", "{}", [], 5, "defines no fields"),
        ("s.yaml", "a: name", [], 5, "name it .json or .toml"),
        ("s.json", '{"a": "name", "b": "Nmae"}', [], 5, "field 'b': Schema error: Unknown type: Nmae"),
        ("s.json", '{"a": ["int", 1.5, 3]}', [], 5, "field 'a': "),
        ("s.json", '{"a": ["text", 10, 5]}', [], 5, "field 'a': Invalid text range: min_chars (10) > max_chars (5)"),
        ("s.json", '{"a": ["int", 9, 1]}', [], 5, "Field 'a': Invalid int range: 9 > 1"),
        ("s.json", '{"a": ["choice", [["x", 1], "y"]]}', [], 5, "field 'a': choice options must be a list"),
        ("s.json", '{"m": ["derive", "email", ["nope"]]}', [], 5, "derive source 'nope' not found"),
        ("s.json", '{"a": "team"}', [], 5, "field 'a': Schema error: Unknown type: team"),
        ("s.json", '{"fields": {"a": "team"}, "providers": {"team": []}}', [], 5, "provider 'team'"),
        ("s.json", '{"fields": {"a": "name"}, "extra": 1}', [], 5, "unknown section 'extra'"),
        ("s.json", '{"a": ["unique", ["int", 1, 3]]}', ["-n", "10"], 5, "exhausted unique values"),
        ("s.json", '{"a": "name"}', ["--locale", "xx_XX"], 4, "xx_XX"),
        ("s.json", '{"a": "name"}', ["-n", "-1"], 4, "-n must not be negative"),
        ("s.json", '{"a": "name"}', ["--chunk-size", "0"], 4, "chunk_size must be greater than 0"),
        ("s.json", '{"a": "name"}', ["--chunk-size", "10000001"], 4, "batch size 10000001 exceeds"),
        ("s.json", '{"a": "name"}', ["--format", "xml"], 4, "unsupported format 'xml'"),
        ("s.json", '{"a": "name"}', ["-o", "{tmp}/out.json"], 4, "use .ndjson instead"),
        ("s.json", '{"a": "name"}', ["-o", "{tmp}/missing/dir/out.csv"], 6, "cannot write"),
        ("s.json", '{"a": "name"}', ["-o", "{tmp}", "--format", "csv"], 6, "cannot write"),
        ("s.json", '{"a": "name"}', ["-o", "{tmp}/x.csv", "--preview", "-2"], 4, "--preview must not be negative"),
        ("s.json", '{"a": "name"}', ["-o", None], 4, "-n N and -o PATH required"),
        ("s.json", '{"a": "name"}', ["-n", "ten"], 2, "invalid int value"),
    ]


@pytest.mark.parametrize("name, content, extra, code, message", _bad_cases())
def test_bad_invocations_get_a_message_and_a_distinct_exit_code(tmp_path, name, content, extra, code, message):
    schema = tmp_path / name
    schema.write_text(content)
    args = [schema]
    if "-o" not in extra:
        args += ["-o", tmp_path / "out.csv"]
    if "-n" not in extra:
        args += ["-n", "5"]
    args += [a.replace("{tmp}", str(tmp_path)) for a in extra if a is not None]
    if None in extra:
        args = [schema]
    res = run(*args)
    assert res.returncode == code, (res.stdout, res.stderr)
    assert message in res.stderr, res.stderr
    assert "Traceback" not in res.stderr
    if code != 0:
        assert not (tmp_path / "out.csv").exists()  # nothing, or no half-written file, is left


def test_missing_schema_file_and_unreadable_output_directory(tmp_path):
    res = run(tmp_path / "nope.toml", "-n", 1, "-o", tmp_path / "o.csv")
    assert (res.returncode, "schema file not found" in res.stderr) == (5, True)
    if os.geteuid() == 0:
        return  # root writes anywhere
    locked = tmp_path / "locked"
    locked.mkdir(mode=0o500)
    schema = tmp_path / "s.json"
    schema.write_text('{"a": "name"}')
    res = run(schema, "-n", 1, "-o", locked / "o.csv")
    assert res.returncode == 6 and "Permission denied" in res.stderr


def test_a_config_error_leaves_an_existing_file_alone(tmp_path):
    schema = tmp_path / "s.json"
    schema.write_text('{"a": "name"}')
    out = tmp_path / "keep.csv"
    out.write_text("precious\n")
    res = run(schema, "-n", 5, "-o", out, "--chunk-size", "0")
    assert res.returncode == 4
    assert out.read_text() == "precious\n"


def test_help():
    res = run("--help")
    assert res.returncode == 0
    assert "--preview" in res.stdout and "SCHEMA_FILE" in res.stdout


def _run_in_pty(args, tmp_path, block_rich=False):
    """Run the command with stderr on a pseudo-terminal; return (exit code, what the terminal got)."""
    code = "import sys\n"
    if block_rich:
        code += "sys.modules['rich'] = None\n"
    code += "from vantrel.cli import main\nsys.exit(main(sys.argv[1:]))\n"
    master, slave = pty.openpty()
    env = dict(os.environ, TERM="xterm", COLUMNS="120")
    env.pop("NO_COLOR", None)
    proc = subprocess.Popen(
        [sys.executable, "-c", code, "records", *map(str, args)],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=slave, env=env,
    )
    os.close(slave)
    chunks = []
    while True:
        ready, _, _ = select.select([master], [], [], 60)
        if not ready:
            break
        try:
            data = os.read(master, 65536)
        except OSError:  # the child closed the terminal
            break
        if not data:
            break
        chunks.append(data)
    os.close(master)
    return proc.wait(timeout=60), b"".join(chunks).decode("utf-8", "replace")


def test_progress_bar_on_a_terminal_only(schemas, tmp_path):
    pytest.importorskip("rich")
    toml, _ = schemas
    out = tmp_path / "big.parquet"
    code, shown = _run_in_pty([toml, "-n", 20000, "-o", out, "--chunk-size", 5000], tmp_path)
    assert code == 0
    assert "20000/20000" in shown and "rows/s" in shown and "ETA" in shown
    assert "wrote 20,000 records" in shown
    # The same run without rich, or with --no-progress, writes the same file silently.
    for block, extra in ((True, []), (False, ["--no-progress"])):
        code, shown = _run_in_pty([toml, "-n", 20000, "-o", out, "--chunk-size", 5000, *extra], tmp_path, block)
        assert code == 0 and shown == ""
        assert pq.read_metadata(out).num_rows == 20000


GUIDE = Path(__file__).resolve().parent.parent / "docs" / "guide.md"


def _guide_blocks(lang, after):
    text = GUIDE.read_text(encoding="utf-8")
    text = text[text.index(after) :]
    blocks, pos = [], 0
    while (start := text.find(f"```{lang}\n", pos)) != -1:
        end = text.index("```", start + len(lang) + 4)
        blocks.append(text[start + len(lang) + 4 : end])
        pos = end + 3
    return blocks


def test_the_guides_schema_example_runs():
    code = _guide_blocks("python", "## Records: whole tables from a schema")[0]
    scope = {"Faker": Faker}
    exec(code, scope)
    rows = scope["rows"]
    assert len(rows) == 1000 and list(rows[0]) == sorted(scope["schema"])
    assert len({r["account"] for r in rows}) == 1000


def test_the_guides_toml_and_json_files_with_providers_give_the_same_records(tmp_path):
    toml = _guide_blocks("toml", "## Record files from the command line")[0]
    js = _guide_blocks("json", "## Record files from the command line")[0]
    (tmp_path / "s.toml").write_text(toml)
    (tmp_path / "s.json").write_text(js)
    outs = []
    for name in ("s.toml", "s.json"):
        res = run(tmp_path / name, "-n", 200, "-o", tmp_path / f"{name}.csv", "--seed", 3)
        assert res.returncode == 0, res.stderr
        outs.append((tmp_path / f"{name}.csv").read_text())
    assert outs[0] == outs[1]
    rows = list(csv.DictReader(io.StringIO(outs[0])))
    assert {r["team"] for r in rows} == {"platform", "data", "growth"}
    assert {r["tier"] for r in rows} <= {"bronze", "silver", "gold", ""}
