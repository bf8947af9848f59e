"""The Faker object: construction, settings, the calling protocol and error mapping."""

import gc
import inspect
import threading

import numpy as np
import pytest

from vantrel import Faker
from conftest import LOCALES, seeded

LOCALE_LIST = "en_US, de_DE, fr_FR, es_ES, it_IT, ja_JP, en_GB"


def test_module_shape():
    import vantrel._vantrel as mod

    assert mod.__doc__ == "The vantrel Python module."
    assert [n for n in dir(mod) if not n.startswith("__")] == ["Faker"]
    assert Faker.__name__ == "Faker"
    assert Faker.__text_signature__ == '(locale="en_US")'
    assert Faker.__doc__.splitlines()[:7] == [
        "A fake data generator with its own random state.",
        "",
        "Each instance maintains independent RNG state, allowing for deterministic",
        'generation when seeded. The default locale is "en_US".',
        "",
        "# Supported Locales",
        "",
    ]
    assert Faker.__doc__.splitlines()[7:] == [
        "- `en_US` - English (United States)",
        "- `de_DE` - German (Germany)",
        "- `fr_FR` - French (France)",
        "- `es_ES` - Spanish (Spain)",
        "- `it_IT` - Italian (Italy)",
        "- `ja_JP` - Japanese (Japan)",
        "- `en_GB` - English (United Kingdom)",
    ]


def test_not_subclassable_and_no_instance_dict():
    with pytest.raises(TypeError):
        type("Sub", (Faker,), {})
    f = Faker()
    assert not hasattr(f, "__dict__")
    with pytest.raises(AttributeError):
        f.anything = 1


@pytest.mark.parametrize("locale", LOCALES)
def test_every_locale_is_accepted(locale):
    a, b = Faker(locale), Faker(locale=locale)
    a.seed(1)
    b.seed(1)
    assert a.names(3) == b.names(3)


def test_default_locale_forms_are_equivalent():
    outs = []
    for f in (Faker(), Faker("en_US"), Faker(locale="en_US")):
        f.seed(3)
        outs.append((f.integers(5), f.uuid()))
    assert outs[0] == outs[1] == outs[2]


@pytest.mark.parametrize("code", ["EN_US", "en_us", "en-US", "en", " en_US", "en_US ", "", "de_de", "ja"])
def test_bad_locale_codes(code):
    with pytest.raises(ValueError) as e:
        Faker(code)
    assert str(e.value) == f"unsupported locale '{code}', supported locales: {LOCALE_LIST}"


@pytest.mark.parametrize("args,kwargs,note", [
    ((None,), {}, "while processing 'locale'"),
    ((5,), {}, "while processing 'locale'"),
    ((b"en_US",), {}, "while processing 'locale'"),
    (("en_US", "de_DE"), {}, None),
    ((), {"lang": "en_US"}, None),
    (("en_US",), {"locale": "en_US"}, None),
])
def test_constructor_binding_and_conversion_errors(args, kwargs, note):
    with pytest.raises(TypeError) as e:
        Faker(*args, **kwargs)
    assert getattr(e.value, "__notes__", [None]) == [note]


def test_unseeded_objects_differ():
    assert Faker().uuids(4) != Faker().uuids(4)


def test_seed_range_and_types():
    f = Faker()
    f.seed(0)
    f.seed(18446744073709551615)
    with pytest.raises(OverflowError) as e:
        f.seed(-1)
    assert e.value.__notes__ == ["while processing 'value'"]
    with pytest.raises(OverflowError):
        f.seed(2**64)
    with pytest.raises(TypeError) as e:
        f.seed(1.5)
    assert e.value.__notes__ == ["while processing 'value'"]
    with pytest.raises(TypeError):
        f.seed()


