// Sentences, paragraphs and text blocks from the locale's words; catalogue, file, vehicle and colour values.
#include "providers/text.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "providers/primitives.hpp"
#include "providers/transliteration.hpp"

namespace vantrel {

namespace {

// Appends `word` with its first character upper-cased (full Unicode mapping, so one character may
// become several); ASCII words take the fast path.
void append_capitalized(std::string& out, std::string_view word) {
    if (word.empty()) return;
    const auto first = static_cast<unsigned char>(word[0]);
    if (first < 0x80) {
        out.push_back(first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : static_cast<char>(first));
        out.append(word.substr(1));
        return;
    }
    const std::size_t end = utf8_first_char_size(word);
    if (end == 0) {  // malformed: kept as it is
        out.append(word);
        return;
    }
    append_unicode_upper(out, word.substr(0, end));
    out.append(word.substr(end));
}

// Length of the longest prefix of text[0, limit) that ends on a character boundary: a cut never
// leaves the lead byte of a character without its continuation bytes.
std::size_t boundary_at_most(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// A word list laid out for fast joining: each word followed by a space in a fixed 16-byte slot, so
// a word and its separator are written with one fixed-size copy. Only for lists of short non-empty
// ASCII words (the shared filler words); any other list is joined the plain way.
class PaddedWords {
public:
    static constexpr std::size_t kSlot = 16;

    explicit PaddedWords(StrList words) : source_(words) {
        usable_ = !words.empty() && words.size() <= kMaxWords;
        for (std::size_t i = 0; usable_ && i < words.size(); ++i) {
            const std::string_view w = words[i];
            usable_ = !w.empty() && w.size() < kSlot && std::all_of(w.begin(), w.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80;
            });
            if (!usable_) break;
            std::memcpy(slots_[i].data(), w.data(), w.size());
            slots_[i][w.size()] = ' ';
            lengths_[i] = static_cast<std::uint8_t>(w.size());
        }
    }

    // The layout of `words` if it is the list this one was made from and it could be laid out.
    const PaddedWords* for_list(StrList words) const {
        return usable_ && words.data() == source_.data() && words.size() == source_.size() ? this : nullptr;
    }

    std::size_t size() const { return source_.size(); }

    // k picks, each the one choose makes: a 32-bit draw over the list's indices. Drawing a run of
    // picks before writing any word keeps the source's state in registers: the byte stores of the
    // words could otherwise alias it.
    void draw(VantrelRng& rng, std::uint32_t* picks, std::size_t k) const {
        for (std::size_t i = 0; i < k; ++i) picks[i] = rng.draw_int_in<std::uint32_t>(0, last_);
    }

    // Writes word i and a space at p; returns the word's length (the space not counted).
    std::size_t write(std::uint32_t i, char* p) const {
        std::memcpy(p, slots_[i].data(), kSlot);
        return lengths_[i];
    }

private:
    static constexpr std::size_t kMaxWords = 256;
    StrList source_;
    std::uint32_t last_ = static_cast<std::uint32_t>(source_.size() - 1);
    bool usable_ = false;
    std::array<std::array<char, kSlot>, kMaxWords> slots_{};
    std::array<std::uint8_t, kMaxWords> lengths_{};
};

const PaddedWords* padded(StrList words) {
    static const PaddedWords shared_words(shared::text_words);
    return shared_words.for_list(words);
}

void capitalize_ascii(char* p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

// Joins padded words in a local buffer and hands them to the output a few kilobytes at a time, so
// the output grows without being cleared first and short texts reach it in one copy.
class Joiner {
public:
    Joiner(const PaddedWords& words, std::string& out) : words_(words), out_(out) {}
    Joiner(const Joiner&) = delete;
    Joiner& operator=(const Joiner&) = delete;
    // What is still buffered reaches the output through finish(), never from the destructor: a
    // destructor that appends would end the process when an allocation fails while unwinding.
    ~Joiner() = default;
    void finish() { flush(); }

    // `count` picked words, each followed by a space, the first capitalised if asked; returns
    // their length without the spaces.
    std::uint64_t words(VantrelRng& rng, std::uint64_t count, bool capitalize_first) {
        std::uint64_t total = 0;
        std::uint32_t picks[kRun];
        while (count > 0) {
            const auto k = static_cast<std::size_t>(std::min<std::uint64_t>(count, kRun));
            words_.draw(rng, picks, k);
            if (n_ + k * PaddedWords::kSlot > kBuffer) flush();
            char* p = buf_ + n_;
            if (capitalize_first) {
                capitalize_first = false;
                const std::size_t len = words_.write(picks[0], p);
                capitalize_ascii(p);
                p += len + 1;
                total += len;
                for (std::size_t i = 1; i < k; ++i) {
                    const std::size_t l = words_.write(picks[i], p);
                    p += l + 1;
                    total += l;
                }
            } else {
                for (std::size_t i = 0; i < k; ++i) {
                    const std::size_t l = words_.write(picks[i], p);
                    p += l + 1;
                    total += l;
                }
            }
            n_ = static_cast<std::size_t>(p - buf_);
            count -= k;
        }
        return total;
    }

    // The space after the last word (always still in the buffer) becomes `c`, or goes when c is 0.
    void end_with(char c) {
        if (c) {
            buf_[n_ - 1] = c;
        } else {
            --n_;
        }
    }
    void push(char c) {
        if (n_ + 1 > kBuffer) flush();
        buf_[n_++] = c;
    }

private:
    static constexpr std::size_t kRun = 64;
    static constexpr std::size_t kBuffer = 4096;
    static_assert(kRun * PaddedWords::kSlot <= kBuffer);

    void flush() {
        out_.append(buf_, n_);
        n_ = 0;
    }

    const PaddedWords& words_;
    std::string& out_;
    std::size_t n_ = 0;
    char buf_[kBuffer];
};

void sentence_padded(VantrelRng& rng, Joiner& j, std::uint64_t count) {
    j.words(rng, count, true);
    j.end_with('.');
}

}  // namespace

void append_sentence(VantrelRng& rng, const LocaleData& data, std::uint64_t words, std::string& out) {
    if (words == 0) return;
    const StrList table = data.text_words();
    if (table.empty()) {
        out.append("Lorem ipsum.");
        return;
    }
    if (const PaddedWords* fast = padded(table)) {
        Joiner j(*fast, out);
        sentence_padded(rng, j, words);
        j.finish();
        return;
    }
    append_capitalized(out, rng.choose(table));
    for (std::uint64_t i = 1; i < words; ++i) {
        out.push_back(' ');
        out.append(rng.choose(table));
    }
    out.push_back('.');
}

void append_paragraph(VantrelRng& rng, const LocaleData& data, std::uint64_t sentences, std::string& out) {
    if (sentences == 0) return;
    if (const PaddedWords* fast = padded(data.text_words())) {
        Joiner j(*fast, out);
        for (std::uint64_t i = 0; i < sentences; ++i) {
            if (i) j.push(' ');
            sentence_padded(rng, j, rng.draw_int_in<std::uint32_t>(5, 15));
        }
        j.finish();
        return;
    }
    for (std::uint64_t i = 0; i < sentences; ++i) {
        if (i) out.push_back(' ');
        const std::uint32_t words = rng.draw_int_in<std::uint32_t>(5, 15);
        append_sentence(rng, data, words, out);
    }
}

void append_text(VantrelRng& rng, const LocaleData& data, std::uint64_t min_chars, std::uint64_t max_chars,
                 std::string& out) {
    if (max_chars == 0) return;
    const std::size_t start = out.size();
    const StrList table = data.text_words();
    if (table.empty()) {
        // The fallback word keeps to the byte limit like any other text.
        constexpr std::string_view kFallback = "Lorem";
        out.append(kFallback.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(max_chars, kFallback.size()))));
        return;
    }
    std::uint64_t target = max_chars;
    if (min_chars < max_chars) {
        if (max_chars <= 0xFFFFFFFFull) {
            target = rng.draw_int_in<std::uint32_t>(static_cast<std::uint32_t>(min_chars),
                                                    static_cast<std::uint32_t>(max_chars));
        } else {
            target = rng.draw_int_in<std::uint64_t>(min_chars, max_chars);
        }
    }
    if (const PaddedWords* fast = padded(table)) {
        // Words are drawn in runs no longer than the text still certainly needs: each word adds at
        // most kSlot bytes with its space, so the source is drawn exactly as word-by-word drawing.
        Joiner j(*fast, out);
        std::uint64_t length = j.words(rng, 1, true);  // of the text; a space follows it
        while (length < target) {
            const std::uint64_t needed = (target - length + PaddedWords::kSlot - 1) / PaddedWords::kSlot;
            const std::uint64_t added = j.words(rng, needed, false);
            length += added + needed;
        }
        j.end_with(0);
        j.finish();
    } else {
        append_capitalized(out, rng.choose(table));
        while (out.size() - start < target) {
            out.push_back(' ');
            out.append(rng.choose(table));
        }
    }
    if (out.size() - start > max_chars) {
        const std::string_view text(out.data() + start, out.size() - start);
        out.resize(start + boundary_at_most(text, static_cast<std::size_t>(max_chars)));
    }
}

