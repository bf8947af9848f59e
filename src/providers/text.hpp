// Filler text, shop catalogue values, file names and paths, vehicles and colours.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "core/text.hpp"
#include "locale/locale.hpp"

namespace vantrel {

// ---- text from the locale's words -------------------------------------------------------------

// `words` picked words, the first one capitalised, joined by spaces, and a full stop. Zero words
// give nothing; an empty word table gives "Lorem ipsum." without drawing.
void append_sentence(VantrelRng& rng, const LocaleData& data, std::uint64_t words, std::string& out);

// `sentences` sentences of 5 to 15 words each (the count drawn before each sentence's words),
// joined by spaces.
void append_paragraph(VantrelRng& rng, const LocaleData& data, std::uint64_t sentences, std::string& out);

// Words joined by spaces, the first capitalised, until the text reaches a target length in bytes
// drawn from [min_chars, max_chars] (max_chars itself when min_chars >= max_chars, without a
// draw); then cut to at most max_chars bytes on a character boundary. max_chars 0 gives nothing,
// an empty word table "Lorem" (also cut to max_chars), both without drawing. Never fails.
void append_text(VantrelRng& rng, const LocaleData& data, std::uint64_t min_chars, std::uint64_t max_chars,
                 std::string& out);

inline constexpr std::uint64_t kDefaultWordCount = 10;
inline constexpr std::uint64_t kDefaultSentenceCount = 5;
inline constexpr std::uint64_t kDefaultMinChars = 50;
inline constexpr std::uint64_t kDefaultMaxChars = 200;

// Lower bounds of a value's size in bytes, whatever the word table holds (words may even be empty).
inline std::uint64_t min_sentence_bytes(std::uint64_t words) { return words; }
inline std::uint64_t min_paragraph_bytes(std::uint64_t sentences) {
    return sentences > ~std::uint64_t{0} / 5 ? ~std::uint64_t{0} : sentences * 5;  // five words a sentence
}
inline std::uint64_t min_text_bytes(std::uint64_t min_chars, std::uint64_t max_chars) {
    const std::uint64_t least = std::min(min_chars, max_chars);
    return least > 3 ? least - 3 : 0;  // a cut backs off by at most three bytes of a character
}

// MemoryError when `count` values of at least `bytes_each` bytes could not be held even in all of
// the machine's physical memory: such a request would otherwise grow until allocation fails.
std::optional<Error> check_text_fits(std::uint64_t count, std::uint64_t bytes_each);

// A colour name of the locale; "Blue" without drawing when the table is empty.
void append_color(VantrelRng& rng, const LocaleData& data, std::string& out);

// ---- fixed lists, the same in every locale ----------------------------------------------------

inline constexpr std::array<std::string_view, 25> kDepartments{
    "Accessories", "Automotive", "Baby",   "Beauty", "Books",      "Clothing", "Computers", "Electronics", "Food",
    "Games",       "Garden",     "Grocery", "Health", "Home",      "Industrial", "Jewelry", "Kids",      "Movies",
    "Music",       "Outdoors",   "Pets",   "Shoes",  "Sports",     "Tools",    "Toys",
};

// Every department but Accessories, in the same order.
inline constexpr std::array<std::string_view, 24> kProductCategories = [] {
    std::array<std::string_view, 24> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kDepartments[i + 1];
    return out;
}();

inline constexpr std::array<std::string_view, 30> kProductAdjectives{
    "Aerodynamic", "Durable",  "Elegant",    "Ergonomic", "Fantastic", "Generic",   "Gorgeous", "Handcrafted",
    "Handmade",    "Incredible", "Intelligent", "Licensed", "Luxurious", "Modern",  "Organic",  "Practical",
    "Recycled",    "Refined",  "Rustic",     "Sleek",     "Small",     "Sturdy",    "Tasty",    "Ultra",
    "Unbranded",   "Vintage",  "Bespoke",    "Electronic", "Premium",  "Compact",
};

inline constexpr std::array<std::string_view, 23> kProductMaterials{
    "Aluminum", "Bamboo", "Bronze", "Carbon Fiber", "Ceramic", "Concrete", "Copper",  "Cotton",
    "Fabric",   "Frozen", "Glass",  "Granite",      "Iron",    "Leather",  "Linen",   "Metal",
    "Plastic",  "Rubber", "Silk",   "Steel",        "Stone",   "Wood",     "Wool",
};

inline constexpr std::array<std::string_view, 30> kProductNouns{
    "Bacon", "Ball",   "Bench",  "Bike",     "Car",   "Chair",  "Cheese", "Chicken", "Chips",    "Clock",
    "Computer", "Fish", "Gloves", "Hat",     "Keyboard", "Lamp", "Mouse", "Pants",  "Pizza",    "Salad",
    "Sausages", "Shirt", "Shoes", "Soap",    "Table", "Towels", "Tuna",   "Watch",   "Wallet",   "Bottle",
};

inline constexpr std::array<std::string_view, 30> kFileBaseNames{
    "report", "summary", "data",     "backup",   "invoice", "receipt", "document", "presentation",
    "spreadsheet", "image", "photo", "video",    "audio",   "archive", "config",   "readme",
    "notes",  "draft",   "final",    "template", "budget",  "schedule", "log",     "output",
    "input",  "export",  "import",   "results",  "analysis", "chart",
};

struct FileType {
    std::string_view extension;
    std::string_view mime_type;
};

inline constexpr std::array<FileType, 40> kFileTypes{{
    {"pdf", "application/pdf"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"csv", "text/csv"},
    {"txt", "text/plain"},
    {"html", "text/html"},
    {"css", "text/css"},
    {"js", "application/javascript"},
    {"json", "application/json"},
    {"xml", "application/xml"},
    {"zip", "application/zip"},
    {"gz", "application/gzip"},
    {"tar", "application/x-tar"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"gif", "image/gif"},
    {"svg", "image/svg+xml"},
    {"webp", "image/webp"},
    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"mp4", "video/mp4"},
    {"avi", "video/x-msvideo"},
    {"webm", "video/webm"},
    {"mkv", "video/x-matroska"},
    {"ttf", "font/ttf"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"yaml", "application/x-yaml"},
    {"sql", "application/sql"},
    {"py", "text/x-python"},
    {"rs", "text/x-rust"},
    {"java", "text/x-java"},
    {"rb", "text/x-ruby"},
    {"md", "text/markdown"},
}};

