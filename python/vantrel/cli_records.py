"""`vantrel records`: stream the records of a schema file to a CSV, NDJSON, SQL or Parquet file.

    vantrel records SCHEMA_FILE -n N -o PATH [--format F] [--chunk-size K] [--table T]
                    [--seed S] [--locale L] [--preview K] [--no-progress]

The schema file is JSON or TOML (told apart by its extension). It maps field names to a type name
or to a parameterised form written as an array with the tag first:

    name = "name"
    age = ["int", 18, 90]
    email = ["nullable", "email", 0.2]
    plan = ["weighted_choice", [["free", 3], ["pro", 1]]]

The arrays are turned into the tuples (and the lists of options into lists of pairs) that
`Faker.records` takes. A file may also hold two tables, `fields` (the mapping above) and
`providers` (custom providers: a name and its options, or its (option, weight) pairs).
"""

from __future__ import annotations

import argparse
import datetime
import json
import os
import re
import sys
import time
import tomllib
from pathlib import Path
from typing import Any, Callable, Sequence

from vantrel.cli import (
    EXIT_BAD_ARGUMENT,
    EXIT_BAD_SCHEMA,
    EXIT_OK,
    EXIT_OUTPUT,
    CliError,
    format_line,
)

# Records per call of the engine when writing. Small enough for a progress bar that moves and a
# bounded memory, large enough that the per-chunk cost is negligible; a multiple of 1000 so that
# SQL files hold the same statements as `records_sql` would give.
DEFAULT_CHUNK_SIZE = 50_000

# Preview cells longer than this are cut (with an ellipsis) so that a row stays on one line.
PREVIEW_CELL_WIDTH = 40

SCHEMA_SUFFIXES = (".json", ".toml")


# ---------------------------------------------------------------------------------------------
# Reading the schema file


def _reject_duplicates(pairs: list[tuple[str, Any]]) -> dict[str, Any]:
    out: dict[str, Any] = {}
    for key, value in pairs:
        if key in out:
            raise CliError(f"field {key!r} is defined twice", EXIT_BAD_SCHEMA)
        out[key] = value
    return out


def _toml_position(exc: Exception) -> tuple[int | None, int | None, str]:
    """Line, column and message of a TOML error: attributes on newer interpreters, and parsed from
    the text "message (at line L, column C)" that older ones give."""
    line, col = getattr(exc, "lineno", None), getattr(exc, "colno", None)
    msg = getattr(exc, "msg", None)
    if line is not None and msg is not None:
        return line, col, msg
    text = str(exc)
    found = re.fullmatch(r"(.*) \(at line (\d+), column (\d+)\)", text, re.DOTALL)
    if found:
        return int(found.group(2)), int(found.group(3)), found.group(1)
    return None, None, re.sub(r" \(at end of document\)$", "", text)


def load_schema_file(path: str) -> tuple[dict[str, Any], dict[str, Any]]:
    """The raw field and provider tables of a schema file, as JSON or TOML gave them."""
    suffix = Path(path).suffix.lower()
    if suffix not in SCHEMA_SUFFIXES:
        raise CliError(
            f"{path}: cannot tell the schema file's format from {suffix or 'no extension'!r}; "
            "name it .json or .toml",
            EXIT_BAD_SCHEMA,
        )
    try:
        text = Path(path).read_text(encoding="utf-8")
    except FileNotFoundError:
        raise CliError(f"{path}: schema file not found", EXIT_BAD_SCHEMA) from None
    except UnicodeDecodeError as exc:
        raise CliError(f"{path}: schema file is not UTF-8 text ({exc.reason} at byte {exc.start})", EXIT_BAD_SCHEMA) from None
    except OSError as exc:
        raise CliError(f"{path}: cannot read the schema file: {exc.strerror or exc}", EXIT_BAD_SCHEMA) from None
    if suffix == ".json":
        try:
            data = json.loads(text, object_pairs_hook=_reject_duplicates)
        except json.JSONDecodeError as exc:
            raise CliError(f"{path}:{exc.lineno}:{exc.colno}: invalid JSON: {exc.msg}", EXIT_BAD_SCHEMA) from None
        except CliError as exc:
            raise CliError(f"{path}: {exc}", EXIT_BAD_SCHEMA) from None
    else:
        try:
            data = tomllib.loads(text)
        except tomllib.TOMLDecodeError as exc:
            line, col, msg = _toml_position(exc)
            where = f"{line}:{col}:" if line is not None else ""
            raise CliError(f"{path}:{where} invalid TOML: {msg}", EXIT_BAD_SCHEMA) from None
    if not isinstance(data, dict):
        raise CliError(f"{path}: the schema must be a mapping of field names to types, not {_kind(data)}", EXIT_BAD_SCHEMA)

    # The two-table layout: a field's type is never a table, so a `fields` table cannot be a field.
    if isinstance(data.get("fields"), dict):
        extra = sorted(k for k in data if k not in ("fields", "providers"))
        if extra:
            raise CliError(
                f"{path}: unknown section {extra[0]!r} beside 'fields' (expected 'fields' and 'providers')",
                EXIT_BAD_SCHEMA,
            )
        fields, providers = data["fields"], data.get("providers", {})
        if not isinstance(providers, dict):
            raise CliError(f"{path}: 'providers' must map provider names to options, not {_kind(providers)}", EXIT_BAD_SCHEMA)
    else:
        fields, providers = data, {}
    if not fields:
        raise CliError(f"{path}: the schema defines no fields", EXIT_BAD_SCHEMA)
    return fields, providers


