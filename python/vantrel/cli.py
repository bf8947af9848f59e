"""The `vantrel` command: any generator method from the shell, and record files from a schema file.

    vantrel METHOD [key=value ...] [-n N] [--locale L] [--seed S] [--json]
    vantrel records SCHEMA_FILE -n N -o PATH [--format F] [--chunk-size K] [--seed S] [--locale L]
    vantrel methods [--json]

Method arguments are converted by the parameter types that the package's type stub declares, so
every method the `Faker` class has can be called without a hand-kept list of them.
"""

from __future__ import annotations

import argparse
import ast
import functools
import inspect
import json
import os
import sys
from dataclasses import dataclass
from importlib import metadata
from pathlib import Path
from typing import Any, Callable, NoReturn, Sequence

# Exit codes, one per kind of failure, so scripts can tell them apart.
EXIT_OK = 0
EXIT_USAGE = 2  # what argparse uses for a malformed command line
EXIT_UNKNOWN_METHOD = 3
EXIT_BAD_ARGUMENT = 4
EXIT_BAD_SCHEMA = 5
EXIT_OUTPUT = 6
EXIT_INTERRUPTED = 130

STUB = Path(__file__).resolve().parent / "_vantrel.pyi"


class CliError(Exception):
    """A failure reported to the user as one line on stderr and a distinct exit code."""

    def __init__(self, message: str, code: int) -> None:
        super().__init__(message)
        self.code = code


def version() -> str:
    try:
        return metadata.version("vantrel")
    except metadata.PackageNotFoundError:  # running from a source tree that was never installed
        return "unknown"


# ---------------------------------------------------------------------------------------------
# The method table, read from the runtime class and the type stub


@dataclass(frozen=True)
class Param:
    name: str
    annotation: str  # the stub's annotation as written, "" when the stub has none
    default: Any  # inspect.Parameter.empty when required


@dataclass(frozen=True)
class Method:
    name: str
    params: tuple[Param, ...]
    returns: str
    summary: str

    @property
    def param_names(self) -> list[str]:
        return [p.name for p in self.params]

    def signature(self) -> str:
        parts = []
        for p in self.params:
            text = p.name + (f": {p.annotation}" if p.annotation else "")
            if p.default is not inspect.Parameter.empty:
                text += f" = {p.default!r}"
            parts.append(text)
        return f"{self.name}({', '.join(parts)})" + (f" -> {self.returns}" if self.returns else "")


@functools.cache
def _stub_annotations() -> dict[str, tuple[dict[str, str], str]]:
    """Parameter and return annotations of every Faker method in the stub, as source text."""
    try:
        tree = ast.parse(STUB.read_text(encoding="utf-8"))
    except OSError:
        return {}
    aliases: dict[str, str] = {}
    out: dict[str, tuple[dict[str, str], str]] = {}
    for node in tree.body:
        # Module-level aliases (for example one standing for the builtin float inside the class).
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            aliases[node.targets[0].id] = ast.unparse(node.value)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name) and node.value is not None:
            aliases[node.target.id] = ast.unparse(node.value)
    for node in tree.body:
        if isinstance(node, ast.ClassDef) and node.name == "Faker":
            for fn in node.body:
                if isinstance(fn, ast.FunctionDef):
                    static = any(isinstance(d, ast.Name) and d.id == "staticmethod" for d in fn.decorator_list)
                    args = (fn.args.args if static else fn.args.args[1:]) + fn.args.kwonlyargs
                    ann = {a.arg: _resolve(ast.unparse(a.annotation), aliases) if a.annotation else "" for a in args}
                    ret = _resolve(ast.unparse(fn.returns), aliases) if fn.returns else ""
                    out[fn.name] = (ann, ret)
    return out


def _resolve(text: str, aliases: dict[str, str]) -> str:
    for alias, target in aliases.items():
        if text == alias:
            return target
    return text.replace("builtins.", "")