// Drive-letter directories use backslashes; all others forward slashes.
inline constexpr std::array<std::string_view, 20> kDirectories{
    "/home/user/documents",
    "/home/user/downloads",
    "/home/user/desktop",
    "/home/user/pictures",
    "/home/user/videos",
    "/home/user/music",
    "/var/log",
    "/var/data",
    "/tmp",
    "/opt/app/data",
    "/usr/local/share",
    "/etc/config",
    "C:\\Users\\User\\Documents",
    "C:\\Users\\User\\Downloads",
    "C:\\Users\\User\\Desktop",
    "/srv/www",
    "/home/user/projects",
    "/home/user/backups",
    "/data/exports",
    "/data/imports",
};

struct VehicleMake {
    std::string_view make;
    std::array<std::string_view, 6> model_storage;
    std::size_t model_count;
    constexpr std::span<const std::string_view> models() const { return {model_storage.data(), model_count}; }
};

inline constexpr std::array<VehicleMake, 20> kVehicleMakes{{
    {"Toyota", {"Camry", "Corolla", "RAV4", "Highlander", "Tacoma", "Prius"}, 6},
    {"Honda", {"Civic", "Accord", "CR-V", "Pilot", "Odyssey", "Fit"}, 6},
    {"Ford", {"F-150", "Mustang", "Explorer", "Escape", "Bronco", "Ranger"}, 6},
    {"Chevrolet", {"Silverado", "Malibu", "Equinox", "Tahoe", "Camaro", "Corvette"}, 6},
    {"BMW", {"3 Series", "5 Series", "X3", "X5", "7 Series", "X1"}, 6},
    {"Mercedes-Benz", {"C-Class", "E-Class", "S-Class", "GLC", "GLE", "A-Class"}, 6},
    {"Audi", {"A3", "A4", "A6", "Q5", "Q7", "e-tron"}, 6},
    {"Volkswagen", {"Golf", "Jetta", "Tiguan", "Passat", "Atlas", "ID.4"}, 6},
    {"Nissan", {"Altima", "Sentra", "Rogue", "Pathfinder", "Frontier", "Leaf"}, 6},
    {"Hyundai", {"Elantra", "Sonata", "Tucson", "Santa Fe", "Kona", "Ioniq"}, 6},
    {"Kia", {"Forte", "K5", "Sportage", "Telluride", "Sorento", "EV6"}, 6},
    {"Subaru", {"Outback", "Forester", "Crosstrek", "Impreza", "WRX", "Legacy"}, 6},
    {"Tesla", {"Model 3", "Model Y", "Model S", "Model X", "Cybertruck"}, 5},
    {"Mazda", {"Mazda3", "CX-5", "CX-30", "MX-5", "CX-50", "CX-9"}, 6},
    {"Jeep", {"Wrangler", "Grand Cherokee", "Cherokee", "Compass", "Gladiator"}, 5},
    {"Lexus", {"ES", "RX", "NX", "IS", "UX", "GX"}, 6},
    {"Volvo", {"XC60", "XC90", "S60", "V60", "XC40", "S90"}, 6},
    {"Porsche", {"911", "Cayenne", "Macan", "Taycan", "Panamera", "718"}, 6},
    {"Land Rover", {"Range Rover", "Defender", "Discovery", "Evoque", "Velar"}, 5},
    {"Fiat", {"500", "Panda", "Tipo", "500X", "Ducato"}, 5},
}};

