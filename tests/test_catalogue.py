"""Catalogue values, file names and paths, vehicles and colours."""

import mimetypes
import sys
import re
from collections import Counter
from pathlib import PurePosixPath, PureWindowsPath

import pytest

from conftest import LOCALES, seeded

# Sizes of the colour tables per locale.
COLOR_COUNTS = {"en_US": 144, "de_DE": 50, "fr_FR": 50, "es_ES": 50, "it_IT": 50, "ja_JP": 50, "en_GB": 50}

# Where Python's own table registers a format under another name than ours: the newer or the
# vendor registration of the same format. Every other extension Python knows must agree exactly.
MIME_ALIASES = {
    "js": ("application/javascript", "text/javascript"),
    "xml": ("application/xml", "text/xml"),
    "ico": ("image/x-icon", "image/vnd.microsoft.icon"),
    "wav": ("audio/wav", "audio/vnd.wave"),
    "avi": ("video/x-msvideo", "video/vnd.avi"),
    "mkv": ("video/x-matroska", "video/matroska"),
    "yaml": ("application/x-yaml", "application/yaml"),
}


def file_types():
    """Extension and MIME type of the same row: both methods pick one row, so equal seeds align them."""
    exts, mimes = seeded(90).file_extensions(4000), seeded(90).mime_types(4000)
    pairs = set(zip(exts, mimes))
    assert len(pairs) == len(set(exts)) == 40
    return pairs


@pytest.mark.skipif(sys.version_info < (3, 14), reason="older interpreters' MIME tables name some types differently")
def test_extensions_and_mime_types_agree_with_pythons_table():
    table = mimetypes.MimeTypes()  # the built-in table only, the same on every machine
    known = 0
    for ext, mime in file_types():
        if ext in MIME_ALIASES:
            ours, theirs = MIME_ALIASES[ext]
            guessed_alias = table.guess_type("x." + ext, strict=False)[0]
            # Older interpreters' tables lack some newer types; where the table has one, it must agree.
            assert mime == ours and guessed_alias in (theirs, None)
            continue
        guessed = table.guess_type("x." + ext, strict=False)
        if guessed == (None, None):
            continue  # Python's table does not know it (sql, rs, java, rb)
        known += 1
        # gz is an encoding to Python: check from the type's side instead.
        assert mime == guessed[0] or "." + ext in table.guess_all_extensions(mime, strict=False), ext
    assert known == 40 - len(MIME_ALIASES) - 4


def test_file_paths_parse_into_the_listed_directories():
    extensions = {ext for ext, _ in file_types()}
    dirs, bases = Counter(), set()
    for path in seeded(7).file_paths(6000):
        if path.startswith("C:"):
            p = PureWindowsPath(path)
            assert "/" not in path and p.drive == "C:"
            assert str(p.parent) in {r"C:\Users\User\Documents", r"C:\Users\User\Downloads", r"C:\Users\User\Desktop"}
        else:
            p = PurePosixPath(path)
            assert "\\" not in path and p.is_absolute()
        dirs[str(p.parent)] += 1
        assert p.suffix[1:] in extensions
        bases.add(p.stem)
    assert len(dirs) == 20 and len(bases) == 30
    assert {"/tmp", "/var/log", "/data/imports", "/home/user/documents"} <= set(dirs)


def test_file_names_are_a_base_and_an_extension():
    extensions = {ext for ext, _ in file_types()}
    names = seeded(8).file_names(3000)
    assert all(re.fullmatch(r"[a-z]+\.[a-z0-9]+", n) and n.split(".")[1] in extensions for n in names)
    assert {"report", "chart", "readme"} <= {n.split(".")[0] for n in names}


def test_catalogue_lists():
    f = seeded(9)
    departments = set(f.departments(3000))
    categories = set(f.product_categories(3000))
    materials = set(f.product_materials(3000))
    assert len(departments) == 25 and len(categories) == 24 and len(materials) == 23
    assert departments - categories == {"Accessories"}
    assert {"Carbon Fiber", "Aluminum", "Wool"} <= materials
    names = f.product_names(5000)
    adjectives, nouns = set(), set()
    for name in names:
        m = re.fullmatch(r"(\w+) (.+) (\w+)", name)
        assert m and m[2] in materials, name
        adjectives.add(m[1])
        nouns.add(m[3])
    assert len(adjectives) == 30 and len(nouns) == 30
    assert {"Ergonomic", "Compact"} <= adjectives and {"Chair", "Bottle"} <= nouns