@functools.cache
def method_table() -> dict[str, Method]:
    """Every public method of Faker with its parameters, their stub types and its summary line."""
    from vantrel import Faker

    stub = _stub_annotations()
    probe = Faker()
    table: dict[str, Method] = {}
    for name in sorted(dir(Faker)):
        if name.startswith("_"):
            continue
        attr = getattr(probe, name)
        if not callable(attr):
            continue
        try:
            sig = inspect.signature(attr)
        except (TypeError, ValueError):
            continue
        ann, ret = stub.get(name, ({}, ""))
        params = tuple(Param(p.name, ann.get(p.name, ""), p.default) for p in sig.parameters.values())
        doc = (getattr(Faker, name).__doc__ or "").strip()
        table[name] = Method(name, params, ret, doc.splitlines()[0] if doc else "")
    return table


def _plural_candidates(single: str) -> list[str]:
    words = single.split("_")
    first = words[0]
    out = [single + "s", single + "es", single + "_batch"]
    if single.endswith("y"):
        out.append(single[:-1] + "ies")
    if len(words) > 1:
        for plural in (first + "s", first + "es"):
            out.append("_".join([plural, *words[1:]]))
    return out


def batch_form(method: Method, table: dict[str, Method]) -> tuple[Method, int] | None:
    """The batch method producing many values of a single method, with the position of its `n`.

    A batch form repeats the single method's parameters with `n` added (first, or second after a
    pattern) and may add `unique`."""
    singles = method.param_names
    for cand in _plural_candidates(method.name):
        batch = table.get(cand)
        if batch is None or "n" not in batch.param_names:
            continue
        rest = [p for p in batch.param_names if p != "n"]
        if rest and rest[-1] == "unique" and "unique" not in singles:
            rest = rest[:-1]
        if rest == singles:
            return batch, batch.param_names.index("n")
    return None


# ---------------------------------------------------------------------------------------------
# Argument conversion by annotation


_TRUE = {"1", "true", "yes", "on"}
_FALSE = {"0", "false", "no", "off"}


def _split_union(annotation: str) -> list[str]:
    parts, depth, cur = [], 0, ""
    for ch in annotation:
        if ch in "[(":
            depth += 1
        elif ch in "])":
            depth -= 1
        if ch == "|" and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    parts.append(cur.strip())
    return [p for p in parts if p]


def convert(text: str, annotation: str) -> Any:
    """Turn one command-line text into the value the annotation asks for; ValueError if it can't."""
    options = _split_union(annotation) if annotation else ["Any"]
    if "None" in options and text.lower() in ("none", "null"):
        return None
    errors = []
    for option in (o for o in options if o != "None"):
        try:
            return _convert_one(text, option)
        except ValueError as exc:
            errors.append(str(exc))
    raise ValueError("; ".join(errors) if errors else f"expected {annotation}")


def _convert_one(text: str, kind: str) -> Any:
    if kind == "int":
        try:
            return int(text.replace("_", ""), 0) if text.lower().startswith(("0x", "0o", "0b")) else int(text)
        except ValueError:
            raise ValueError(f"expected an integer, got {text!r}") from None
    if kind == "float":
        try:
            return float(text)
        except ValueError:
            raise ValueError(f"expected a number, got {text!r}") from None
    if kind == "bool":
        low = text.lower()
        if low in _TRUE:
            return True
        if low in _FALSE:
            return False
        raise ValueError(f"expected true or false, got {text!r}")
    if kind == "str":
        return text
    # Containers and anything else: JSON, so lists, pairs and maps can be written on the shell.
    try:
        value = json.loads(text)
    except json.JSONDecodeError:
        if kind in ("Any", "object"):
            return text
        raise ValueError(f"expected JSON for {kind}, got {text!r}") from None
    return _tuples_where_annotated(value, kind)


def _tuples_where_annotated(value: Any, kind: str) -> Any:
    # JSON has no tuples; give tuples where the stub asks for them (weighted choices, pairs).
    if kind.startswith("tuple") and isinstance(value, list):
        return tuple(value)
    if kind.startswith("list[tuple") and isinstance(value, list):
        return [tuple(v) if isinstance(v, list) else v for v in value]
    if kind.startswith("dict") and isinstance(value, dict):
        return {k: tuple(v) if isinstance(v, list) else v for k, v in value.items()}
    return value