def test_seed_determinism_and_independence():
    a, b = seeded(99), seeded(99)
    assert [a.integer() for _ in range(20)] == [b.integer() for _ in range(20)]
    # Drawing from or re-seeding one object leaves another's sequence alone.
    c, d = seeded(5), seeded(5)
    other = seeded(5)
    other.integers(100)
    other.seed(6)
    assert c.uuids(3) == d.uuids(3)
    # Seeding keeps the locale and the parallel settings.
    g = Faker("de_DE")
    g.set_parallel(True, 3)
    g.seed(1)
    assert g.get_parallel() is True and g.get_num_threads() == 3


def test_set_parallel_settings():
    f = Faker()
    assert f.get_parallel() is False and f.get_num_threads() is None
    f.set_parallel(True, 4)
    assert f.get_parallel() is True and f.get_num_threads() == 4
    f.set_parallel(True)
    assert f.get_num_threads() is None
    f.set_parallel(False, 4)
    assert f.get_parallel() is False and f.get_num_threads() == 4
    f.set_parallel(True, 0)
    assert f.get_num_threads() == 0
    f.set_parallel(np.True_, num_threads=None)
    assert f.get_parallel() is True
    with pytest.raises(TypeError) as e:
        f.set_parallel(1)
    assert e.value.__notes__ == ["while processing 'enabled'"]
    with pytest.raises(OverflowError) as e:
        f.set_parallel(True, -1)
    assert e.value.__notes__ == ["while processing 'num_threads'"]


@pytest.mark.parametrize("name", ["numpy.bool", "numpy.bool_"])
def test_only_numpys_own_bool_type_counts_as_a_bool(name):
    # A type that merely carries NumPy's name is no bool, whether or not NumPy is loaded.
    impostor = type(name, (), {"__bool__": lambda self: True})()
    assert type(impostor).__name__ == name
    f = Faker()
    with pytest.raises(TypeError, match="argument .enabled. must be bool, not "):
        f.set_parallel(impostor)
    f.set_parallel(np.bool_(True))
    assert f.get_parallel() is True


class Handle:
    """A user type, named with its module in type errors."""


class Index:
    def __index__(self):
        return -7


# The texts come from the interpreter's own conversions on the newest interpreters and from our
# equivalents on the older ones: every supported version must give the same.
@pytest.mark.parametrize("call,exc,text", [
    (lambda f: f.numerify(3), TypeError, "numerify() argument 'pattern' must be str, not int"),
    (lambda f: f.numerify(Handle()), TypeError, f"numerify() argument 'pattern' must be str, not {__name__}.Handle"),
    (lambda f: f.set_parallel("yes"), TypeError, "set_parallel() argument 'enabled' must be bool, not str"),
    (lambda f: f.integer(2**63), OverflowError, "Python int too large to convert to C int64_t"),
    (lambda f: f.integer(0, -(2**63) - 1), OverflowError, "Python int too large to convert to C int64_t"),
    (lambda f: f.integer("1"), TypeError, "'str' object cannot be interpreted as an integer"),
])
def test_conversion_error_texts(fake, call, exc, text):
    with pytest.raises(exc) as e:
        call(fake)
    assert str(e.value) == text


def test_int64_parameters_take_index_objects_and_the_full_range(fake):
    assert fake.integer(Index(), Index()) == -7
    assert fake.integer(-(2**63), -(2**63)) == -(2**63)
    assert fake.integer(2**63 - 1, 2**63 - 1) == 2**63 - 1


@pytest.mark.parametrize("call,exc,param", [
    (lambda f: f.integers(-1), OverflowError, "n"),
    (lambda f: f.integers(2.0), TypeError, "n"),
    (lambda f: f.integers("3"), TypeError, "n"),
    (lambda f: f.integer(2**63), OverflowError, "min"),
    (lambda f: f.integer(0, 1.5), TypeError, "max"),
    (lambda f: f.float("x"), TypeError, "min"),
    (lambda f: f.booleans(3, None), TypeError, "probability"),
    (lambda f: f.numerify(3), TypeError, "pattern"),
    (lambda f: f.numerify_batch(3, "x"), TypeError, "pattern"),
    (lambda f: f.numerify_batch("#", -2), OverflowError, "n"),
    (lambda f: f.numerify("\ud800"), UnicodeEncodeError, "pattern"),
])
def test_conversion_errors_carry_the_parameter_note(fake, call, exc, param):
    with pytest.raises(exc) as e:
        call(fake)
    assert e.value.__notes__ == [f"while processing '{param}'"]


