// Faker methods for filler text, catalogue values, files, vehicles and colours.
#include <tuple>

#include "providers/text.hpp"
#include "python/locale_methods.hpp"

namespace vantrel::py {

namespace {

// Counts so large that the text could not be held in memory are refused with MemoryError before
// anything is drawn, instead of growing the text until allocation fails.

// ---- text ---------------------------------------------------------------------------------

struct SentenceGen {
    // Per-item generator for sentences. It points at the locale data rather than holding it, so
    // that data must stay alive until the LazyText is converted.
    const LocaleData* data;
    // Word count shared by every sentence in the batch.
    std::uint64_t words;
    void operator()(VantrelRng& r, std::string& out) const { append_sentence(r, *data, words, out); }
};
// Per-item generator for paragraphs. It also points at the FakerState's locale data.
struct ParagraphGen {
    const LocaleData* data;
    // Sentence count shared by every paragraph in the batch.
    std::uint64_t sentences;
    void operator()(VantrelRng& r, std::string& out) const { append_paragraph(r, *data, sentences, out); }
};
// Per-item generator for text blocks. Both bounds go to append_text unchanged, and this struct
// places no ordering rule on them.
struct TextGen {
    const LocaleData* data;
    std::uint64_t min_chars, max_chars;
    void operator()(VantrelRng& r, std::string& out) const { append_text(r, *data, min_chars, max_chars, out); }
};

// The size check runs before anything is drawn. A refused call therefore returns the error and
// leaves f.rng exactly as it was.
Result<std::string> sentence(FakerState& f, std::uint64_t word_count) {
    if (auto e = check_text_fits(1, min_sentence_bytes(word_count))) return std::move(*e);
    return generate_sentence(f.rng, f.data(), word_count);
}
// The batch limit is checked first, then n times the minimum bytes of one sentence. Both checks
// come before any draw. The returned LazyText draws nothing itself: the text is produced later,
// when to_py streams it through stream_text_batch.
Result<LazyText<SentenceGen>> sentences(FakerState& f, std::uint64_t n, std::uint64_t word_count) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    if (auto e = check_text_fits(n, min_sentence_bytes(word_count))) return std::move(*e);
    return text_batch(f, n, SentenceGen{&f.data(), word_count});
}
// Same pattern as sentence: it refuses sizes that cannot fit before touching the generator.
Result<std::string> paragraph(FakerState& f, std::uint64_t sentence_count) {
    if (auto e = check_text_fits(1, min_paragraph_bytes(sentence_count))) return std::move(*e);
    return generate_paragraph(f.rng, f.data(), sentence_count);
}
// Same order of checks as sentences: first the count, then n times the minimum bytes of one
// paragraph. Generation is again deferred to conversion.
Result<LazyText<ParagraphGen>> paragraphs(FakerState& f, std::uint64_t n, std::uint64_t sentence_count) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    if (auto e = check_text_fits(n, min_paragraph_bytes(sentence_count))) return std::move(*e);
    return text_batch(f, n, ParagraphGen{&f.data(), sentence_count});
}
// min_text_bytes takes both bounds, so the refusal depends on the pair and not just on max_chars.
Result<std::string> text(FakerState& f, std::uint64_t min_chars, std::uint64_t max_chars) {
    if (auto e = check_text_fits(1, min_text_bytes(min_chars, max_chars))) return std::move(*e);
    return generate_text(f.rng, f.data(), min_chars, max_chars);
}
// The checks run in the same order as sentences and paragraphs. Every block in the batch shares
// the one pair of bounds.
Result<LazyText<TextGen>> texts(FakerState& f, std::uint64_t n, std::uint64_t min_chars, std::uint64_t max_chars) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    if (auto e = check_text_fits(n, min_text_bytes(min_chars, max_chars))) return std::move(*e);
    return text_batch(f, n, TextGen{&f.data(), min_chars, max_chars});
}

// ---- values of the fixed lists ------------------------------------------------------------

using Appender = void (*)(VantrelRng&, std::string&);

// Adapts an appender that needs only the generator to the (rng, out) shape that text_batch calls.
// The appender is a template argument, so the struct holds no data and each instantiation is a
// distinct type.
template <Appender Append>
struct PlainText {
    void operator()(VantrelRng& r, std::string& out) const { Append(r, out); }
};