def bind_arguments(method: Method, assignments: Sequence[str]) -> dict[str, Any]:
    by_name = {p.name: p for p in method.params}
    kwargs: dict[str, Any] = {}
    for item in assignments:
        key, sep, raw = item.partition("=")
        if not sep:
            raise CliError(f"argument {item!r} is not of the form key=value", EXIT_BAD_ARGUMENT)
        param = by_name.get(key)
        if param is None:
            known = ", ".join(by_name) or "none"
            raise CliError(f"{method.name}() has no parameter {key!r} (parameters: {known})", EXIT_BAD_ARGUMENT)
        try:
            kwargs[key] = convert(raw, param.annotation)
        except ValueError as exc:
            raise CliError(f"bad value for {key}: {exc}", EXIT_BAD_ARGUMENT) from None
    return kwargs


# ---------------------------------------------------------------------------------------------
# Output


def _jsonable(value: Any) -> Any:
    if isinstance(value, tuple):
        return [_jsonable(v) for v in value]
    if isinstance(value, list):
        return [_jsonable(v) for v in value]
    if isinstance(value, dict):
        return {str(k): _jsonable(v) for k, v in value.items()}
    if isinstance(value, (bytes, bytearray)):
        return value.decode("utf-8", "replace")
    return value


def format_line(value: Any) -> str:
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return repr(value)
    if value is None:
        return "null"
    return json.dumps(_jsonable(value), ensure_ascii=False)


def emit(values: list[Any], as_json: bool, out: Any) -> None:
    if as_json:
        json.dump(_jsonable(values), out, ensure_ascii=False, indent=None)
        out.write("\n")
        return
    for v in values:
        out.write(format_line(v))
        out.write("\n")


# ---------------------------------------------------------------------------------------------
# Commands


def _faker(locale: str, seed: int | None, threads: int | None) -> Any:
    from vantrel import Faker

    try:
        fake = Faker(locale)
    except ValueError as exc:
        raise CliError(str(exc), EXIT_BAD_ARGUMENT) from None
    if seed is not None:
        fake.seed(seed)
    if threads is not None:
        fake.set_parallel(True, threads)
    return fake


def _common_options(parser: argparse.ArgumentParser) -> None:
    parser.add_argument("--locale", "-l", default="en_US", help="locale code (default en_US)")
    parser.add_argument("--seed", "-s", type=int, default=None, help="seed for reproducible output")


def run_method(name: str, argv: Sequence[str], out: Any) -> int:
    table = method_table()
    method = table.get(name)
    if method is None:
        close = [m for m in table if name in m or m in name][:5]
        hint = f"; similar: {', '.join(close)}" if close else "; `vantrel methods` lists them all"
        raise CliError(f"unknown method {name!r}{hint}", EXIT_UNKNOWN_METHOD)
    parser = argparse.ArgumentParser(
        prog=f"vantrel {name}",
        description=f"{method.summary}\n\nSignature: {method.signature()}",
        epilog="Arguments are given as key=value and converted by the parameter's type; "
        "lists, tuples and maps are written as JSON.",
        formatter_class=argparse.RawDescriptionHelpFormatter,
    )
    parser.add_argument("assignments", nargs="*", metavar="key=value")
    parser.add_argument("-n", type=int, default=None, help="how many values (uses the batch form when there is one)")
    parser.add_argument("--json", action="store_true", help="print one JSON array instead of one value per line")
    parser.add_argument("--threads", type=int, default=None, help="generate batches in parallel with this many chunks")
    _common_options(parser)
    args = parser.parse_args(argv)
    if args.n is not None and args.n < 0:
        raise CliError("-n must not be negative", EXIT_BAD_ARGUMENT)

    fake = _faker(args.locale, args.seed, args.threads)
    kwargs = bind_arguments(method, args.assignments)
    call: Callable[..., Any] = getattr(fake, name)
    if args.n is None:
        if [p.name for p in method.params if p.default is inspect.Parameter.empty and p.name not in kwargs] == ["n"]:
            kwargs["n"] = 1
    elif "n" in method.param_names:
        kwargs.setdefault("n", args.n)
    else:
        found = batch_form(method, table)
        if found is not None:
            call = getattr(fake, found[0].name)
            kwargs["n"] = args.n
        else:
            single, count = call, args.n
            call = lambda **kw: [single(**kw) for _ in range(count)]  # noqa: E731
    try:
        result = call(**kwargs)
    except (ValueError, TypeError, OverflowError) as exc:
        raise CliError(f"{name}: {exc}", EXIT_BAD_ARGUMENT) from None
    values = result if (args.n is not None or "n" in method.param_names) else [result]
    emit(values, args.json, out)
    return EXIT_OK