@pytest.mark.parametrize("call,fragment", [
    (lambda f: f.integer(1, 2, 3), "integer() takes at most 2 arguments (3 given)"),
    (lambda f: f.integer(mn=1), "integer() got an unexpected keyword argument 'mn'"),
    (lambda f: f.integer(1, min=2), "argument for integer() given by name ('min') and position (1)"),
    (lambda f: f.integers(), "integers() missing required argument 'n' (pos 1)"),
    (lambda f: f.uuid(1), "uuid() takes no arguments (1 given)"),
])
def test_binding_errors(fake, call, fragment):
    with pytest.raises(TypeError) as e:
        call(fake)
    assert str(e.value) == fragment
    assert not getattr(e.value, "__notes__", None)


def test_keyword_and_positional_binding_agree():
    assert seeded(1).integers(5, 10, 20) == seeded(1).integers(n=5, max=20, min=10)
    assert seeded(1).bothify_batch("#?", 3) == seeded(1).bothify_batch(n=3, pattern="#?")


def test_conversion_accepts_index_and_float_protocols():
    class Idx:
        def __index__(self):
            return 4

    class Fl:
        def __float__(self):
            return 0.25

    assert len(seeded(1).integers(Idx())) == 4
    assert len(seeded(1).integers(np.int64(3))) == 3
    assert seeded(2).float(Fl(), 1) == seeded(2).float(0.25, 1.0)
    assert seeded(3).boolean(np.True_) is True


def test_validation_error_draws_nothing():
    f = seeded(7)
    with pytest.raises(ValueError):
        f.integer(5, 1)
    with pytest.raises(ValueError):
        f.integers(10_000_001)
    assert f.integer() == seeded(7).integer()


def test_reentrant_use_is_refused():
    f = seeded(1)

    class Sneaky:
        def __index__(self):
            # Runs during argument conversion, while the call holds exclusive access.
            return f.integer()

    with pytest.raises(RuntimeError) as e:
        f.integers(Sneaky())
    assert str(e.value) == "Already borrowed"
    assert e.value.__notes__ == ["while processing 'n'"]

    class Peek:
        def __index__(self):
            return int(f.get_parallel())

    with pytest.raises(RuntimeError) as e:
        f.integers(Peek())
    assert str(e.value) == "Already mutably borrowed"
    # The failed calls released their access.
    assert isinstance(f.integer(), int) and f.get_parallel() is False


def test_objects_are_released():
    import tracemalloc

    def churn():
        for _ in range(200):
            f = Faker("ja_JP")
            f.seed(1)
            f.uuids(5)

    churn()
    tracemalloc.start()
    try:
        before = tracemalloc.get_traced_memory()[0]
        churn()
        gc.collect()
        after = tracemalloc.get_traced_memory()[0]
    finally:
        tracemalloc.stop()
    # Each object holds more than 300 bytes of state; 200 leaked ones would show.
    assert after - before < 200 * 300


def test_threads_share_one_faker_without_corruption():
    f = seeded(1)
    errors = []

    def work():
        try:
            for _ in range(200):
                try:
                    f.integers(50)
                except RuntimeError as exc:  # only possible on a free-threaded build
                    assert str(exc) == "Already borrowed"
        except Exception as exc:  # pragma: no cover
            errors.append(exc)

    ts = [threading.Thread(target=work) for _ in range(4)]
    for t in ts:
        t.start()
    for t in ts:
        t.join()
    assert not errors


def test_signatures_are_introspectable():
    f = Faker()
    assert str(inspect.signature(f.integers)) == "(n, min=0, max=100)"
    assert str(inspect.signature(f.float)) == "(min=0.0, max=1.0)"
    assert str(inspect.signature(f.set_parallel)) == "(enabled, num_threads=None)"
    assert Faker.seed.__doc__ == "Seed the random number generator for deterministic output."