// There is no size check because the only input is the Faker itself, so the caller cannot make a
// value large.
template <Appender Append>
Result<std::string> plain_single(FakerState& f) {
    return returning<Append>(f.rng);
}
// Only the batch limit applies. No check_text_fits is made, since no caller argument sets how long
// each value is.
template <Appender Append>
Result<LazyText<PlainText<Append>>> plain_batch(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, PlainText<Append>{});
}

// Single hex colour, drawn straight from the Faker's generator.
Result<std::string> hex_color(FakerState& f) { return generate_hex_color(f.rng); }
// Every hex colour has the same width, kHexColorWidth. This lets to_py preallocate str objects of
// exactly that size and have write_hex_color fill their bytes in place. The batch keeps a pointer
// to f, which must outlive it until conversion.
Result<FixedWidthBatch<decltype(&write_hex_color)>> hex_colors(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return FixedWidthBatch<decltype(&write_hex_color)>{&f, n, kHexColorWidth, &write_hex_color};
}

using Rgb = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>;
// Turns the three components into a tuple so that to_py yields a Python 3-tuple. Each element goes
// through the uint8_t overload and becomes an int from 0 to 255.
Rgb rgb_tuple(VantrelRng& r) {
    const auto c = generate_rgb_color(r);
    return {c[0], c[1], c[2]};
}
// One colour, returned as the tuple above.
Result<Rgb> rgb_color(FakerState& f) { return rgb_tuple(f.rng); }
// When parallel is set, to_py builds the batch through generate_batch and converts the vector.
// Otherwise it calls rgb_tuple on f.rng once per item while filling the list.
Result<ValueBatch<decltype(&rgb_tuple)>> rgb_colors(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return value_batch(f, n, &rgb_tuple);
}

// The year is returned as a signed 64-bit value and becomes a Python int.
Result<std::int64_t> vehicle_year(FakerState& f) { return generate_vehicle_year(f.rng); }
// Same ValueBatch path as rgb_colors, with the generator function used directly.
Result<ValueBatch<decltype(&generate_vehicle_year)>> vehicle_years(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return value_batch(f, n, &generate_vehicle_year);
}

// Shorthand for the access mode. Every method registered in this file uses it.
constexpr auto X = Access::Exclusive;

// word_count may be omitted, and kDefaultWordCount then applies. The same default is used by the
// batch form below.
constexpr auto kSentence = method("sentence", X, &sentence, "Generate a single random sentence.",
                                  opt("word_count", kDefaultWordCount));
constexpr auto kSentences = method("sentences", X, &sentences, "Generate a batch of random sentences.", req("n"),
                                   opt("word_count", kDefaultWordCount));
constexpr auto kParagraph = method("paragraph", X, &paragraph, "Generate a single random paragraph.",
                                   opt("sentence_count", kDefaultSentenceCount));
constexpr auto kParagraphs = method("paragraphs", X, &paragraphs, "Generate a batch of random paragraphs.", req("n"),
                                    opt("sentence_count", kDefaultSentenceCount));
constexpr auto kText = method("text", X, &text, "Generate a single random text block.",
                              opt("min_chars", kDefaultMinChars), opt("max_chars", kDefaultMaxChars));
constexpr auto kTexts = method("texts", X, &texts, "Generate a batch of random text blocks.", req("n"),
                               opt("min_chars", kDefaultMinChars), opt("max_chars", kDefaultMaxChars));

// Each plain_single and plain_batch pair is instantiated per appender, so the product, file and
// vehicle methods share one code path and differ only in the appender.
constexpr auto kProductName = method("product_name", X, &plain_single<append_product_name>,
                                     "Generate a single random product name.");
constexpr auto kProductNames = method("product_names", X, &plain_batch<append_product_name>,
                                      "Generate a batch of random product names.", req("n"));
constexpr auto kProductCategory = method("product_category", X, &plain_single<append_product_category>,
                                         "Generate a single random product category.");
constexpr auto kProductCategories = method("product_categories", X, &plain_batch<append_product_category>,
                                           "Generate a batch of random product categories.", req("n"));
constexpr auto kDepartment =
    method("department", X, &plain_single<append_department>, "Generate a single random department name.");
constexpr auto kDepartments = method("departments", X, &plain_batch<append_department>,
                                     "Generate a batch of random department names.", req("n"));
constexpr auto kProductMaterial = method("product_material", X, &plain_single<append_product_material>,
                                         "Generate a single random product material.");
constexpr auto kProductMaterials = method("product_materials", X, &plain_batch<append_product_material>,
                                          "Generate a batch of random product materials.", req("n"));
