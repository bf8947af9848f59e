"""The installed distribution: version, licence and metadata as declared in pyproject.toml."""

import tomllib
from importlib import metadata
from pathlib import Path

import vantrel

PYPROJECT = tomllib.loads((Path(__file__).resolve().parent.parent / "pyproject.toml").read_text())["project"]


def test_version_comes_from_the_installed_distribution():
    assert vantrel.__version__ == PYPROJECT["version"] == metadata.version("vantrel")


def test_distribution_carries_the_licence_and_supported_pythons():
    dist = metadata.distribution("vantrel")
    assert dist.metadata["License-Expression"] == "MIT"
    licence = [f for f in dist.files or [] if f.name == "LICENSE"]
    assert len(licence) == 1 and "MIT License" in licence[0].read_text()
    assert dist.metadata["Requires-Python"] == PYPROJECT["requires-python"]


def test_import_loads_only_the_engine():
    # `import vantrel` stays a few milliseconds: the metadata machinery (tens of milliseconds), the
    # hash library and typing are loaded when first needed, not by the import.
    import subprocess
    import sys

    code = ("import sys, vantrel; heavy = ['importlib.metadata', 'hashlib', 'typing', 'pyarrow'];"
            "print([m for m in heavy if m in sys.modules]); print(vantrel.__version__)")
    out = subprocess.run([sys.executable, "-c", code], check=True, capture_output=True, text=True).stdout.split("\n")
    assert out[0] == "[]"
    assert out[1] == PYPROJECT["version"]