def _kind(value: Any) -> str:
    return {list: "an array", str: "a string", bool: "a boolean", int: "a number", float: "a number"}.get(
        type(value), type(value).__name__
    )


# ---------------------------------------------------------------------------------------------
# From file values to the schema language


def to_field_spec(value: Any) -> Any:
    """One field of a schema file as `Faker.records` takes it.

    Arrays become tuples with the tag first (TOML dates and date-times become ISO text); where the schema language wants a list (the options
    of a choice, the sources of a derivation) the list stays, and (option, weight) pairs inside it
    become tuples. "weighted_choice" is the choice form with pairs under a name of its own.
    Anything else is passed on unchanged so that the engine's own message reports it."""
    if not isinstance(value, list):
        return value
    value = [_iso(v) for v in value]
    if not value or not isinstance(value[0], str):
        return tuple(value)
    tag, rest = value[0], value[1:]
    if tag in ("int", "float") and len(rest) == 3 and isinstance(rest[2], list):
        return (tag, rest[0], rest[1], tuple(rest[2]))  # a distribution with parameters
    if tag in ("choice", "weighted_choice") and len(rest) == 1 and isinstance(rest[0], list):
        options = [tuple(o) if isinstance(o, list) else o for o in rest[0]]
        return ("choice", options)
    if tag == "weighted_choice":
        return ("choice", *rest)
    if tag in ("nullable", "unique") and rest:
        return (tag, to_field_spec(rest[0]), *rest[1:])
    return (tag, *rest)


def _iso(value: Any) -> Any:
    # TOML has dates and date-times of its own (written without quotes); the schema takes text.
    if isinstance(value, datetime.datetime):
        return value.isoformat(timespec="seconds") if value.tzinfo is None else value.isoformat()
    if isinstance(value, (datetime.date, datetime.time)):
        return value.isoformat()
    return value


def to_schema(fields: dict[str, Any]) -> dict[str, Any]:
    return {name: to_field_spec(value) for name, value in fields.items()}


def register_providers(fake: Any, providers: dict[str, Any]) -> None:
    for name, options in providers.items():
        if not isinstance(options, list) or not options:
            raise CliError(f"provider {name!r}: expected a non-empty array of options", EXIT_BAD_SCHEMA)
        try:
            if all(isinstance(o, list) for o in options):
                fake.add_weighted_provider(name, [tuple(o) for o in options])
            else:
                fake.add_provider(name, options)
        except (ValueError, TypeError, OverflowError) as exc:
            raise CliError(f"provider {name!r}: {exc}", EXIT_BAD_SCHEMA) from None


def check_schema(fake: Any, schema: dict[str, Any]) -> None:
    """Parse and validate the schema as the engine will, naming the field at fault."""
    try:
        fake.records(0, schema)
    except (ValueError, TypeError, OverflowError) as exc:
        raise CliError(_name_the_field(fake, schema, exc), EXIT_BAD_SCHEMA) from None


def _name_the_field(fake: Any, schema: dict[str, Any], exc: Exception) -> str:
    message = str(exc)
    if any(f"Field '{name}'" in message for name in schema):
        return message
    # Reading stops at the first field it cannot parse, in the file's order: the first field that
    # fails the same way on its own is that field.
    for name, spec in schema.items():
        try:
            fake.records(0, {name: spec})
        except Exception as alone:  # noqa: BLE001 - compared, never swallowed silently
            if type(alone) is type(exc) and str(alone) == message:
                return f"field {name!r}: {message}"
    return message