constexpr auto kFileName =
    method("file_name", X, &plain_single<append_file_name>, "Generate a single random file name.");
constexpr auto kFileNames =
    method("file_names", X, &plain_batch<append_file_name>, "Generate a batch of random file names.", req("n"));
constexpr auto kFileExtension =
    method("file_extension", X, &plain_single<append_file_extension>, "Generate a single random file extension.");
constexpr auto kFileExtensions = method("file_extensions", X, &plain_batch<append_file_extension>,
                                        "Generate a batch of random file extensions.", req("n"));
constexpr auto kMimeType =
    method("mime_type", X, &plain_single<append_mime_type>, "Generate a single random MIME type.");
constexpr auto kMimeTypes =
    method("mime_types", X, &plain_batch<append_mime_type>, "Generate a batch of random MIME types.", req("n"));
constexpr auto kFilePath =
    method("file_path", X, &plain_single<append_file_path>, "Generate a single random file path.");
constexpr auto kFilePaths =
    method("file_paths", X, &plain_batch<append_file_path>, "Generate a batch of random file paths.", req("n"));
constexpr auto kVehicleMake =
    method("vehicle_make", X, &plain_single<append_vehicle_make>, "Generate a single random vehicle make.");
constexpr auto kVehicleMakes = method("vehicle_makes", X, &plain_batch<append_vehicle_make>,
                                      "Generate a batch of random vehicle makes.", req("n"));
constexpr auto kVehicleModel =
    method("vehicle_model", X, &plain_single<append_vehicle_model>, "Generate a single random vehicle model.");
constexpr auto kVehicleModels = method("vehicle_models", X, &plain_batch<append_vehicle_model>,
                                       "Generate a batch of random vehicle models.", req("n"));
// Takes no arguments besides the Faker itself.
constexpr auto kVehicleYear = method("vehicle_year", X, &vehicle_year, "Generate a single random vehicle year.");
constexpr auto kVehicleYears =
    method("vehicle_years", X, &vehicle_years, "Generate a batch of random vehicle years.", req("n"));
// Colour names come from the locale data through locale_single, unlike the fixed-list methods
// above.
constexpr auto kColor = method("color", X, &locale_single<append_color>, "Generate a single random color name.");
// This is the only batch in this file with a unique option. When it is true, to_py draws through
// generate_unique_batch, which can return an error that is then raised instead of a list.
constexpr auto kColors = method("colors", X, &locale_batch<append_color>, "Generate a batch of random color names.",
                                req("n"), opt("unique", false));
// Hex colours use the fixed-width path, not the lazy-text path.
constexpr auto kHexColor = method("hex_color", X, &hex_color, "Generate a single random hex color.");
constexpr auto kHexColors = method("hex_colors", X, &hex_colors, "Generate a batch of random hex colors.", req("n"));
constexpr auto kRgbColor = method("rgb_color", X, &rgb_color, "Generate a single random RGB color tuple.");
constexpr auto kRgbColors =
    method("rgb_colors", X, &rgb_colors, "Generate a batch of random RGB color tuples.", req("n"));

// 34 entries, each single method followed by its batch form. The order here is the order within
// this family in the type's method table.
constexpr MethodEntry kTable[] = {
    entry<kSentence>(),        entry<kSentences>(),        entry<kParagraph>(),       entry<kParagraphs>(),
    entry<kText>(),            entry<kTexts>(),            entry<kProductName>(),     entry<kProductNames>(),
    entry<kProductCategory>(), entry<kProductCategories>(), entry<kDepartment>(),     entry<kDepartments>(),
    entry<kProductMaterial>(), entry<kProductMaterials>(), entry<kFileName>(),        entry<kFileNames>(),
    entry<kFileExtension>(),   entry<kFileExtensions>(),   entry<kMimeType>(),        entry<kMimeTypes>(),
    entry<kFilePath>(),        entry<kFilePaths>(),        entry<kVehicleMake>(),     entry<kVehicleMakes>(),
    entry<kVehicleModel>(),    entry<kVehicleModels>(),    entry<kVehicleYear>(),     entry<kVehicleYears>(),
    entry<kColor>(),           entry<kColors>(),           entry<kHexColor>(),        entry<kHexColors>(),
    entry<kRgbColor>(),        entry<kRgbColors>(),
};

}  // namespace

// Exposes the static table for method_table to gather.
std::span<const MethodEntry> text_methods() { return kTable; }

}  // namespace vantrel::py