inline constexpr std::int64_t kFirstVehicleYear = 1990;
inline constexpr std::int64_t kLastVehicleYear = 2025;

// ---- per-value generators of the fixed lists --------------------------------------------------

// Adjective, material and noun, drawn in that order and joined by spaces.
void append_product_name(VantrelRng& rng, std::string& out);
inline void append_product_category(VantrelRng& rng, std::string& out) { out.append(rng.choose(kProductCategories)); }
inline void append_department(VantrelRng& rng, std::string& out) { out.append(rng.choose(kDepartments)); }
inline void append_product_material(VantrelRng& rng, std::string& out) { out.append(rng.choose(kProductMaterials)); }

// A base name, then a file type: "report.pdf".
void append_file_name(VantrelRng& rng, std::string& out);
// One file-type row each; the two draw independently of each other and of file names.
inline void append_file_extension(VantrelRng& rng, std::string& out) { out.append(rng.choose(kFileTypes).extension); }
inline void append_mime_type(VantrelRng& rng, std::string& out) { out.append(rng.choose(kFileTypes).mime_type); }
// A directory, then a file name, joined by the directory's own separator.
void append_file_path(VantrelRng& rng, std::string& out);

inline void append_vehicle_make(VantrelRng& rng, std::string& out) { out.append(rng.choose(kVehicleMakes).make); }
// A make (every make equally likely), then one of its models.
inline void append_vehicle_model(VantrelRng& rng, std::string& out) {
    const VehicleMake& make = rng.choose(kVehicleMakes);
    out.append(rng.choose(make.models()));
}
inline std::int64_t generate_vehicle_year(VantrelRng& rng) {
    return rng.draw_int_in<std::int64_t>(kFirstVehicleYear, kLastVehicleYear);
}

// Red, green and blue, each the low byte of one 32-bit word.
inline std::array<std::uint8_t, 3> generate_rgb_color(VantrelRng& rng) {
    const auto r = static_cast<std::uint8_t>(rng.draw_u32());
    const auto g = static_cast<std::uint8_t>(rng.draw_u32());
    const auto b = static_cast<std::uint8_t>(rng.draw_u32());
    return {r, g, b};
}

// "#" and six lowercase hex digits of an RGB colour: exactly kHexColorWidth characters.
inline constexpr std::size_t kHexColorWidth = 7;
void write_hex_color(VantrelRng& rng, char* out);
inline void append_hex_color(VantrelRng& rng, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + kHexColorWidth);
    write_hex_color(rng, out.data() + at);
}

// ---- returning forms --------------------------------------------------------------------------

inline std::string generate_sentence(VantrelRng& rng, const LocaleData& data, std::uint64_t words) {
    return returning<append_sentence>(rng, data, words);
}
inline std::string generate_paragraph(VantrelRng& rng, const LocaleData& data, std::uint64_t sentences) {
    return returning<append_paragraph>(rng, data, sentences);
}
inline std::string generate_text(VantrelRng& rng, const LocaleData& data, std::uint64_t min_chars,
                                 std::uint64_t max_chars) {
    std::string out;
    append_text(rng, data, min_chars, max_chars, out);
    return out;
}
inline std::string generate_color(VantrelRng& rng, const LocaleData& data) { return returning<append_color>(rng, data); }
inline std::string generate_product_name(VantrelRng& rng) { return returning<append_product_name>(rng); }
inline std::string generate_product_category(VantrelRng& rng) { return returning<append_product_category>(rng); }
inline std::string generate_department(VantrelRng& rng) { return returning<append_department>(rng); }
inline std::string generate_product_material(VantrelRng& rng) { return returning<append_product_material>(rng); }
inline std::string generate_file_name(VantrelRng& rng) { return returning<append_file_name>(rng); }
inline std::string generate_file_extension(VantrelRng& rng) { return returning<append_file_extension>(rng); }
inline std::string generate_mime_type(VantrelRng& rng) { return returning<append_mime_type>(rng); }
inline std::string generate_file_path(VantrelRng& rng) { return returning<append_file_path>(rng); }
inline std::string generate_vehicle_make(VantrelRng& rng) { return returning<append_vehicle_make>(rng); }
inline std::string generate_vehicle_model(VantrelRng& rng) { return returning<append_vehicle_model>(rng); }
inline std::string generate_hex_color(VantrelRng& rng) { return returning<append_hex_color>(rng); }

}  // namespace vantrel
