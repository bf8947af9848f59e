"""Seeded fuzzing of every public Faker method, run as a child process by test_reliability_fuzz.py.

Before each call the input is written to the file named by argv[1], so that a crash of this process
can be reported with the input that caused it. Usage: fuzz_methods.py LOGFILE EXAMPLES"""

import math
import resource
import sys

import numpy as np
from hypothesis import HealthCheck, given, seed, settings
from hypothesis import strategies as st

from reliability import public_methods, stub_annotations
from vantrel import Faker

LOCALES = ["en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "ja_JP", "en_GB"]


class Boom(Exception):
    """Raised by the hostile argument objects below."""


class Holder:
    faker = None


class RaisingIndex:
    def __index__(self):
        raise Boom("__index__")

    def __float__(self):
        raise Boom("__float__")

    def __bool__(self):
        raise Boom("__bool__")


class ReentrantIndex:
    """Calls back into the Faker that is converting it."""

    def __index__(self):
        Holder.faker.integer()
        Holder.faker.seed(3)
        return 2

    def __float__(self):
        Holder.faker.names(3)
        return 0.5


class HugeIndex:
    def __index__(self):
        return 2**70

    def __float__(self):
        return math.inf


EDGE_INTS = [0, 1, -1, 2, 2**31 - 1, 2**31, 2**32, 2**63 - 1, 2**63, 2**64, -(2**63), -(2**63) - 1, 10**30,
             -(10**30), 10_000_001]
EDGE_FLOATS = [math.nan, math.inf, -math.inf, -0.0, 5e-324, 1.7976931348623157e308, -1.7976931348623157e308, 1e-9]
EDGE_TEXT = ["", "\x00", "#\x00?", "\ud800", "a\udfffb", "😀#?", "𝔘#", "é?" * 5000, "#" * 100_000, "?" * 70_000,
             "2000-01-01", "1999-12-31", "9999-12-31", "0001-01-01", "2000-02-30", "en_US", "xx_XX", " #", "%s%n"]

weird = st.sampled_from([None, 1.5, "x", b"#", [], (), {}, object(), RaisingIndex(), ReentrantIndex(),
                         HugeIndex(), np.float64("nan"), np.int64(-1), np.bool_(True), True, False, 1j])
ints = st.one_of(st.integers(-5, 60), st.sampled_from(EDGE_INTS), st.integers(),
                 st.sampled_from([np.int64(7), np.uint64(2**64 - 1), True]))
floats = st.one_of(st.floats(), st.sampled_from(EDGE_FLOATS), st.integers(-10**20, 10**20))
texts = st.one_of(st.text(max_size=40), st.sampled_from(EDGE_TEXT),
                  st.text(alphabet=st.characters(codec=None), max_size=20))
bools = st.one_of(st.booleans(), st.sampled_from([np.bool_(False), np.bool_(True), 0, 1]))


def for_annotation(annotation):
    typed = {"int": ints, "float": floats, "str": texts, "bool": bools}
    choices = [typed[t.strip()] if t.strip() in typed else st.none() for t in (annotation or "").split("|")]
    if not annotation:
        choices = [ints, floats, texts, bools]
    return st.one_of(*choices, weird)


ANNOTATIONS = stub_annotations()
METHODS = public_methods()


@st.composite
def calls(draw, name, params):
    notes = ANNOTATIONS.get(name, {})
    args, kwargs = [], {}
    for p in params:
        if p.default is not p.empty and draw(st.booleans()):
            continue  # left out: its default is used
        value = draw(for_annotation(notes.get(p.name)))
        if kwargs or draw(st.booleans()):
            kwargs[p.name] = value
        else:
            args.append(value)
    if draw(st.integers(0, 30)) == 0:
        args.append(draw(ints))  # one too many
    return draw(st.sampled_from(LOCALES)), draw(st.booleans()), name, args, kwargs


OUTCOMES = {}
CALLED = set()
EXPECTED = (TypeError, ValueError, OverflowError, MemoryError, Boom)


def main():
    log_path, examples = sys.argv[1], int(sys.argv[2])
    # Calls that ask for absurd amounts of memory fail quickly instead of paging.
    resource.setrlimit(resource.RLIMIT_AS, (3 << 30, resource.getrlimit(resource.RLIMIT_AS)[1]))

    # Every method gets its share of the examples.
    per_method = max(10, examples // len(METHODS))
    for name, params in METHODS:
        run_method(log_path, per_method, name, params)
    # The outcomes, for the parent to check that the calls were not all turned away at the door.
    missed = sorted({name for name, _ in METHODS} - CALLED)
    print(f"ok {OUTCOMES.get('returned', 0)} {sum(OUTCOMES.values())} {','.join(missed) or '-'}")
    print(OUTCOMES, file=sys.stderr)


def run_method(log_path, examples, method, params):
    @seed(20261213)
    @settings(max_examples=examples, deadline=None, database=None, derandomize=False,
              suppress_health_check=list(HealthCheck))
    @given(calls(method, params))
    def check(call):
        locale, parallel, name, args, kwargs = call
        with open(log_path, "w") as log:
            log.write(f"Faker({locale!r}) parallel={parallel}: {name}(*{args!r:.500}, **{kwargs!r:.500})\n")
        f = Faker(locale)
        Holder.faker = f
        f.set_parallel(parallel, 2)
        outcome = "returned"
        try:
            getattr(f, name)(*args, **kwargs)
        except RuntimeError as e:
            # Only a call back into a Faker that is busy converting its own arguments.
            assert str(e) in ("Already borrowed", "Already mutably borrowed"), e
            outcome = "RuntimeError"
        except EXPECTED as e:
            outcome = type(e).__name__
        OUTCOMES[outcome] = OUTCOMES.get(outcome, 0) + 1
        CALLED.add(name)
        # Whatever happened, the Faker is free and works.
        assert 0 <= f.integer() <= 100 and len(f.numerify_batch("#", 3)) == 3

    check()


if __name__ == "__main__":
    main()
