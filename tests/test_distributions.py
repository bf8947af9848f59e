"""Distributions of range fields, checked against scipy's reference distributions with fixed seeds."""

import math
from collections import Counter

import numpy as np
import pytest
from scipy import special, stats

from conftest import seeded

WIDE = 1e300  # a float range wide enough that clamping never touches the samples


def floats(seed, spec, n):
    return np.array([r[0] for r in seeded(seed).records_tuples(n, {"v": spec})])


def ints(seed, spec, n):
    return [r[0] for r in seeded(seed).records_tuples(n, {"v": spec})]


@pytest.mark.parametrize("seed", [1, 2, 3])
def test_normal_matches_the_standard_normal(seed):
    x = floats(seed, ("float", -WIDE, WIDE, ("normal", 0.0, 1.0)), 100_000)
    assert stats.kstest(x, "norm").pvalue > 1e-3
    # Mean and spread land where the parameters put them.
    y = floats(seed, ("float", -WIDE, WIDE, ("normal", 40.0, 2.5)), 100_000)
    assert stats.kstest(y, stats.norm(40.0, 2.5).cdf).pvalue > 1e-3


@pytest.mark.parametrize("seed", [1, 2, 3])
def test_exponential_matches_the_unit_exponential(seed):
    x = floats(seed, ("float", 0.0, WIDE, ("exponential", 1.0)), 100_000)
    assert x.min() >= 0.0
    assert stats.kstest(x, "expon").pvalue > 1e-3
    y = floats(seed, ("float", 5.0, WIDE, ("exponential", 4.0)), 100_000)
    assert stats.kstest(y - 5.0, stats.expon(scale=0.25).cdf).pvalue > 1e-3


def test_normal_tail_beyond_the_base_layer_has_the_right_shape():
    r = 3.654152885361009
    x = floats(7, ("float", -WIDE, WIDE, ("normal", 0.0, 1.0)), 2_000_000)
    tail = np.abs(x[np.abs(x) > r])
    # About 2 * P(Z > r) of the draws, within a generous binomial band.
    p = special.erfc(r / math.sqrt(2))
    assert stats.binomtest(len(tail), len(x), p).pvalue > 1e-4
    # Conditional on leaving the base layer, |Z| has survival erfc(t / sqrt 2) / erfc(r / sqrt 2).
    cdf = lambda t: 1 - special.erfc(t / math.sqrt(2)) / special.erfc(r / math.sqrt(2))
    assert stats.kstest(tail, cdf).pvalue > 1e-4
    assert (x[np.abs(x) > r] > 0).mean() == pytest.approx(0.5, abs=0.1)


def test_exponential_tail_beyond_the_base_layer_is_memoryless():
    r = 7.69711747013105
    x = floats(8, ("float", 0.0, WIDE, ("exponential", 1.0)), 2_000_000)
    tail = x[x > r]
    assert stats.binomtest(len(tail), len(x), math.exp(-r)).pvalue > 1e-4
    assert stats.kstest(tail - r, "expon").pvalue > 1e-4


@pytest.mark.parametrize("s", [0.5, 1.0, 1.5, 2.5])
def test_zipf_rank_frequencies_follow_a_power_law(s):
    n_values, draws = 20, 100_000
    counts = Counter(ints(9, ("int", 1, n_values, ("zipf", s)), draws))
    assert set(counts) <= set(range(1, n_values + 1))
    weights = np.array([k ** -s for k in range(1, n_values + 1)])
    expected = draws * weights / weights.sum()
    observed = np.array([counts[k] for k in range(1, n_values + 1)])
    assert stats.chisquare(observed, expected).pvalue > 1e-4


def test_zipf_puts_the_range_minimum_first():
    values = ints(10, ("int", 1000, 1009, "zipf"), 20_000)
    counts = Counter(values)
    assert min(values) >= 1000 and max(values) <= 1009
    assert counts.most_common(1)[0][0] == 1000
    assert ints(10, ("int", 7, 7, "zipf"), 50) == [7] * 50
    # A range too wide to list still samples, from the low end.
    big = ints(10, ("int", -(2**63), 2**63 - 1, ("zipf", 1.2)), 2000)
    assert min(big) == -(2**63) and all(v < 0 for v in big)


