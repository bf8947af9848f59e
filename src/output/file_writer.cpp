// Streaming file writers and the choice of their format.
#include "output/file_writer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "output/text.hpp"

namespace vantrel {

Error file_schema_error(std::string message) { return Error{ErrorClass::Value, std::move(message)}; }

Error file_format_error(std::string_view detail) {
    return Error{ErrorClass::Value, "format error: " + std::string(detail)};
}

Error file_config_error(std::string_view detail) {
    return Error{ErrorClass::Value, "configuration error: " + std::string(detail)};
}

// The class follows errno: ENOENT becomes FileNotFound, EACCES or EPERM becomes Permission, and
// any other value, zero included, stays OS; the system text and the raw number both go into the
// message.
Error file_io_error(int errnum) {
    ErrorClass cls = ErrorClass::OS;
    if (errnum == ENOENT) cls = ErrorClass::FileNotFound;
    if (errnum == EACCES || errnum == EPERM) cls = ErrorClass::Permission;
    std::string text = "I/O error: ";
    text += std::strerror(errnum);
    text += " (os error " + std::to_string(errnum) + ")";
    return Error{cls, std::move(text)};
}

namespace {

// Only ASCII A to Z are folded, so bytes of multi-byte UTF-8 sequences pass through unchanged and
// a non-ASCII name never matches a format.
std::string lowercase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Expects text already lowercased; "jsonl" is accepted as a second name for NDJSON, while "json"
// is left to the callers so they can give their own message.
std::optional<FileFormat> format_named(std::string_view lower) {
    if (lower == "csv") return FileFormat::Csv;
    if (lower == "ndjson" || lower == "jsonl") return FileFormat::Ndjson;
    if (lower == "sql") return FileFormat::Sql;
    if (lower == "parquet") return FileFormat::Parquet;
    return std::nullopt;
}

// Accepts only well-formed UTF-8: a stray continuation byte or a lead byte of 0xF8 and above falls
// to the final else, and a sequence cut off by the end of the text fails the length check.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong forms, surrogates and code points past the Unicode range; for example
        // C0 80 decodes to cp 0 with len 2, which is below 0x80 and so fails.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}  // namespace

// Examples: "dir/data.CSV/" gives "CSV", "a.tar.gz" gives "gz", and ".csv" gives empty because its
// only dot is at position 0; an extension that is not valid UTF-8 also comes back empty.
std::string_view path_extension(std::string_view path) {
    // The last component, ignoring trailing separators as path parsing does.
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name == "..") return {};
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string_view ext = name.substr(dot + 1);
    return valid_utf8(ext) ? ext : std::string_view{};
}

// An explicit format always wins over the path, so format "ndjson" with path "out.csv" writes
// NDJSON; the explicit-name error quotes the text as given, while the detection error quotes the
// lowercased extension.
Result<FileFormat> choose_file_format(std::optional<std::string_view> format, std::string_view path) {
    if (format) {
        const std::string lower = lowercase(*format);
        if (auto f = format_named(lower)) return *f;
        if (lower == "json") return file_config_error("JSON array format is not streaming-friendly; use 'ndjson' instead");
        return file_config_error("unsupported format '" + std::string(*format) +
                                 "'; use 'csv', 'ndjson', 'sql', or 'parquet'");
    }
    // A path with no extension yields an empty string here, so the error below reads "extension
    // '.'".
    const std::string ext = lowercase(path_extension(path));
    if (auto f = format_named(ext)) return *f;
    if (ext == "json") return file_config_error("JSON array format is not streaming-friendly; use .ndjson instead");
    return file_config_error("cannot auto-detect format from extension '." + ext +
                             "'; use format='csv'|'ndjson'|'sql'|'parquet'");
}

// ---- buffered file ----------------------------------------------------------------------------

Result<std::unique_ptr<BufferedFile>> BufferedFile::create(const std::string& path) {
    int fd = -1;
    // open is retried while a signal interrupts it; O_CLOEXEC keeps the descriptor out of child
    // processes.
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return file_io_error(errno);
    auto file = std::make_unique<BufferedFile>(fd);
    // Reserving one and a half thresholds (96 KiB) leaves room for the bytes that land past the
    // threshold before the next maybe_flush, so most appends need no reallocation.
    file->buf_.reserve(kThreshold + kThreshold / 2);
    return file;
}

BufferedFile::~BufferedFile() {
    if (fd_ >= 0) ::close(fd_);
}

// write may take fewer bytes than asked, so the loop advances p by what was written until nothing
// is left.
int BufferedFile::flush() {
    const char* p = buf_.data();
    std::size_t left = buf_.size();
    while (left > 0) {
        const ssize_t w = ::write(fd_, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            // The buffer is emptied on failure as well, so the unwritten bytes are dropped and a
            // later flush does not try them again; the saved errno is returned because clear could
            // otherwise leave a different value in errno.
            buf_.clear();
            return err;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    buf_.clear();
    return 0;
}

// ---- writers ----------------------------------------------------------------------------------

namespace {

// Rows are formatted a slice at a time so the buffer stays near its threshold.
constexpr std::size_t kRowsPerSlice = 256;

// The header row is written by write_header; rows follow in slices of kRowsPerSlice, with a flush
// check after each slice. Every failed write becomes a format error through check.
class CsvWriter final : public ChunkWriter {
public:
    CsvWriter(std::unique_ptr<BufferedFile> file, std::vector<std::string> names)
        : file_(std::move(file)), names_(std::move(names)) {}

    Status write_header() override {
        append_csv_header(file_->buffer(), names_);
        return check(file_->maybe_flush());
    }
    Status write_chunk(const RowBlock& rows) override {
        // A block of 600 rows is formatted as slices 0 to 256, 256 to 512 and 512 to 600.
        for (std::size_t r = 0; r < rows.rows(); r += kRowsPerSlice) {
            append_csv_rows(file_->buffer(), rows, r, std::min(rows.rows(), r + kRowsPerSlice));
            if (Status s = check(file_->maybe_flush()); !s.ok()) return s;
        }
        return ok_status();
    }
    Status finish() override { return check(file_->flush()); }

private:
    // The CSV writer reports a failed write as its own (format) error.
    static Status check(int err) {
        if (err == 0) return ok_status();
        return file_format_error(std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")");
    }
    std::unique_ptr<BufferedFile> file_;
    std::vector<std::string> names_;
};

// Shared by the NDJSON and SQL writers; unlike CsvWriter::check, it keeps the errno-based class of
// file_io_error.
Status io_status(int err) {
    if (err == 0) return ok_status();
    return file_io_error(err);
}

// No header; each row becomes one JSON object on its own line, with a flush check after every row.
class NdjsonWriter final : public ChunkWriter {
public:
    NdjsonWriter(std::unique_ptr<BufferedFile> file, std::vector<std::string> names)
        : file_(std::move(file)), names_(std::move(names)) {}

    Status write_header() override { return ok_status(); }
    Status write_chunk(const RowBlock& rows) override {
        std::string& out = file_->buffer();
        for (std::size_t r = 0; r < rows.rows(); ++r) {
            append_json_object(out, names_, rows, r);
            out.push_back('\n');
            if (Status s = io_status(file_->maybe_flush()); !s.ok()) return s;
        }
        return ok_status();
    }
    Status finish() override { return io_status(file_->flush()); }

private:
    std::unique_ptr<BufferedFile> file_;
    std::vector<std::string> names_;
};

class SqlWriter final : public ChunkWriter {
public:
    // The table name is quoted once here, and the column list is built once from the names, so
    // every statement reuses both.
    SqlWriter(std::unique_ptr<BufferedFile> file, std::string_view table, std::vector<std::string> names)
        : file_(std::move(file)), columns_(sql_column_list(names)) {
        append_sql_identifier(table_, table);
    }

    Status write_header() override { return ok_status(); }
    // Statements are cut from the chunk's start, so a chunk boundary also starts a statement.
    Status write_chunk(const RowBlock& rows) override {
        // Rows are handed over a statement's worth at a time, with a flush check between groups;
        // each group starts a new INSERT.
        for (std::size_t r = 0; r < rows.rows(); r += kSqlRowsPerStatement) {
            append_sql_statements(file_->buffer(), table_, columns_, rows, r,
                                  std::min(rows.rows(), r + kSqlRowsPerStatement), wrote_statement_);
            if (Status s = io_status(file_->maybe_flush()); !s.ok()) return s;
        }
        return ok_status();
    }
    Status finish() override { return io_status(file_->flush()); }

private:
    std::unique_ptr<BufferedFile> file_;
    std::string table_;
    std::string columns_;
    // Persists across chunks so every statement after the first, including one that starts a new
    // chunk, is set off by a blank line.
    bool wrote_statement_ = false;
};

}  // namespace

// Each factory takes ownership of the open file, which is closed when the writer is destroyed.
std::unique_ptr<ChunkWriter> make_csv_writer(std::unique_ptr<BufferedFile> file, std::vector<std::string> names) {
    return std::make_unique<CsvWriter>(std::move(file), std::move(names));
}
std::unique_ptr<ChunkWriter> make_ndjson_writer(std::unique_ptr<BufferedFile> file, std::vector<std::string> names) {
    return std::make_unique<NdjsonWriter>(std::move(file), std::move(names));
}
std::unique_ptr<ChunkWriter> make_sql_writer(std::unique_ptr<BufferedFile> file, std::string_view table,
                                             std::vector<std::string> names) {
    return std::make_unique<SqlWriter>(std::move(file), table, std::move(names));
}

// ---- memory estimate --------------------------------------------------------------------------

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Clamps at kMax instead of wrapping: sat_add(kMax - 1, 5) is kMax.
std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) { return a > kMax - b ? kMax : a + b; }
// With b equal to 0 the product is simply 0, with no division by zero.
std::uint64_t sat_mul(std::uint64_t a, std::uint64_t b) { return (b != 0 && a > kMax / b) ? kMax : a * b; }

// A fixed guess of text bytes per builtin type: 0 for the types listed first, 20 for any type not
// listed.
std::uint64_t builtin_estimate(SimpleType t) {
    switch (t) {
        case SimpleType::Int: case SimpleType::Float: case SimpleType::RgbColor: case SimpleType::Latitude:
        case SimpleType::Longitude: case SimpleType::Coordinate: case SimpleType::Boolean:
        case SimpleType::VehicleYear:
            return 0;
        case SimpleType::ZipCode: return 5;
        case SimpleType::LicensePlate: return 8;
        case SimpleType::FirstName: case SimpleType::LastName: case SimpleType::Color: case SimpleType::HexColor:
        case SimpleType::FileExtension: case SimpleType::MimeType: case SimpleType::ProductMaterial:
            return 10;
        case SimpleType::Ssn: return 11;
        case SimpleType::City: case SimpleType::State: case SimpleType::Country: case SimpleType::VehicleMake:
        case SimpleType::VehicleModel:
            return 12;
        case SimpleType::Ean13: case SimpleType::Ean8: case SimpleType::UpcA: case SimpleType::UpcE: return 13;
        case SimpleType::Phone: return 14;
        case SimpleType::Name: case SimpleType::Ipv4: case SimpleType::ProductName: case SimpleType::ProductCategory:
        case SimpleType::Department:
            return 15;
        case SimpleType::MacAddress: case SimpleType::Vin: case SimpleType::Isbn10: case SimpleType::Isbn13:
            return 17;
        case SimpleType::Email: case SimpleType::SafeEmail: case SimpleType::FreeEmail: case SimpleType::CreditCard:
        case SimpleType::Iban:
            return 25;
        case SimpleType::Url: case SimpleType::DomainName: return 30;
        case SimpleType::Md5: return 32;
        case SimpleType::Uuid: return 36;
        case SimpleType::Ipv6: return 39;
        case SimpleType::StreetAddress: case SimpleType::Address: return 40;
        case SimpleType::Sha256: return 64;
        case SimpleType::Sentence: return 80;
        case SimpleType::Paragraph: return 500;
        default: return 20;
    }
}

// Floor of the mean length: {"a", "bcd"} gives 4 / 2 = 2; an empty list gives 0.
std::uint64_t average_length(const std::vector<std::string>& options) {
    if (options.empty()) return 0;
    std::uint64_t total = 0;
    for (const std::string& o : options) total = sat_add(total, o.size());
    return total / options.size();
}

std::uint64_t value_estimate(const FieldSpec& spec) {
    if (const auto* s = spec.get<spec::Builtin>()) return builtin_estimate(s->type);
    if (spec.is<spec::IntRange>() || spec.is<spec::FloatRange>() || spec.is<spec::BooleanWithProbability>() ||
        spec.is<spec::Sequence>())
        return 0;
    if (const auto* t = spec.get<spec::Text>()) {
        // The midpoint is built from halves so the sum cannot overflow: min 3 and max 6 give 1 + 3
        // + (1 + 0) / 2 = 4, the floor of 4.5.
        return t->min_chars / 2 + t->max_chars / 2 + (t->min_chars % 2 + t->max_chars % 2) / 2;
    }
    if (const auto* c = spec.get<spec::Choice>()) return average_length(c->options);
    if (const auto* w = spec.get<spec::WeightedChoice>()) {
        if (w->options.empty()) return 0;
        std::uint64_t total = 0;
        for (const auto& o : w->options) total = sat_add(total, o.first.size());
        return total / w->options.size();
    }
    // Nullable and Unique add nothing of their own and are sized as the spec they wrap.
    if (const auto* n = spec.get<spec::Nullable>()) return value_estimate(*n->inner);
    if (const auto* u = spec.get<spec::Unique>()) return value_estimate(*u->inner);
    if (spec.is<spec::Derive>()) return 30;
    return 20;
}

}  // namespace

// Each record counts 24 bytes, plus, for each field, its name length, its value estimate and 104;
// the total is n times that plus 24. For one Int field named "id": 24 + 2 + 0 + 104 = 130 per
// record, so 1000 records give 130024.
std::uint64_t estimate_memory(std::uint64_t n, const Schema& schema) {
    std::uint64_t per_record = 24;
    for (const SchemaField& f : schema.fields()) {
        per_record = sat_add(per_record, sat_add(sat_add(f.name.size(), value_estimate(f.spec)), 104));
    }
    return sat_add(sat_mul(n, per_record), 24);
}

}  // namespace vantrel
