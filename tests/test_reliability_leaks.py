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


def fresh(value):
    """A new object equal to `value` on every call, so that a reference kept by mistake keeps a
    block alive."""
    if isinstance(value, str):
        return lambda: "".join([value, ""]) if len(value) > 1 else (value + "x")[:1]
    if isinstance(value, bool) or value is None:
        return lambda: value
    if isinstance(value, int):
        return lambda: int(str(value))
    if isinstance(value, float):
        return lambda: float(str(value))
    return lambda: value


def variants(params, notes):
    """Makers of (args, kwargs) of one valid call, then of calls that fail in each parameter's
    conversion or validation; every call gets newly made arguments."""
    required = [p for p in params if p.default is p.empty]
    valid = {p.name: fresh(VALID.get(notes.get(p.name), 3)) for p in required}

    def make(changes=None, extra=()):
        chosen = {**valid, **(changes or {})}
        # The tuple is built from a list: a tuple grown from a generator is shrunk in place, so on
        # interpreters with per-size free lists every call would park one more tuple there.
        return lambda: (tuple([x() for x in extra]), {k: v() for k, v in chosen.items()})

    yield make()
    for p in params:
        note = notes.get(p.name, "")
        bad = [object, Raising]
        if "int" in note:
            bad += [fresh(-1), fresh(2**64)]
            # Past the batch limit is an error only for a count; for a size such as the number of
            # paragraphs of a page it is valid work of gigabytes, which a loop cannot afford.
            if p.name == "n":
                bad.append(fresh(10_000_001))
        if "str" in note:
            bad += [fresh("\ud800"), fresh("not a date")]
        if "float" in note:
            bad += [fresh(float("nan"))]
        for value in bad:
            yield make({p.name: value})
    if any(p.name == "unique" for p in params):
        yield make({"n": fresh(120), "unique": fresh(True)})  # exhausted for the small tables
    yield make({}, extra=[fresh(1)] * (len(params) + 1))  # too many arguments
    yield make({"no_such_parameter": fresh(1)})


def call_all(f, name, calls):
    method = getattr(f, name)
    for make in calls:
        args, kwargs = make()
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
        for _ in range(5):
            call_all(f, name, calls)
        # Caches and free lists of the interpreter settle within a round or two; a leak of one
        # object per call adds at least 100 blocks to every round. What does not grow with the
        # calls stays well below that: up to about 30 blocks a round were seen on 3.11 once the
        # whole suite had run before (threads earlier tests leave behind allocate too).
        growth = []
        for _ in range(3):
            before = sys.getallocatedblocks()
            for _ in range(100):
                call_all(f, name, calls)
            growth.append(sys.getallocatedblocks() - before)
        assert min(growth) < 50, f"{name} (parallel={parallel}): blocks added per round {growth}"