std::optional<Error> check_text_fits(std::uint64_t count, std::uint64_t bytes_each) {
    static const std::uint64_t physical = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long page = sysconf(_SC_PAGE_SIZE);
        return pages > 0 && page > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page)
                                     : ~std::uint64_t{0};
    }();
    if (bytes_each == 0 || count <= physical / bytes_each) return std::nullopt;
    std::string message = "cannot hold ";
    message += std::to_string(count);
    message += count == 1 ? " text of at least " : " texts of at least ";
    message += std::to_string(bytes_each);
    message += " bytes in memory";
    return Error{ErrorClass::Memory, std::move(message)};
}

void append_color(VantrelRng& rng, const LocaleData& data, std::string& out) {
    const StrList names = data.color_names();
    out.append(names.empty() ? std::string_view("Blue") : rng.choose(names));
}

namespace {

// A list's entries each in a fixed-size slot with a suffix after them, so one entry is written with
// one fixed-size copy: a directory with its separator, a base name with its dot, a product word with
// the space after it.
template <std::size_t Width>
struct Slot {
    std::array<char, Width> bytes{};
    std::uint8_t size = 0;
};

template <std::size_t Width, std::size_t N, class Suffix>
constexpr std::array<Slot<Width>, N> make_slots(const std::array<std::string_view, N>& list, Suffix suffix) {
    std::array<Slot<Width>, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view text = list[i];
        const std::string_view end = suffix(text);
        if (text.size() + end.size() > Width) throw "entry too long for its slot";
        std::size_t k = 0;
        for (char c : text) out[i].bytes[k++] = c;
        for (char c : end) out[i].bytes[k++] = c;
        out[i].size = static_cast<std::uint8_t>(k);
    }
    return out;
}

