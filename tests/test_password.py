"""Passwords: the pool of the enabled classes, one guaranteed character per class, errors and batches."""

import itertools
import string

import pytest

from conftest import seeded

CLASSES = {
    "lowercase": set(string.ascii_lowercase),
    "uppercase": set(string.ascii_uppercase),
    "digits": set(string.digits),
    "symbols": set("!@#$%^&*()-_=+[]{}|;:,.<>?"),
}
FLAG_SETS = [
    dict(zip(CLASSES, flags)) for flags in itertools.product((True, False), repeat=4) if any(flags)
]


@pytest.mark.parametrize("flags", FLAG_SETS, ids=lambda fl: "+".join(k for k, v in fl.items() if v))
def test_every_enabled_class_occurs_and_nothing_else(flags):
    enabled = [k for k, on in flags.items() if on]
    pool = set().union(*(CLASSES[k] for k in enabled))
    f = seeded(len(enabled))
    seen = set()
    for length in (len(enabled), 12, 40):
        for p in f.passwords(2000, length, **flags):
            assert len(p) == length
            chars = set(p)
            assert chars <= pool, p
            assert all(chars & CLASSES[k] for k in enabled), p
            seen |= chars
    assert seen == pool  # the whole pool is in use


def test_shortest_passwords_hold_one_character_per_class_in_any_order():
    orders = set()
    for p in seeded(3).passwords(3000, 4):
        kinds = tuple(next(k for k, chars in CLASSES.items() if c in chars) for c in p)
        assert sorted(kinds) == sorted(CLASSES)
        orders.add(kinds)
    assert len(orders) == 24  # the shuffle puts the guaranteed characters anywhere


def test_defaults_and_single_class():
    f = seeded(4)
    p = f.password()
    assert len(p) == 12 and all(set(p) & chars for chars in CLASSES.values())
    one = f.password(length=1, uppercase=False, digits=False, symbols=False)
    assert len(one) == 1 and one in CLASSES["lowercase"]
    assert all(c.isdigit() for c in f.password(64, False, False, True, False))


NO_CLASS = "^at least one character set must be enabled$"


@pytest.mark.parametrize(
    "args, message",
    [
        ((2,), "^password length 2 is too short; need at least 4 to include all character sets$"),
        ((0,), "^password length 0 is too short; need at least 4 to include all character sets$"),
        ((1, True, False, True), "^password length 1 is too short; need at least 3 to include all character sets$"),
        ((0, False, False, False, False), NO_CLASS),
        ((12, False, False, False, False), NO_CLASS),
    ],
)
def test_errors_in_order(args, message):
    f, g = seeded(5), seeded(5)
    with pytest.raises(ValueError, match=message):
        f.password(*args)
    with pytest.raises(ValueError, match=message):
        f.passwords(0, *args)  # checked even when nothing is asked for
    assert f.password() == g.password()  # a refused call draws nothing


def test_batch_limit_is_checked_before_the_parameters():
    f = seeded(6)
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        f.passwords(10_000_001, 0, False, False, False, False)
    assert f.passwords(0) == []


def test_flags_are_booleans():
    with pytest.raises(TypeError) as info:
        seeded(1).password(12, 1)
    assert any("uppercase" in n for n in info.value.__notes__)


def test_batches_equal_repeated_singles_and_parallel_chunks():
    a, b = seeded(7), seeded(7)
    assert a.passwords(50, 9, True, True, False, True) == [b.password(9, True, True, False, True) for _ in range(50)]
    f = seeded(8)
    f.set_parallel(True, 4)
    batch = f.passwords(10, 16)
    parent = seeded(8)
    seeds = [parent.integer(-(2**63), 2**63 - 1) % 2**64 for _ in range(4)]
    expected = []
    for seed, size in zip(seeds, (3, 3, 2, 2)):
        expected += seeded(seed).passwords(size, 16)
    assert batch == expected


def test_seeded_golden_values():
    # Pinned from a first run; the engine tests check the draw order behind them.
    f = seeded(2024)
    assert [f.password(), f.password(6, symbols=False)] == ["RJB}6E?898tq", "q7TGOA"]
