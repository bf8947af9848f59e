"""Helpers of the reliability tests: child processes, and the method table read at run time."""

import ast
import inspect
import os
import pathlib
import subprocess
import sys
import textwrap

import vantrel
from vantrel import Faker


# The address sanitizer reserves terabytes of address space for its shadow memory, so no child can
# run under an address-space limit there.
UNDER_SANITIZER = "libasan" in os.environ.get("LD_PRELOAD", "")


def run_child(code, *, timeout=120, env=None):
    """Runs `code` in a fresh interpreter; (return code, stdout, stderr). A negative return code is
    the signal that ended the child."""
    full_env = dict(os.environ, **(env or {}))
    proc = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                          timeout=timeout, env=full_env)
    return proc.returncode, proc.stdout, proc.stderr


def stub_annotations():
    """{method: {parameter: annotation text}} from the package's stub, which a test keeps in step
    with the runtime."""
    stub = pathlib.Path(vantrel.__file__).with_name("_vantrel.pyi")
    tree = ast.parse(stub.read_text())
    out = {}
    for node in ast.walk(tree):
        if isinstance(node, ast.ClassDef) and node.name == "Faker":
            for fn in node.body:
                if isinstance(fn, ast.FunctionDef):
                    out[fn.name] = {a.arg: ast.unparse(a.annotation) for a in fn.args.args if a.annotation}
    return out


def public_methods():
    """[(name, [inspect.Parameter, ...])] of every public Faker method, from the runtime table."""
    methods = []
    for name in sorted(dir(Faker)):
        if name.startswith("_") or not callable(getattr(Faker, name)):
            continue
        params = [p for p in inspect.signature(getattr(Faker, name)).parameters.values() if p.name != "self"]
        methods.append((name, params))
    return methods