constexpr auto kDirectorySlots = make_slots<32>(kDirectories, [](std::string_view dir) {
    return dir.find('\\') != std::string_view::npos ? std::string_view("\\") : std::string_view("/");
});
constexpr auto kAdjectiveSlots =
    make_slots<16>(kProductAdjectives, [](std::string_view) { return std::string_view(" "); });
constexpr auto kMaterialSlots = make_slots<16>(kProductMaterials, [](std::string_view) { return std::string_view(" "); });
constexpr auto kNounSlots = make_slots<16>(kProductNouns, [](std::string_view) { return std::string_view(); });
constexpr auto kBaseNameSlots = make_slots<16>(kFileBaseNames, [](std::string_view) { return std::string_view("."); });
constexpr auto kExtensionSlots = [] {
    std::array<std::string_view, kFileTypes.size()> extensions{};
    for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i] = kFileTypes[i].extension;
    return make_slots<8>(extensions, [](std::string_view) { return std::string_view(); });
}();

// Writes the slots back to back at the end of out.
template <std::size_t... W>
void append_slots(std::string& out, const Slot<W>&... slots) {
    const std::size_t at = out.size();
    out.resize(at + (W + ...));
    char* p = out.data() + at;
    ((std::memcpy(p, slots.bytes.data(), W), p += slots.size), ...);
    out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace

// Every pick is drawn before anything is written.

void append_product_name(VantrelRng& rng, std::string& out) {
    const Slot<16>& adjective = rng.choose(kAdjectiveSlots);
    const Slot<16>& material = rng.choose(kMaterialSlots);
    const Slot<16>& noun = rng.choose(kNounSlots);
    append_slots(out, adjective, material, noun);
}

void append_file_name(VantrelRng& rng, std::string& out) {
    const Slot<16>& base = rng.choose(kBaseNameSlots);
    const Slot<8>& extension = rng.choose(kExtensionSlots);
    append_slots(out, base, extension);
}

void append_file_path(VantrelRng& rng, std::string& out) {
    const Slot<32>& dir = rng.choose(kDirectorySlots);
    const Slot<16>& base = rng.choose(kBaseNameSlots);
    const Slot<8>& extension = rng.choose(kExtensionSlots);
    append_slots(out, dir, base, extension);
}

void write_hex_color(VantrelRng& rng, char* out) {
    const std::array<std::uint8_t, 3> rgb = generate_rgb_color(rng);
    out[0] = '#';
    write_hex(out + 1, rgb.data(), rgb.size());
}

}  // namespace vantrel
