"""Filler text: sentences, paragraphs and text blocks, their counts, byte limits and batches."""

import re

import pytest

from conftest import LOCALES, seeded

SENTENCE = re.compile(r"[A-Z][a-z]*(?: [a-z]+)*\.")


def words_of(sentence):
    assert SENTENCE.fullmatch(sentence), sentence
    return sentence[:-1].lower().split(" ")


@pytest.mark.parametrize("word_count", [1, 2, 10, 57])
def test_sentences_have_the_asked_number_of_words(word_count):
    f = seeded(3)
    for s in f.sentences(200, word_count) + [f.sentence(word_count)]:
        assert len(words_of(s)) == word_count


def test_zero_counts_give_empty_text_and_draw_nothing():
    f, g = seeded(8), seeded(8)
    assert f.sentence(word_count=0) == "" and f.paragraph(sentence_count=0) == ""
    assert f.text(max_chars=0) == "" and f.text(min_chars=10, max_chars=0) == ""
    assert f.sentences(3, 0) == ["", "", ""] and f.paragraphs(2, 0) == ["", ""] and f.texts(2, 5, 0) == ["", ""]
    assert f.integer() == g.integer()


@pytest.fixture(scope="module")
def filler_words():
    """Every word the sentences use (3000 sentences of 15 words reach all of them)."""
    return {w for s in seeded(4).sentences(3000, 15) for w in words_of(s)}


def test_words_come_from_one_shared_table_of_199_words(filler_words):
    assert len(filler_words) == 199
    assert {"lorem", "ipsum", "dolor", "vulputate"} <= filler_words
    # The table is shared: every locale writes the same sentence for the same seed.
    assert len({seeded(11, loc).paragraph() for loc in LOCALES}) == 1


def test_paragraphs_are_sentences_of_five_to_fifteen_words():
    counts = set()
    for sentence_count in (1, 5, 9):
        for p in seeded(sentence_count).paragraphs(300, sentence_count):
            sentences = re.findall(r"[^.]+\.", p)
            assert " ".join(s.strip() for s in sentences) == p
            assert len(sentences) == sentence_count
            counts.update(len(words_of(s.strip())) for s in sentences)
    assert counts == set(range(5, 16))


@pytest.mark.parametrize(
    "min_chars, max_chars",
    [(50, 200), (0, 1), (1, 2), (0, 5), (300, 100), (100, 100), (7, 8), (1000, 5000), (0, 40)],
)
def test_text_length_lies_between_the_bounds_in_bytes(min_chars, max_chars):
    f = seeded(min_chars + max_chars)
    for t in f.texts(300, min_chars, max_chars) + [f.text(min_chars, max_chars)]:
        size = len(t.encode("utf-8"))
        # ASCII words: the text grows past the target (at least min_chars) and is cut at max_chars.
        assert min(min_chars, max_chars) <= size <= max_chars, (t, min_chars, max_chars)
        if min_chars >= max_chars:
            assert size == max_chars
        assert t[:1].isupper()
        assert re.fullmatch(r"[A-Za-z]+(?: [a-z]+)* ?", t), t


def test_text_cut_can_end_inside_a_word_or_after_a_space(filler_words):
    endings = set()
    for t in seeded(5).texts(2000, 20, 30):
        last = t.rsplit(" ", 1)[-1]
        endings.add("space" if t.endswith(" ") else "word" if last.lower() in filler_words else "partial")
    assert endings == {"space", "word", "partial"}


def test_every_locale_keeps_texts_within_their_byte_limit(locale_fake):
    for t in locale_fake.texts(500, 10, 40):
        assert 10 <= len(t.encode("utf-8")) <= 40


SINGLES = [
    ("sentence", "sentences", ()),
    ("sentence", "sentences", (3,)),
    ("paragraph", "paragraphs", ()),
    ("paragraph", "paragraphs", (2,)),
    ("text", "texts", ()),
    ("text", "texts", (5, 2000)),
]


@pytest.mark.parametrize("single, plural, args", SINGLES)
def test_batches_equal_repeated_singles(single, plural, args):
    for locale in ("en_US", "ja_JP"):
        a, b = seeded(42, locale), seeded(42, locale)
        assert getattr(a, plural)(25, *args) == [getattr(b, single)(*args) for _ in range(25)]
        assert a.integer() == b.integer()


@pytest.mark.parametrize("plural", ["sentences", "paragraphs", "texts"])
def test_parallel_batches_are_the_chunks_of_child_sources(plural):
    f = seeded(12)
    f.set_parallel(True, 4)
    batch = getattr(f, plural)(10)
    # Four child seeds are the parent's next four 64-bit draws; chunks of 3, 3, 2 and 2 values.
    parent = seeded(12)
    seeds = [parent.integer(-(2**63), 2**63 - 1) % 2**64 for _ in range(4)]
    expected = []
    for seed, size in zip(seeds, (3, 3, 2, 2)):
        expected += getattr(seeded(seed), plural)(size)
    assert batch == expected
    assert batch != getattr(seeded(12), plural)(10)
    assert f.integer() == parent.integer()


def test_batch_limit_comes_first():
    f = seeded(1)
    for call in (lambda: f.sentences(10_000_001), lambda: f.paragraphs(10_000_001, 0),
                 lambda: f.texts(10_000_001, 300, 100)):
        with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
            call()
    assert f.sentences(0) == [] and f.paragraphs(0) == [] and f.texts(0) == []


@pytest.mark.parametrize("method, bad", [("sentence", -1), ("paragraph", 2.0), ("text", "5")])
def test_counts_are_unsigned_integers(method, bad):
    with pytest.raises((TypeError, OverflowError)) as info:
        getattr(seeded(1), method)(bad)
    assert any("while processing" in n for n in info.value.__notes__)


def test_seeded_golden_values():
    # Pinned from a first run; the engine tests check the draw order behind them.
    f = seeded(2024)
    assert f.sentence(4) == "Phasellus consequat vel vivamus."
    assert f.paragraph(1) == "Neque cursus taciti accumsan nibh in fermentum sem elit hac ac nibh."
    assert f.text(10, 30) == "Fugiat sapien non ultricies"


@pytest.mark.parametrize(
    "method, args",
    [("sentence", (10**15,)), ("sentences", (2, 10**15)), ("paragraph", (2**64 - 1,)), ("paragraphs", (10, 10**14)),
     ("text", (10**15, 10**16)), ("texts", (3, 2**64 - 1, 2**64 - 1)), ("password", (10**15,)),
     ("passwords", (1000, 10**13))],
)
def test_texts_too_large_for_memory_are_refused_before_drawing(method, args):
    f, g = seeded(2), seeded(2)
    with pytest.raises(MemoryError, match=r"^cannot hold \d+ texts? of at least \d+ bytes in memory$"):
        getattr(f, method)(*args)
    assert f.integer() == g.integer()
