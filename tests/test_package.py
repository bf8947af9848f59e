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
