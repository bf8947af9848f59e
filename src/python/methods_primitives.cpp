// Faker methods for primitive values and pattern filling.
#include <memory>
#include <variant>

#include "providers/patterns.hpp"
#include "providers/primitives.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {


// Range checking and drawing both happen in generate_integer, which returns a Result. Every call
// draws from f.rng, so calls on one FakerState advance the same stream.
Result<std::int64_t> integer(FakerState& f, std::int64_t min, std::int64_t max) {
    return generate_integer(f.rng, min, max);
}
// Both checks run before anything is drawn, so a rejected call leaves f.rng untouched. The batch
// limit is checked first, so if n and the range are both bad, the batch-limit error is the one
// reported. The lambda captures min and max by value, and its type becomes part of ValueBatch's
// type, which is why the result type is written as R.
auto integers(FakerState& f, std::uint64_t n, std::int64_t min, std::int64_t max) {
    auto gen = [min, max](VantrelRng& r) { return draw_integer(r, min, max); };
    using R = Result<ValueBatch<decltype(gen)>>;
    if (auto e = check_batch_limit(n)) return R(std::move(*e));
    if (auto e = check_integer_range(min, max)) return R(std::move(*e));
    return R(value_batch(f, n, gen));
}

// Range checking is left to generate_float; the single-value path does no checks of its own here.
Result<double> float_(FakerState& f, double min, double max) { return generate_float(f.rng, min, max); }
// Same shape as integers: the batch limit first, then check_float_range, and only then value_batch
// is built with a generator that captures the bounds by value.
auto floats(FakerState& f, std::uint64_t n, double min, double max) {
    auto gen = [min, max](VantrelRng& r) { return r.draw_float_in(min, max); };
    using R = Result<ValueBatch<decltype(gen)>>;
    if (auto e = check_batch_limit(n)) return R(std::move(*e));
    if (auto e = check_float_range(min, max)) return R(std::move(*e));
    return R(value_batch(f, n, gen));
}

// Validation of probability happens inside generate_boolean; the batch form below checks it
// explicitly with check_probability instead.
Result<bool> boolean(FakerState& f, double probability) { return generate_boolean(f.rng, probability); }
// The probability is captured once, so every value in the batch is drawn with the same probability
// of true.
auto booleans(FakerState& f, std::uint64_t n, double probability) {
    auto gen = [probability](VantrelRng& r) { return r.draw_bool(probability); };
    using R = Result<ValueBatch<decltype(gen)>>;
    if (auto e = check_batch_limit(n)) return R(std::move(*e));
    if (auto e = check_probability(probability)) return R(std::move(*e));
    return R(value_batch(f, n, gen));
}

// Methods without parameters besides n share one shape.
template <auto Gen>
Result<decltype(Gen(std::declval<VantrelRng&>()))> single(FakerState& f) {
    // Gen is a function pointer fixed at compile time, and its return value converts straight into
    // the Result. No argument is checked because the generator takes only the rng.
    return Gen(f.rng);
}
// decltype(Gen) is the function pointer's type, so ValueBatch stores the pointer itself and calls
// it once per value. The batch limit is the only check.
template <auto Gen>
Result<ValueBatch<decltype(Gen)>> batch(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return value_batch(f, n, Gen);
}

template <auto Write, std::size_t Width>
Result<FixedWidthBatch<decltype(Write)>> fixed_batch(FakerState& f, std::uint64_t n) {
    // The batch limit is checked before anything is built, so an oversize n allocates nothing.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    // Nothing is written here: the batch only records a raw pointer to f, the count, the fixed
    // byte width of each value and the writer. f must therefore outlive the returned batch.
    return FixedWidthBatch<decltype(Write)>{&f, n, Width, Write};
}

template <PatternKind K>
Result<std::string> pattern_single(FakerState& f, std::string_view pattern) {
    // K selects which placeholders expand_pattern replaces; the pattern is not compiled on this
    // path.
    return expand_pattern(f.rng, pattern, K);
}
// Holding the compiled pattern through shared_ptr lets copies of the writer share one compiled
// pattern and keeps it alive for as long as the batch holds a writer. out must have room for the
// pattern's width, the width pattern_batch hands to FixedWidthBatch.
struct PatternWriter {
    std::shared_ptr<const CompiledPattern> pattern;
    void operator()(VantrelRng& r, char* out) const { pattern->write(r, out); }
};

// ASCII patterns give values of the pattern's width, written straight into their str objects;
// other patterns go through the general text batch.
template <PatternKind K>
struct PatternText {
    // This is a view, not a copy: the characters belong to the pattern argument, so they must stay
    // valid for as long as the LazyText that holds this functor.
    std::string_view pattern;
    void operator()(VantrelRng& r, std::string& out) const { append_pattern(r, pattern, K, out); }
};