# ---------------------------------------------------------------------------------------------
# Progress on stderr


def progress_reporter(label: str, total: int, enabled: bool) -> tuple[Callable[[int, int], None] | None, Callable[[], None]]:
    """An on_progress callback drawing a bar on stderr, and the function that closes it.

    No bar (None) when disabled, when stderr is not a terminal or when rich is not installed."""
    if not enabled or total == 0 or not sys.stderr.isatty():
        return None, lambda: None
    try:
        from rich.console import Console
        from rich.progress import (
            BarColumn,
            MofNCompleteColumn,
            Progress,
            ProgressColumn,
            TextColumn,
            TimeRemainingColumn,
        )
        from rich.text import Text
    except ImportError:
        return None, lambda: None

    class RateColumn(ProgressColumn):
        def render(self, task: Any) -> Text:
            speed = task.finished_speed or task.speed
            return Text(f"{speed:,.0f} rows/s" if speed else "- rows/s", style="progress.data.speed")

    progress = Progress(
        TextColumn("{task.description}"),
        BarColumn(),
        MofNCompleteColumn(),
        TextColumn("rows"),
        RateColumn(),
        TextColumn("ETA"),
        TimeRemainingColumn(),
        console=Console(file=sys.stderr),
        transient=False,
    )
    task = progress.add_task(label, total=total)
    progress.start()

    def update(written: int, n: int) -> None:
        progress.update(task, completed=written)

    return update, progress.stop


# ---------------------------------------------------------------------------------------------
# Preview


def _cell(value: Any) -> str:
    text = format_line(value).replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t")
    if len(text) > PREVIEW_CELL_WIDTH:
        text = text[: PREVIEW_CELL_WIDTH - 1] + "…"
    return text


def preview_table(rows: list[dict[str, Any]], columns: list[str]) -> str:
    """The rows as plain text: a header, a rule, then one line per row, columns left-aligned."""
    cells = [[_cell(row[c]) for c in columns] for row in rows]
    widths = [max([len(c)] + [len(r[i]) for r in cells]) for i, c in enumerate(columns)]
    lines = ["  ".join(c.ljust(w) for c, w in zip(columns, widths)).rstrip()]
    lines.append("  ".join("-" * w for w in widths))
    lines.extend("  ".join(v.ljust(w) for v, w in zip(r, widths)).rstrip() for r in cells)
    return "\n".join(lines) + "\n"


def print_preview(rows: list[dict[str, Any]], columns: list[str], out: Any) -> None:
    if out.isatty() if hasattr(out, "isatty") else False:
        try:
            from rich.console import Console
            from rich.table import Table
        except ImportError:
            pass
        else:
            table = Table(*columns, show_lines=False)
            for row in rows:
                table.add_row(*(_cell(row[c]) for c in columns))
            Console(file=out).print(table)
            return
    out.write(preview_table(rows, columns))


# ---------------------------------------------------------------------------------------------
# The command


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(
        prog="vantrel records",
        description="Stream records of a schema file to a CSV, NDJSON, SQL or Parquet file, "
        "or preview the first rows.",
        epilog="The schema file (.json or .toml) maps field names to a type name or to an array with the "
        'tag first, for example age = ["int", 18, 90]; see the user guide for every form. '
        "Exit codes: 0 success, 2 malformed command line, 4 bad argument, 5 bad schema file, "
        "6 output not writable, 130 interrupted.",
    )
    parser.add_argument("schema_file", metavar="SCHEMA_FILE", help="schema file, .json or .toml")
    parser.add_argument("-n", type=int, default=None, help="number of records to write")
    parser.add_argument("-o", "--output", metavar="PATH", default=None, help="file to create (truncated if it exists)")
    parser.add_argument(
        "--format", "-f", default=None, help="csv, ndjson (or jsonl), sql or parquet (default: from the extension of PATH)"
    )
    parser.add_argument(
        "--chunk-size", type=int, default=DEFAULT_CHUNK_SIZE, metavar="K",
        help=f"records generated and written per step (default {DEFAULT_CHUNK_SIZE:,}); does not change the records",
    )
    parser.add_argument("--table", default=None, help="table name of SQL output (default: the file name without extension)")
    parser.add_argument("--seed", "-s", type=int, default=None, help="seed for reproducible output")
    parser.add_argument("--locale", "-l", default="en_US", help="locale code (default en_US)")
    parser.add_argument(
        "--preview", type=int, default=None, metavar="K", help="print the first K records as a table instead of writing"
    )
    parser.add_argument("--no-progress", action="store_true", help="no progress bar on stderr")
    return parser


