"""Reference leaks: every method, on its success and its error paths, called in a loop leaves the
number of allocated blocks flat."""

import sys

import pytest

from reliability import public_methods, stub_annotations
from vantrel import Faker

ANNOTATIONS = stub_annotations()
VALID = {"int": 3, "str": "#?x", "bool": True, "float": 0.5, "int | None": None}


class Raising:
    def __index__(self):
        raise LookupError

    __float__ = __index__


def variants(params, notes):
    """(args, kwargs) of one valid call, then of calls that fail in each parameter's conversion or
    validation."""
    required = [p for p in params if p.default is p.empty]
    valid = {p.name: VALID.get(notes.get(p.name), 3) for p in required}
    yield (), valid
    for p in params:
        note = notes.get(p.name, "")
        bad = [object(), Raising()]
        if "int" in note:
            bad += [-1, 2**64, 10_000_001]
        if "str" in note:
            bad += ["\ud800", "not a date"]
        if "float" in note:
            bad += [float("nan")]
        for value in bad:
            yield (), {**valid, p.name: value}
    if any(p.name == "unique" for p in params):
        yield (), {**valid, "n": 120, "unique": True}  # exhausted for the small tables
    yield (1, 2, 3, 4, 5), {}  # too many arguments
    yield (), {**valid, "no_such_parameter": 1}


def call_all(f, name, calls):
    method = getattr(f, name)
    for args, kwargs in calls:
        try:
            method(*args, **kwargs)
        except (TypeError, ValueError, OverflowError, LookupError):
            pass


@pytest.fixture(scope="module", autouse=True)
def settled_interpreter():
    """The interpreter's caches and free lists grow over the first thousand or so failed calls;
    they are filled once before anything is measured."""
    f = Faker("de_DE")
    for name, params in public_methods():
        calls = list(variants(params, ANNOTATIONS.get(name, {})))
        for _ in range(15):
            call_all(f, name, calls)


@pytest.mark.parametrize("name,params", public_methods(), ids=[n for n, _ in public_methods()])
def test_calls_leave_allocated_blocks_flat(name, params):
    calls = list(variants(params, ANNOTATIONS.get(name, {})))
    f = Faker("de_DE")
    for parallel in (False, True):
        f.set_parallel(parallel, 2)
        for _ in range(10):
            call_all(f, name, calls)
        # Caches and free lists of the interpreter settle within a round or two; a leak of one
        # object per call adds at least 60 blocks to every round.
        growth = []
        for _ in range(3):
            before = sys.getallocatedblocks()
            for _ in range(60):
                call_all(f, name, calls)
            growth.append(sys.getallocatedblocks() - before)
        assert min(growth) < 20, f"{name} (parallel={parallel}): blocks added per round {growth}"