// The variant lets pattern_batch pick the batch kind at run time, depending on whether the
// compiled pattern is ASCII.
template <PatternKind K>
using PatternBatch = std::variant<FixedWidthBatch<PatternWriter>, LazyText<PatternText<K>>>;

template <PatternKind K>
Result<PatternBatch<K>> pattern_batch(FakerState& f, std::string_view pattern, std::uint64_t n) {
    // The limit is checked before compiling, so a rejected n costs no compilation.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    auto compiled = std::make_shared<const CompiledPattern>(pattern, K);
    // In the ASCII case every value has the same byte width. For example, if size() is 6, each of
    // the n values is written into exactly 6 bytes by PatternWriter.
    if (compiled->ascii()) {
        const std::size_t width = compiled->size();
        return PatternBatch<K>{FixedWidthBatch<PatternWriter>{&f, n, width, PatternWriter{std::move(compiled)}}};
    }
    // In the non-ASCII case the compiled pattern is dropped, and each value is expanded again from
    // the raw pattern through append_pattern.
    return PatternBatch<K>{text_batch(f, n, PatternText<K>{pattern})};
}

// Every method in this file is registered with exclusive access; each one advances f.rng.
constexpr auto X = Access::Exclusive;

// The defaults given here are what Python callers get when min or max is omitted. The order of the
// parameter specs follows the C++ parameters after FakerState.
constexpr auto kInteger = method("integer", X, &integer, "Generate a single random integer within a range.",
                                 opt("min", std::int64_t{0}), opt("max", std::int64_t{100}));
// n has no default, so Python callers must pass it; min and max default as in integer.
constexpr auto kIntegers = method("integers", X, &integers, "Generate a batch of random integers within a range.",
                                  req("n"), opt("min", std::int64_t{0}), opt("max", std::int64_t{100}));
constexpr auto kFloat = method("float", X, &float_, "Generate a single random float within a range.",
                               opt("min", 0.0), opt("max", 1.0));
constexpr auto kFloats = method("floats", X, &floats, "Generate a batch of random floats within a range.", req("n"),
                                opt("min", 0.0), opt("max", 1.0));
constexpr auto kBoolean = method("boolean", X, &boolean,
                                 "Generate a single random boolean.\n\n"
                                 "Args:\n    probability: Probability of True (default: 0.5)\n\n"
                                 "Returns:\n    A random boolean value\n\n"
                                 "Raises:\n    ValueError: If probability is not in [0.0, 1.0]",
                                 opt("probability", 0.5));
constexpr auto kBooleans = method("booleans", X, &booleans,
                                  "Generate a batch of random booleans.\n\n"
                                  "Args:\n    n: Number of booleans to generate\n"
                                  "    probability: Probability of True (default: 0.5)\n\n"
                                  "Returns:\n    List of random boolean values\n\n"
                                  "Raises:\n    ValueError: If n exceeds the maximum batch size (10 million)\n"
                                  "                or probability is not in [0.0, 1.0]",
                                  req("n"), opt("probability", 0.5));
// The single form goes through single<>. The batch form below uses fixed_batch with kUuidWidth, so
// each UUID is written into a fixed-width slot rather than built as a separate string.
constexpr auto kUuid = method("uuid", X, &single<generate_uuid>, "Generate a single random UUID (version 4).");
constexpr auto kUuids =
    method("uuids", X, &fixed_batch<write_uuid, kUuidWidth>, "Generate a batch of random UUIDs (version 4).", req("n"));
// MD5 and SHA256 follow the UUID pair: single<> for one value, and fixed_batch with the matching
// width constant for a batch.
constexpr auto kMd5 = method("md5", X, &single<generate_md5>, "Generate a single random MD5 hash.");
constexpr auto kMd5s = method("md5s", X, &fixed_batch<write_md5, kMd5Width>, "Generate a batch of random MD5 hashes.", req("n"));
constexpr auto kSha256 = method("sha256", X, &single<generate_sha256>, "Generate a single random SHA256 hash.");
constexpr auto kSha256s =
    method("sha256s", X, &fixed_batch<write_sha256, kSha256Width>, "Generate a batch of random SHA256 hashes.", req("n"));
// Coordinates use batch<> rather than fixed_batch, because their values are numbers or tuples, not
// fixed-width text.
constexpr auto kLatitude = method("latitude", X, &single<generate_latitude>,
                                  "Generate a single random latitude in [-90.0, 90.0].\n\n"
                                  "Returns:\n    A random latitude value");
