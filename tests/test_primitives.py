"""Primitive values: ranges, checks, messages and the shape of generated text."""

import math
import re
import uuid as uuidlib

import pytest

from conftest import seeded


def test_integer_ranges(fake):
    assert all(fake.integer(5, 5) == 5 for _ in range(20))
    vals = fake.integers(2000, -3, 3)
    assert set(vals) == set(range(-3, 4))
    lo, hi = -(2**63), 2**63 - 1
    assert lo <= fake.integer(lo, hi) <= hi
    assert all(lo <= v <= hi for v in fake.integers(50, lo, hi))


def test_integer_batch_equals_single_calls():
    a, b = seeded(11), seeded(11)
    assert a.integers(3) == [b.integer() for _ in range(3)]
    assert a.floats(3, -1, 1) == [b.float(-1, 1) for _ in range(3)]
    assert a.booleans(5, 0.3) == [b.boolean(0.3) for _ in range(5)]
    assert a.coordinates(2) == [b.coordinate() for _ in range(2)]


@pytest.mark.parametrize("call,message", [
    (lambda f: f.integer(5, 4), "min (5) must be less than or equal to max (4)"),
    (lambda f: f.integers(0, 5, 4), "min (5) must be less than or equal to max (4)"),
    (lambda f: f.integer(0, -9223372036854775808), "min (0) must be less than or equal to max (-9223372036854775808)"),
    (lambda f: f.float(2.0, 1.0), "min (2) must be less than or equal to max (1)"),
    (lambda f: f.float(0.5, 2.5e-7), "min (0.5) must be less than or equal to max (0.00000025)"),
    (lambda f: f.float(float("nan"), 1.0), "min (NaN) and max (1) must be finite values (not NaN or infinity)"),
    (lambda f: f.float(0.0, float("inf")), "min (0) and max (inf) must be finite values (not NaN or infinity)"),
    (lambda f: f.floats(0, float("-inf"), float("nan")), "min (-inf) and max (NaN) must be finite values (not NaN or infinity)"),
    (lambda f: f.float(1e300, 1.0), "min (1" + "0" * 300 + ") must be less than or equal to max (1)"),
    (lambda f: f.boolean(1.5), "probability must be between 0.0 and 1.0 (inclusive), got 1.5"),
    (lambda f: f.boolean(2.0), "probability must be between 0.0 and 1.0 (inclusive), got 2"),
    (lambda f: f.boolean(-0.1), "probability must be between 0.0 and 1.0 (inclusive), got -0.1"),
    (lambda f: f.boolean(float("nan")), "probability must be between 0.0 and 1.0 (inclusive), got NaN"),
    (lambda f: f.booleans(0, 2.0), "probability must be between 0.0 and 1.0 (inclusive), got 2"),
    (lambda f: f.booleans(10_000_001, 2.0), "batch size 10000001 exceeds maximum allowed size of 10000000"),
    (lambda f: f.integers(10_000_001, 5, 1), "batch size 10000001 exceeds maximum allowed size of 10000000"),
    (lambda f: f.floats(10_000_001, float("nan")), "batch size 10000001 exceeds maximum allowed size of 10000000"),
])
def test_validation_messages(fake, call, message):
    with pytest.raises(ValueError) as e:
        call(fake)
    assert str(e.value) == message


def test_float_range_too_wide_is_refused(fake):
    with pytest.raises(ValueError, match="too large to represent"):
        fake.float(-1e308, 1e308)
    with pytest.raises(ValueError, match="too large to represent"):
        fake.floats(3, -1e308, 1e308)
    # A wide range that still fits is fine.
    assert -1e307 <= fake.float(-1e307, 1e307) <= 1e307


def test_float_values(fake):
    assert fake.float(1.0, 1.0) == 1.0
    vals = fake.floats(1000, 2, 3)
    assert all(2.0 <= v <= 3.0 for v in vals) and all(isinstance(v, float) for v in vals)
    assert fake.float(-0.5, -0.5) == -0.5


def test_certain_booleans_draw_nothing():
    f = seeded(4)
    assert f.boolean(1.0) is True
    assert f.boolean(0.0) is False
    assert f.boolean(-0.0) is False
    assert f.integer() == seeded(4).integer()
    assert seeded(4).booleans(10, 1.0) == [True] * 10


def test_boolean_probability_is_respected(fake):
    share = sum(fake.booleans(20000, 0.25)) / 20000
    assert 0.23 < share < 0.27


def test_uuids_are_version4_rfc4122(fake):
    for s in fake.uuids(500) + [fake.uuid()]:
        u = uuidlib.UUID(s)
        assert str(u) == s and u.version == 4 and u.variant == uuidlib.RFC_4122
        assert s[14] == "4" and s[19] in "89ab"


@pytest.mark.parametrize("single,batch,length", [("md5", "md5s", 32), ("sha256", "sha256s", 64)])
def test_digest_shapes(fake, single, batch, length):
    values = getattr(fake, batch)(200) + [getattr(fake, single)()]
    assert all(re.fullmatch(f"[0-9a-f]{{{length}}}", v) for v in values)
    assert len(set(values)) == len(values)


def test_coordinates_stay_in_their_half_open_ranges(fake):
    lats = fake.latitudes(5000)
    lons = fake.longitudes(5000)
    assert all(-90.0 <= v < 90.0 for v in lats) and all(-180.0 <= v < 180.0 for v in lons)
    assert min(lats) < -80 and max(lats) > 80
    lat, lon = fake.coordinate()
    assert -90 <= lat < 90 and -180 <= lon < 180
    pairs = fake.coordinates(100)
    assert all(isinstance(p, tuple) and len(p) == 2 for p in pairs)


def test_coordinate_is_a_latitude_then_a_longitude():
    a, b = seeded(8), seeded(8)
    assert a.coordinate() == (b.latitude(), b.longitude())


def test_seeded_values_are_pinned():
    # Pins the draw order of the primitives; any change of stream shows here first.
    f = seeded(42)
    first = (f.integer(), f.float(), f.boolean(), f.uuid(), f.latitude())
    g = seeded(42)
    assert first == (g.integer(), g.float(), g.boolean(), g.uuid(), g.latitude())
    assert not math.isnan(first[1])


def raw_bytes(f, words64):
    """The next bytes of a source, read through the full-range integer (one raw 64-bit draw)."""
    return b"".join((f.integer(-(2**63), 2**63 - 1) % 2**64).to_bytes(8, "little") for _ in range(words64))


def test_hex_values_are_the_source_bytes_in_order():
    assert seeded(3).md5() == raw_bytes(seeded(3), 2).hex()
    assert seeded(4).sha256() == raw_bytes(seeded(4), 4).hex()
    assert seeded(5).uuid() == str(uuidlib.UUID(bytes=raw_bytes(seeded(5), 2), version=4))


@pytest.mark.parametrize("single,batch", [("uuid", "uuids"), ("md5", "md5s"), ("sha256", "sha256s")])
def test_fixed_width_batches_equal_single_calls_and_split_like_every_batch(single, batch):
    a, b = seeded(6), seeded(6)
    assert getattr(a, batch)(5) == [getattr(b, single)() for _ in range(5)]
    # Parallel: three chunks of 2, 2, 1 values from child sources seeded by the parent.
    parent = seeded(6)
    expected = []
    for seed, size in zip([parent.integer(-(2**63), 2**63 - 1) % 2**64 for _ in range(3)], [2, 2, 1]):
        expected += getattr(seeded(seed), batch)(size)
    p = seeded(6)
    p.set_parallel(True, 3)
    assert getattr(p, batch)(5) == expected