def test_vehicle_models_belong_to_their_make_and_makes_weigh_equally():
    # Both methods pick the make row first, so equal seeds pair each model with its make.
    by_make = {}
    for seed in range(3000):
        by_make.setdefault(seeded(seed).vehicle_make(), set()).add(seeded(seed).vehicle_model())
    assert len(by_make) == 20
    assert sorted(len(m) for m in by_make.values()) == [5] * 4 + [6] * 16
    assert by_make["Tesla"] == {"Model 3", "Model Y", "Model S", "Model X", "Cybertruck"}
    assert "Cybertruck" not in by_make["Ford"] and "e-tron" in by_make["Audi"]
    counts = Counter(seeded(10).vehicle_models(30000))
    five = sum(counts[m] for m in by_make["Fiat"]) / 5
    six = sum(counts[m] for m in by_make["Toyota"]) / 6
    assert five > six * 1.1  # each model of a five-model make gets a fifth of its make's share


def test_vehicle_years_cover_1990_to_2025():
    f = seeded(11)
    years = f.vehicle_years(5000) + [f.vehicle_year()]
    assert all(type(y) is int for y in years)
    assert set(years) == set(range(1990, 2026))


@pytest.mark.parametrize("locale", LOCALES)
def test_every_locale_serves_all_its_colour_names(locale):
    f = seeded(12, locale)
    names = f.colors(COLOR_COUNTS[locale], unique=True)
    assert len(set(names)) == COLOR_COUNTS[locale]
    assert f.color() in names
    with pytest.raises(ValueError, match=rf"^unique value generation exhausted: requested {COLOR_COUNTS[locale] + 1} "
                                         rf"but could only generate {COLOR_COUNTS[locale]} unique values$"):
        f.colors(COLOR_COUNTS[locale] + 1, unique=True)


def test_colour_names_are_in_the_locale_language():
    assert {"Red", "Blue"} <= set(seeded(1).colors(3000))
    assert {"Rot", "Blau"} <= set(seeded(1, "de_DE").colors(3000))
    assert {"赤", "青"} <= set(seeded(1, "ja_JP").colors(3000))
    assert seeded(1, "ja_JP").colors(5) != seeded(1, "en_US").colors(5)


def test_hex_and_rgb_colours_draw_the_same_bytes():
    hexes, rgbs = seeded(13).hex_colors(3000), seeded(13).rgb_colors(3000)
    assert all(re.fullmatch(r"#[0-9a-f]{6}", h) for h in hexes)
    assert all(isinstance(c, tuple) and len(c) == 3 and all(0 <= v <= 255 for v in c) for c in rgbs)
    assert hexes == ["#%02x%02x%02x" % c for c in rgbs]
    assert {v for c in rgbs for v in c} == set(range(256))
    f, g = seeded(14), seeded(14)
    assert f.hex_color() == "#%02x%02x%02x" % g.rgb_color()


PLAIN = ["product_name", "product_category", "department", "product_material", "file_name", "file_extension",
         "mime_type", "file_path", "vehicle_make", "vehicle_model", "vehicle_year", "color", "hex_color", "rgb_color"]
PLURAL = {"product_category": "product_categories", "vehicle_year": "vehicle_years", "color": "colors"}


def plural(single):
    return PLURAL.get(single, single + "s")


@pytest.mark.parametrize("single", PLAIN)
def test_batches_equal_repeated_singles_and_honour_the_limit(single):
    for locale in ("en_US", "ja_JP"):
        a, b = seeded(42, locale), seeded(42, locale)
        batch = getattr(a, plural(single))
        assert batch(40) == [getattr(b, single)() for _ in range(40)]
        assert a.integer() == b.integer()
        assert batch(0) == []
        with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
            batch(10_000_001)


@pytest.mark.parametrize("single", PLAIN)
def test_parallel_batches_are_the_chunks_of_child_sources(single):
    f = seeded(15)
    f.set_parallel(True, 3)
    batch = getattr(f, plural(single))(8)
    parent = seeded(15)
    seeds = [parent.integer(-(2**63), 2**63 - 1) % 2**64 for _ in range(3)]
    expected = []
    for seed, size in zip(seeds, (3, 3, 2)):
        expected += getattr(seeded(seed), plural(single))(size)
    assert batch == expected


def test_only_colors_takes_unique():
    f = seeded(1)
    assert f.colors(3, unique=False) == seeded(1).colors(3)
    with pytest.raises(TypeError):
        f.file_paths(3, unique=True)


def test_seeded_golden_values():
    # Pinned from a first run; the engine tests check the draw order behind them.
    f = seeded(2024)
    assert [f.product_name(), f.file_path(), f.vehicle_model(), f.vehicle_year(), f.hex_color(), f.rgb_color()] == \
        ["Tasty Carbon Fiber Wallet", "/data/imports/budget.avi", "Leaf", 2014, "#0c0f6f", (115, 39, 41)]
