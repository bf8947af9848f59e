// Faker methods for barcodes, book numbers and vehicle identification numbers.
#include "providers/codes.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

using CodeWriter = void (*)(VantrelRng&, char*);

// Draws one code. The string is sized to Width before Write fills it through data(), and Write is
// given no length, so Width bounds what it may write. Any byte Write leaves untouched stays '\0'.
template <CodeWriter Write, std::size_t Width>
Result<std::string> code(FakerState& f) {
    std::string out(Width, '\0');
    Write(f.rng, out.data());
    return out;
}

// Every code has one width, so the batch writes straight into its str objects.
template <CodeWriter Write, std::size_t Width>
Result<FixedWidthBatch<CodeWriter>> codes(FakerState& f, std::uint64_t n) {
    // Nothing is drawn in this function. After the limit check, the batch carries a pointer to the
    // Faker, the count, the width and the writer.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return FixedWidthBatch<CodeWriter>{&f, n, Width, Write};
}

constexpr auto X = Access::Exclusive;

// Each code has a single method and a batch method that share one writer and one width constant,
// so a single value and every batch value have the same length.
constexpr auto kEan13 = method("ean13", X, &code<write_ean13, kEan13Width>,
                               "Generate a single EAN-13 barcode with valid check digit.");
constexpr auto kEan13s =
    method("ean13s", X, &codes<write_ean13, kEan13Width>, "Generate a batch of EAN-13 barcodes.", req("n"));
constexpr auto kEan8 =
    method("ean8", X, &code<write_ean8, kEan8Width>, "Generate a single EAN-8 barcode with valid check digit.");
constexpr auto kEan8s =
    method("ean8s", X, &codes<write_ean8, kEan8Width>, "Generate a batch of EAN-8 barcodes.", req("n"));
constexpr auto kUpcA =
    method("upc_a", X, &code<write_upc_a, kUpcAWidth>, "Generate a single UPC-A barcode with valid check digit.");
constexpr auto kUpcAs =
    method("upc_as", X, &codes<write_upc_a, kUpcAWidth>, "Generate a batch of UPC-A barcodes.", req("n"));
constexpr auto kUpcE = method("upc_e", X, &code<write_upc_e, kUpcEWidth>, "Generate a single UPC-E barcode.");
constexpr auto kUpcEs =
    method("upc_es", X, &codes<write_upc_e, kUpcEWidth>, "Generate a batch of UPC-E barcodes.", req("n"));
// The hyphens named in the docstring fall within kIsbn10Width characters, because the output
// string is exactly that long.
constexpr auto kIsbn10 = method("isbn10", X, &code<write_isbn10, kIsbn10Width>,
                                "Generate a single ISBN-10 with hyphens and valid check digit.");
constexpr auto kIsbn10s =
    method("isbn10s", X, &codes<write_isbn10, kIsbn10Width>, "Generate a batch of ISBN-10 codes.", req("n"));
constexpr auto kIsbn13 = method("isbn13", X, &code<write_isbn13, kIsbn13Width>,
                                "Generate a single ISBN-13 with hyphens and valid check digit.");
constexpr auto kIsbn13s =
    method("isbn13s", X, &codes<write_isbn13, kIsbn13Width>, "Generate a batch of ISBN-13 codes.", req("n"));
constexpr auto kVin = method("vin", X, &code<write_vin, kVinWidth>, "Generate a single VIN with valid check digit.");
constexpr auto kVins = method("vins", X, &codes<write_vin, kVinWidth>, "Generate a batch of VINs.", req("n"));

// There are fourteen entries, single before batch for each of the seven codes, and codes_methods
// returns a span over this static array.
constexpr MethodEntry kTable[] = {
    entry<kEan13>(),  entry<kEan13s>(),  entry<kEan8>(),   entry<kEan8s>(),   entry<kUpcA>(),
    entry<kUpcAs>(),  entry<kUpcE>(),    entry<kUpcEs>(),  entry<kIsbn10>(),  entry<kIsbn10s>(),
    entry<kIsbn13>(), entry<kIsbn13s>(), entry<kVin>(),    entry<kVins>(),
};

}  // namespace

std::span<const MethodEntry> codes_methods() { return kTable; }

}  // namespace vantrel::py
