"""The pytest plugin: per-test seeds that replay, the locale marker, the seed in failure reports."""

import json
from importlib.metadata import entry_points

import pytest

pytest_plugins = ["pytester"]

MODULE = """
import json, os, pytest

def save(request, values):
    with open(os.path.join(os.environ["VANTREL_SAMPLE_OUT"], request.node.name + ".json"), "w") as f:
        json.dump(values, f)

def test_values(vantrel, request):
    save(request, vantrel.names(5))

def test_other(vantrel, request):
    save(request, vantrel.names(5))

@pytest.mark.vantrel_locale("ja_JP")
def test_locale(vantrel):
    assert all(ord(ch) > 0x3000 for ch in vantrel.last_name())

def test_fails(vantrel):
    assert vantrel.integer(0, 10) > 100
"""


def plugin_args():
    # Installed, the plugin loads through its entry point; from a source tree it is named here.
    installed = any(ep.name == "vantrel" for ep in entry_points(group="pytest11"))
    return [] if installed else ["-p", "vantrel.pytest_plugin"]


@pytest.fixture
def project(pytester, monkeypatch, tmp_path):
    pytester.makepyfile(test_sample=MODULE)
    out = tmp_path / "values"
    out.mkdir()
    monkeypatch.setenv("VANTREL_SAMPLE_OUT", str(out))
    pytester.out = out
    return pytester


def run_sample(pytester, *args):
    for p in pytester.out.glob("*.json"):
        p.unlink()
    result = pytester.runpytest_subprocess(*plugin_args(), *args)
    values = {p.stem: json.loads(p.read_text()) for p in pytester.out.glob("*.json")}
    return result, values


def test_each_test_gets_its_own_seed_and_replays_it(project):
    first, values = run_sample(project)
    first.assert_outcomes(passed=3, failed=1)
    again, values_again = run_sample(project)
    assert values == values_again
    assert values["test_values"] != values["test_other"]


def test_failure_report_names_the_seed_that_replays_it(project):
    from vantrel.pytest_plugin import node_seed

    result, _ = run_sample(project)
    seed = node_seed("test_sample.py::test_fails")
    result.stdout.fnmatch_lines([f"*seed {seed}: replay with --vantrel-seed={seed}*"])


def test_seed_option_fixes_every_test(project):
    from vantrel import Faker

    result, values = run_sample(project, "--vantrel-seed", "42")
    result.assert_outcomes(passed=3, failed=1)
    f = Faker()
    f.seed(42)
    expected = f.names(5)
    assert values["test_values"] == expected == values["test_other"]
    result.stdout.fnmatch_lines(["*seed 42: replay with --vantrel-seed=42*"])


def test_locale_option(project):
    result, values = run_sample(project, "--vantrel-locale", "de_DE", "--vantrel-seed", "1")
    from vantrel import Faker

    f = Faker("de_DE")
    f.seed(1)
    assert values["test_values"] == f.names(5)