constexpr auto kLatitudes = method("latitudes", X, &batch<generate_latitude>,
                                   "Generate a batch of random latitudes in [-90.0, 90.0].\n\n"
                                   "Args:\n    n: Number of latitudes to generate\n\n"
                                   "Returns:\n    List of random latitude values\n\n"
                                   "Raises:\n    ValueError: If n exceeds the maximum batch size (10 million)",
                                   req("n"));
constexpr auto kLongitude = method("longitude", X, &single<generate_longitude>,
                                   "Generate a single random longitude in [-180.0, 180.0].\n\n"
                                   "Returns:\n    A random longitude value");
constexpr auto kLongitudes = method("longitudes", X, &batch<generate_longitude>,
                                    "Generate a batch of random longitudes in [-180.0, 180.0].\n\n"
                                    "Args:\n    n: Number of longitudes to generate\n\n"
                                    "Returns:\n    List of random longitude values\n\n"
                                   "Raises:\n    ValueError: If n exceeds the maximum batch size (10 million)",
                                    req("n"));
constexpr auto kCoordinate = method("coordinate", X, &single<generate_coordinate>,
                                    "Generate a single random coordinate pair (latitude, longitude).\n\n"
                                    "Returns:\n    A (latitude, longitude) tuple");
constexpr auto kCoordinates = method("coordinates", X, &batch<generate_coordinate>,
                                     "Generate a batch of random coordinate pairs (latitude, longitude).\n\n"
                                     "Args:\n    n: Number of coordinates to generate\n\n"
                                     "Returns:\n    List of (latitude, longitude) tuples\n\n"
                                   "Raises:\n    ValueError: If n exceeds the maximum batch size (10 million)",
                                     req("n"));

// Each pattern method takes pattern and then n, in the order of pattern_batch's parameters. The
// PatternKind template argument is the only difference between the four pairs.
constexpr auto kNumerify = method("numerify", X, &pattern_single<PatternKind::Numerify>,
                                  "Replace `#` with random digits in a pattern string.", req("pattern"));
constexpr auto kNumerifyBatch = method("numerify_batch", X, &pattern_batch<PatternKind::Numerify>,
                                       "Replace `#` with random digits in batch.", req("pattern"), req("n"));
constexpr auto kLetterify = method("letterify", X, &pattern_single<PatternKind::Letterify>,
                                   "Replace `?` with random lowercase letters in a pattern string.", req("pattern"));
constexpr auto kLetterifyBatch = method("letterify_batch", X, &pattern_batch<PatternKind::Letterify>,
                                        "Replace `?` with random lowercase letters in batch.", req("pattern"), req("n"));
constexpr auto kBothify = method("bothify", X, &pattern_single<PatternKind::Bothify>,
                                 "Replace `#` with digits and `?` with lowercase letters.", req("pattern"));
constexpr auto kBothifyBatch =
    method("bothify_batch", X, &pattern_batch<PatternKind::Bothify>,
           "Replace `#` with digits and `?` with lowercase letters in batch.", req("pattern"), req("n"));
constexpr auto kLexify = method("lexify", X, &pattern_single<PatternKind::Lexify>,
                                "Replace `?` with random uppercase letters in a pattern string.", req("pattern"));
constexpr auto kLexifyBatch = method("lexify_batch", X, &pattern_batch<PatternKind::Lexify>,
                                     "Replace `?` with random uppercase letters in batch.", req("pattern"), req("n"));

// entry<> is instantiated once per method constant. The table's contents are all the binder learns
// of this file's methods.
constexpr MethodEntry kTable[] = {
    entry<kInteger>(),     entry<kIntegers>(),      entry<kFloat>(),          entry<kFloats>(),
    entry<kBoolean>(),     entry<kBooleans>(),      entry<kUuid>(),           entry<kUuids>(),
    entry<kMd5>(),         entry<kMd5s>(),          entry<kSha256>(),         entry<kSha256s>(),
    entry<kLatitude>(),    entry<kLatitudes>(),     entry<kLongitude>(),      entry<kLongitudes>(),
    entry<kCoordinate>(),  entry<kCoordinates>(),   entry<kNumerify>(),       entry<kNumerifyBatch>(),
    entry<kLetterify>(),   entry<kLetterifyBatch>(), entry<kBothify>(),       entry<kBothifyBatch>(),
    entry<kLexify>(),      entry<kLexifyBatch>(),
};

}  // namespace

// The span refers to a constant array with static storage, so it stays valid for the life of the
// program.
std::span<const MethodEntry> primitive_methods() { return kTable; }

}  // namespace vantrel::py
