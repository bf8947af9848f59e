"""Fuzzing every public method's arguments in a child process, so that a crash is reported with
its input. VANTREL_FUZZ_EXAMPLES sets the number of examples (a few thousand by default)."""

import os
import pathlib
import subprocess
import sys

import pytest

from reliability import UNDER_SANITIZER

pytestmark = pytest.mark.skipif(
    UNDER_SANITIZER, reason="the fuzzing child relies on an address-space limit, which cannot apply under the address sanitizer"
)

HERE = pathlib.Path(__file__).parent


def test_methods_survive_hostile_arguments(tmp_path):
    examples = int(os.environ.get("VANTREL_FUZZ_EXAMPLES", "2500"))
    log = tmp_path / "last-input.txt"
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([str(HERE), os.environ.get("PYTHONPATH", "")]))
    proc = subprocess.run([sys.executable, str(HERE / "fuzz_methods.py"), str(log), str(examples)],
                          capture_output=True, text=True, env=env, timeout=max(600, examples))
    last = log.read_text() if log.exists() else "(none)"
    assert proc.returncode >= 0, f"the child died of signal {-proc.returncode} on: {last}\n{proc.stderr[-3000:]}"
    assert proc.returncode == 0 and proc.stdout.startswith("ok "), f"{proc.stderr[-6000:]}"
    _, returned, total, missed = proc.stdout.split()
    # Every method was called, and a fair share of the calls got past argument checking.
    assert missed == "-", missed
    assert int(returned) >= 0.2 * int(total), proc.stderr[-500:]
