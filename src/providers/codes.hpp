// Product barcodes, book numbers and vehicle identification numbers, each with its check character.
#pragma once

#include <cstddef>
#include <string>

#include "core/rng.hpp"
#include "core/text.hpp"
#include "providers/primitives.hpp"

namespace vantrel {

// Every code has one width; the write_ forms put exactly that many characters at out.
inline constexpr std::size_t kEan13Width = 13, kEan8Width = 8, kUpcAWidth = 12, kUpcEWidth = 8;
inline constexpr std::size_t kIsbn10Width = 13, kIsbn13Width = 17, kVinWidth = 17;

// Twelve digits and the mod-10 check digit (weights 1, 3, 1, ...).
void write_ean13(VantrelRng& rng, char* out);
// Seven digits and the mod-10 check digit (weights 3, 1, 3, ...).
void write_ean8(VantrelRng& rng, char* out);
// Eleven digits and the mod-10 check digit (weights 3, 1, 3, ...).
void write_upc_a(VantrelRng& rng, char* out);
// "0", six digits in a zero-suppressed form that a UPC-A number really compresses to, and the check
// digit of that UPC-A number. Six digits that no UPC-A number compresses to are drawn again.
void write_upc_e(VantrelRng& rng, char* out);
// "G-PPP-TTTTT-C": a one-digit registration group, eight digits and the mod-11 check ("X" for 10).
void write_isbn10(VantrelRng& rng, char* out);
// "978-G-PPP-TTTTT-C" or "979-G-...": a prefix, a one-digit registration group of that prefix,
// eight digits and the mod-10 check digit.
void write_isbn13(VantrelRng& rng, char* out);
// Seventeen characters without I, O and Q; position 10 is a model-year code and position 9 the
// mod-11 check ("X" for 10).
void write_vin(VantrelRng& rng, char* out);

inline void append_ean13(VantrelRng& rng, std::string& out) { write_ean13(rng, grow(out, kEan13Width)); }
inline void append_ean8(VantrelRng& rng, std::string& out) { write_ean8(rng, grow(out, kEan8Width)); }
inline void append_upc_a(VantrelRng& rng, std::string& out) { write_upc_a(rng, grow(out, kUpcAWidth)); }
inline void append_upc_e(VantrelRng& rng, std::string& out) { write_upc_e(rng, grow(out, kUpcEWidth)); }
inline void append_isbn10(VantrelRng& rng, std::string& out) { write_isbn10(rng, grow(out, kIsbn10Width)); }
inline void append_isbn13(VantrelRng& rng, std::string& out) { write_isbn13(rng, grow(out, kIsbn13Width)); }
inline void append_vin(VantrelRng& rng, std::string& out) { write_vin(rng, grow(out, kVinWidth)); }

inline std::string generate_ean13(VantrelRng& rng) { return returning<append_ean13>(rng); }
inline std::string generate_ean8(VantrelRng& rng) { return returning<append_ean8>(rng); }
inline std::string generate_upc_a(VantrelRng& rng) { return returning<append_upc_a>(rng); }
inline std::string generate_upc_e(VantrelRng& rng) { return returning<append_upc_e>(rng); }
inline std::string generate_isbn10(VantrelRng& rng) { return returning<append_isbn10>(rng); }
inline std::string generate_isbn13(VantrelRng& rng) { return returning<append_isbn13>(rng); }
inline std::string generate_vin(VantrelRng& rng) { return returning<append_vin>(rng); }

}  // namespace vantrel
