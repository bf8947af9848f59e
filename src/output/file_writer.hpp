// Records streamed to a file chunk after chunk: the format choice, the writer interface, and the
// CSV, NDJSON and SQL writers over a buffered file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"
#include "records/field_spec.hpp"
#include "records/rows.hpp"

namespace vantrel {

enum class FileFormat : std::uint8_t { Csv, Ndjson, Sql, Parquet };

// The error kinds of file writing, as the caller sees them.
Error file_schema_error(std::string message);
Error file_format_error(std::string_view detail);
Error file_config_error(std::string_view detail);
// "I/O error: <system text> (os error N)", classed by errno (not found, permission, other).
Error file_io_error(int errnum);

// The format named by `format` (any case), or detected from the extension of path's last
// component; the configuration error otherwise.
Result<FileFormat> choose_file_format(std::optional<std::string_view> format, std::string_view path);

// The extension of the last path component as detection sees it (empty for "data", ".csv", "..").
std::string_view path_extension(std::string_view path);

// An open file with a write buffer; closed on destruction.
class BufferedFile {
public:
    // Created (or truncated) with mode 0666 before the umask.
    static Result<std::unique_ptr<BufferedFile>> create(const std::string& path);
    explicit BufferedFile(int fd) : fd_(fd) {}
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;
    ~BufferedFile();

    // Bytes appended here are written out once the buffer passes its threshold.
    std::string& buffer() { return buf_; }
    // Writes the buffer if it has grown past the threshold; the errno of a failed write, or 0.
    int maybe_flush() { return buf_.size() >= kThreshold ? flush() : 0; }
    int flush();
    int fd() const { return fd_; }

    static constexpr std::size_t kThreshold = 64 * 1024;

private:
    int fd_;
    std::string buf_;
};

// A streaming writer of one format.
class ChunkWriter {
public:
    virtual ~ChunkWriter() = default;
    virtual Status write_header() = 0;
    // Rows of the block, in schema order; an empty block writes nothing.
    virtual Status write_chunk(const RowBlock& rows) = 0;
    virtual Status finish() = 0;
};

std::unique_ptr<ChunkWriter> make_csv_writer(std::unique_ptr<BufferedFile> file, std::vector<std::string> names);
std::unique_ptr<ChunkWriter> make_ndjson_writer(std::unique_ptr<BufferedFile> file, std::vector<std::string> names);
std::unique_ptr<ChunkWriter> make_sql_writer(std::unique_ptr<BufferedFile> file, std::string_view table,
                                             std::vector<std::string> names);

// Rough bytes needed to hold n records of the schema in memory, saturating at 2^64 - 1.
std::uint64_t estimate_memory(std::uint64_t n, const Schema& schema);

}  // namespace vantrel
