"""The `vantrel` command run as a user would: a subprocess, its exit code, stdout and stderr."""

import json
import os
import subprocess
import sys
from pathlib import Path

import pytest

from vantrel import Faker
from vantrel.cli import method_index_markdown, method_table

DOCS = Path(__file__).resolve().parent.parent / "docs" / "methods.md"


def run(*args, stdin=None):
    env = dict(os.environ, PYTHONIOENCODING="utf-8")
    return subprocess.run(
        [sys.executable, "-m", "vantrel", *args], capture_output=True, text=True, env=env, input=stdin, timeout=120
    )


def seeded(seed, locale="en_US"):
    f = Faker(locale)
    f.seed(seed)
    return f


@pytest.mark.parametrize(
    "args, expected",
    [
        (["name", "-n", "3", "--seed", "7", "--locale", "de_DE"], lambda: seeded(7, "de_DE").names(3)),
        (["names", "n=2", "--seed", "7"], lambda: seeded(7).names(2)),
        (["date", "start=2020-01-01", "end=2020-01-31", "--seed", "3"], lambda: [seeded(3).date("2020-01-01", "2020-01-31")]),
        (["integer", "min=-5", "max=5", "-n", "4", "--seed", "1"], lambda: [str(v) for v in seeded(1).integers(4, -5, 5)]),
        (["bothify", "pattern=##-??", "-n", "2", "-s", "9"], lambda: seeded(9).bothify_batch("##-??", 2)),
        (["date_of_birth", "-n", "2", "min_age=3", "--seed", "4"], lambda: seeded(4).dates_of_birth(2, min_age=3)),
        (["boolean", "probability=1", "--seed", "1"], lambda: ["true"]),
    ],
)
def test_method_output_matches_the_library(args, expected):
    res = run(*args)
    assert res.returncode == 0, res.stderr
    assert res.stdout.splitlines() == [str(v) for v in expected()]


def test_json_output_is_one_array_of_the_values():
    res = run("profile", "-n", "2", "--seed", "5", "--json")
    assert res.returncode == 0, res.stderr
    assert json.loads(res.stdout) == seeded(5).profiles(2)


@pytest.mark.parametrize(
    "args, code, message",
    [
        (["no_such_method"], 3, "unknown method 'no_such_method'"),
        (["integer", "min=abc"], 4, "bad value for min: expected an integer"),
        (["integer", "minimum=1"], 4, "has no parameter 'minimum'"),
        (["integer", "5"], 4, "not of the form key=value"),
        (["integer", "min=9", "max=1"], 4, "integer: "),
        (["name", "--locale", "xx_XX"], 4, "unsupported locale 'xx_XX'"),
        (["name", "-n", "-1"], 4, "-n must not be negative"),
        (["name", "-n", "ten"], 2, "invalid int value"),
        (["--seed", "1"], 2, "a method name must come first"),
    ],
)
def test_bad_input_gets_a_message_and_a_distinct_exit_code(args, code, message):
    res = run(*args)
    assert res.returncode == code, (res.stdout, res.stderr)
    assert message in res.stderr
    assert "Traceback" not in res.stderr


@pytest.mark.parametrize("args", [["--help"], ["name", "--help"], ["methods", "--help"]])
def test_help_for_every_command(args):
    res = run(*args)
    assert res.returncode == 0
    assert "usage:" in res.stdout


def test_version_is_the_package_version():
    from importlib.metadata import version

    res = run("--version")
    assert res.returncode == 0
    assert res.stdout.strip() == f"vantrel {version('vantrel')}"


def test_console_script_is_installed():
    script = Path(sys.executable).parent / "vantrel"
    if not script.exists():
        pytest.skip("the package is not installed into this interpreter's environment")
    res = subprocess.run([str(script), "uuid", "-n", "2"], capture_output=True, text=True, timeout=60)
    assert res.returncode == 0 and len(res.stdout.splitlines()) == 2


def test_a_closed_pipe_is_not_an_error():
    proc = subprocess.Popen([sys.executable, "-m", "vantrel", "uuid", "-n", "300000"], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    proc.stdout.readline()
    proc.stdout.close()
    assert proc.wait(timeout=120) == 0
    assert b"Traceback" not in proc.stderr.read()


def test_every_method_has_a_typed_signature_for_the_command_line():
    # Arguments are converted by the stub's annotations: a method without them could not be called.
    for m in method_table().values():
        for p in m.params:
            assert p.annotation, f"{m.name}({p.name}) has no annotation in the stub"


def test_method_index_lists_every_method():
    assert DOCS.read_text(encoding="utf-8") == method_index_markdown(method_table()), (
        "docs/methods.md is out of date: regenerate it with `python -m vantrel methods --markdown > docs/methods.md`"
    )