def test_integer_normal_is_rounded_and_clamped():
    values = ints(11, ("int", 0, 100, "normal"), 50_000)
    assert 0 <= min(values) and max(values) <= 100
    assert np.mean(values) == pytest.approx(50, abs=0.5)
    # The default spread puts about 99.7 percent inside the range, so the ends are rarely hit.
    at_ends = sum(v in (0, 100) for v in values) / len(values)
    assert at_ends < 0.01
    assert ints(11, ("int", 7, 7, ("normal", 0.0, 1.0)), 50) == [7] * 50
    # Rounding to the nearest integer: a std of 0.3 around 0.0 gives mostly 0 and some +-1.
    small = Counter(ints(12, ("int", -10, 10, ("normal", 0.0, 0.3)), 20_000))
    expected_zero = stats.norm.cdf(0.5, scale=0.3) - stats.norm.cdf(-0.5, scale=0.3)
    assert small[0] / 20_000 == pytest.approx(expected_zero, abs=0.02)
    assert small[1] == pytest.approx(small[-1], rel=0.2)


def test_rounding_halves_go_away_from_zero():
    # A spread below half a unit in the last place of the mean makes every sample the mean itself.
    assert set(ints(13, ("int", -10, 10, ("normal", 2.5, 1e-17)), 100)) == {3}
    assert set(ints(13, ("int", -10, 10, ("normal", -2.5, 1e-17)), 100)) == {-3}
    assert set(ints(13, ("int", -10, 10, ("normal", 2.4999, 1e-17)), 100)) == {2}


def test_integer_normal_saturates_before_clamping():
    values = ints(14, ("int", -(2**63), 2**63 - 1, ("normal", 0.0, 1e300)), 200)
    assert set(values) == {-(2**63), 2**63 - 1}


def test_integer_exponential_starts_at_the_minimum():
    values = ints(15, ("int", 100, 10_000, ("exponential", 0.1)), 50_000)
    assert min(values) == 100 and max(values) <= 10_000
    assert np.mean(values) - 100 == pytest.approx(10, abs=0.3)
    capped = ints(15, ("int", 0, 5, ("exponential", 0.01)), 2000)
    assert max(capped) == 5 and Counter(capped)[5] > 1500
    huge = ints(15, ("int", 2**62, 2**63 - 1, ("exponential", 1e-300)), 50)
    assert all(2**62 <= v <= 2**63 - 1 for v in huge)


def test_float_exponential_default_parameters():
    x = floats(16, ("float", 0.0, 100.0, "exponential"), 50_000)
    assert x.min() >= 0.0 and x.max() <= 100.0
    assert x.mean() == pytest.approx(10.0, rel=0.03)
    tiny_rate = floats(16, ("float", 0.0, 1.0, ("exponential", 5e-324)), 200)
    assert not np.isnan(tiny_rate).any() and tiny_rate.max() <= 1.0


def test_float_normal_clamps_into_the_range():
    x = floats(17, ("float", 0.0, 10.0, ("normal", 5.0, 5.0)), 20_000)
    assert x.min() == 0.0 and x.max() == 10.0
    assert (x == 0.0).mean() == pytest.approx(stats.norm.cdf(-1), abs=0.02)
    same = floats(17, ("float", 3.0, 3.0, ("normal", 0.0, 1.0)), 20)
    assert set(same) == {3.0}


def test_uniform_float_range_wider_than_a_double_stays_finite_and_in_range():
    x = floats(18, ("float", -1.7e308, 1.7e308), 20_000)
    assert np.isfinite(x).all() and (x >= -1.7e308).all() and (x <= 1.7e308).all()
    quarters = np.histogram(x / 1e308, bins=[-1.7, -0.85, 0.0, 0.85, 1.7])[0]
    assert stats.chisquare(quarters).pvalue > 1e-4