def _make_faker(locale: str, seed: int | None) -> Any:
    from vantrel import Faker

    try:
        fake = Faker(locale)
    except ValueError as exc:
        raise CliError(str(exc), EXIT_BAD_ARGUMENT) from None
    if seed is not None:
        try:
            fake.seed(seed)
        except (ValueError, OverflowError) as exc:
            raise CliError(f"bad seed {seed}: {exc}", EXIT_BAD_ARGUMENT) from None
    return fake


def run(argv: Sequence[str], out: Any) -> int:
    args = _parser().parse_args(list(argv))
    if args.preview is None:
        if args.n is None or args.output is None:
            missing = " and ".join(x for x, v in (("-n N", args.n), ("-o PATH", args.output)) if v is None)
            raise CliError(f"records: {missing} required (or --preview K to print rows instead)", EXIT_BAD_ARGUMENT)
    elif args.preview < 0:
        raise CliError("--preview must not be negative", EXIT_BAD_ARGUMENT)
    if args.n is not None and args.n < 0:
        raise CliError("-n must not be negative", EXIT_BAD_ARGUMENT)

    fields, providers = load_schema_file(args.schema_file)
    schema = to_schema(fields)
    fake = _make_faker(args.locale, args.seed)
    register_providers(fake, providers)
    check_schema(fake, schema)

    if args.preview is not None:
        count = args.preview if args.n is None else min(args.preview, args.n)
        try:
            rows = fake.records(count, schema)
        except (ValueError, OverflowError) as exc:
            raise CliError(f"records: {exc}", EXIT_BAD_ARGUMENT if "batch size" in str(exc) else EXIT_BAD_SCHEMA) from None
        columns = sorted(schema, key=lambda k: k.encode("utf-8"))  # the engine's column order
        print_preview(rows, columns, out)
        return EXIT_OK
    return _write(fake, schema, args)


def _write(fake: Any, schema: dict[str, Any], args: argparse.Namespace) -> int:
    path: str = args.output
    table = args.table if args.table is not None else Path(path).stem
    before = _identity(path)
    on_progress, close_bar = progress_reporter(Path(path).name, args.n, not args.no_progress)
    started = time.perf_counter()
    try:
        try:
            written = fake.records_to_file(
                args.n, schema, path, format=args.format, chunk_size=args.chunk_size, table=table,
                on_progress=on_progress,
            )
        finally:
            close_bar()
    except OSError as exc:
        _remove_partial(path, before)
        raise CliError(f"cannot write {path}: {exc}", EXIT_OUTPUT) from None
    except OverflowError as exc:
        raise CliError(f"records: {exc}", EXIT_BAD_ARGUMENT) from None
    except ValueError as exc:
        message = str(exc)
        if message.startswith(("configuration error: ", "batch size ")):
            raise CliError(f"records: {message}", EXIT_BAD_ARGUMENT) from None
        _remove_partial(path, before)
        if message.startswith("format error: "):
            raise CliError(f"cannot write {path}: {message}", EXIT_OUTPUT) from None
        raise CliError(f"records: {message}", EXIT_BAD_SCHEMA) from None
    except BaseException:  # interrupted: no half-written file is left behind
        _remove_partial(path, before)
        raise
    if on_progress is not None:
        elapsed = time.perf_counter() - started
        size = os.path.getsize(path)
        sys.stderr.write(f"wrote {written:,} records to {path} ({size / 1e6:,.1f} MB) in {elapsed:.1f} s\n")
    return EXIT_OK


def _identity(path: str) -> tuple[int, int, int] | None:
    try:
        st = os.stat(path)
    except OSError:
        return None
    return (st.st_ino, st.st_size, st.st_mtime_ns)


def _remove_partial(path: str, before: tuple[int, int, int] | None) -> None:
    """Remove what a failed run left at `path`: a partial file is worse than none.

    Only a file this run created or truncated goes; when the run failed before touching the path
    (a file that was there is unchanged), it is left alone."""
    if not os.path.isfile(path) or _identity(path) == before:
        return
    try:
        os.remove(path)
    except OSError:
        pass