def list_methods(argv: Sequence[str], out: Any) -> int:
    parser = argparse.ArgumentParser(prog="vantrel methods", description="List every generator method.")
    parser.add_argument("--json", action="store_true", help="print the table as JSON")
    parser.add_argument("--markdown", action="store_true", help="print the method index of the documentation")
    args = parser.parse_args(argv)
    table = method_table()
    if args.markdown:
        out.write(method_index_markdown(table))
    elif args.json:
        rows = [{"name": m.name, "signature": m.signature(), "summary": m.summary} for m in table.values()]
        json.dump(rows, out, ensure_ascii=False, indent=1)
        out.write("\n")
    else:
        width = max(len(n) for n in table)
        for m in table.values():
            out.write(f"{m.name.ljust(width)}  {m.summary}\n")
    return EXIT_OK


def method_index_markdown(table: dict[str, Method]) -> str:
    lines = [
        "# Method index",
        "",
        "Every method of `vantrel.Faker`, generated from the class itself by `vantrel methods --markdown`",
        "(a test keeps this page in step with the code). Batch methods take `n` first (the pattern",
        "methods take their pattern first) and return a list.",
        "",
        "| method | summary |",
        "|---|---|",
    ]
    for m in table.values():
        summary = m.summary.replace("|", "\\|")
        lines.append(f"| `{m.signature().replace('|', '&#124;')}` | {summary} |")
    return "\n".join(lines) + "\n"


USAGE = """\
usage: vantrel METHOD [key=value ...] [-n N] [--locale L] [--seed S] [--json]
       vantrel records SCHEMA_FILE -n N -o PATH [--format F] [--chunk-size K] [--seed S] [--locale L]
       vantrel methods [--json]
       vantrel --version

Fast, reproducible fake data from the shell.

  METHOD       any method of vantrel.Faker (`vantrel methods` lists them), for example
               `vantrel name -n 3 --locale de_DE --seed 7` or `vantrel date start=2020-01-01 end=2020-12-31`
  records      stream records of a schema file (JSON or TOML) to a CSV, NDJSON, SQL or Parquet file
  methods      list the methods with their summaries

`vantrel METHOD --help` shows a method's parameters.
Exit codes: 0 success, 2 malformed command line, 3 unknown method, 4 bad argument,
5 bad schema file, 6 output not writable, 130 interrupted.
"""


def main(argv: Sequence[str] | None = None) -> int:
    args = list(sys.argv[1:] if argv is None else argv)
    out = sys.stdout
    try:
        if not args or args[0] in ("-h", "--help", "help"):
            out.write(USAGE)
            return EXIT_OK if args else EXIT_USAGE
        if args[0] in ("-V", "--version"):
            out.write(f"vantrel {version()}\n")
            return EXIT_OK
        if args[0] == "methods":
            return list_methods(args[1:], out)
        if args[0] == "records":
            from vantrel import cli_records

            return cli_records.run(args[1:], out)
        if args[0].startswith("-"):
            sys.stderr.write(f"vantrel: error: a method name must come first, got {args[0]!r}\n\n{USAGE}")
            return EXIT_USAGE
        return run_method(args[0], args[1:], out)
    except CliError as exc:
        sys.stderr.write(f"vantrel: error: {exc}\n")
        return exc.code
    except KeyboardInterrupt:
        sys.stderr.write("vantrel: interrupted\n")
        return EXIT_INTERRUPTED
    except BrokenPipeError:
        # `vantrel names -n 1000000 | head` closes the pipe early: not an error worth a traceback.
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, sys.stdout.fileno())
        return EXIT_OK


def entry() -> NoReturn:
    sys.exit(main())
