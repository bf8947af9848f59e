// Faker methods that write records as text (CSV, JSON, NDJSON, SQL) and stream them to files.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "output/file_writer.hpp"
#include "output/text.hpp"
#include "python/arrow_export.hpp"
#include "python/binder.hpp"
#include "python/schema_convert.hpp"
#include "records/columns.hpp"
#include "records/rows.hpp"

namespace vantrel::py {

namespace {

// Access mode shared by every method registered in this file.
constexpr auto X = Access::Exclusive;

// Rows are generated a block at a time into one reused block, with one state for the run, so the
// text is the same as for rows generated all at once while the rows themselves stay small.
constexpr std::uint64_t kTextRowsPerBlock = 4000;

// Names come in the order schema.fields() yields them. That order becomes the CSV header, the JSON
// keys, the SQL column list and the file writers' columns, so all formats agree.
std::vector<std::string> field_names(const Schema& schema) {
    std::vector<std::string> names;
    names.reserve(schema.size());
    for (const SchemaField& f : schema.fields()) names.push_back(f.name);
    return names;
}

// Generates n rows block by block and hands each block to `emit`.
template <class Emit>
Status generate_blocks(FakerState& f, std::uint64_t n, const Schema& schema, Emit&& emit) {
    // The generator is built once per run, from the schema, the Faker's custom providers and its
    // locale. A failure here is reported as a schema error before any row exists.
    Result<RowGenerator> gen = RowGenerator::make(schema, f.custom_providers, f.locale);
    if (!gen.ok()) return schema_error(gen.error().message);
    // Sized by the total n, not by the block.
    GenerationState state(n);
    // The block is cleared before each fill, so it holds at most kTextRowsPerBlock rows. emit must
    // be done with a block before the next pass overwrites it.
    RowBlock block(schema.size());
    for (std::uint64_t done = 0; done < n;) {
        // The last block takes the remainder: for n = 9000 the counts are 4000, 4000 and 1000. For
        // n = 0 the loop never runs, emit is never called and ok is returned.
        const std::uint64_t count = std::min(kTextRowsPerBlock, n - done);
        block.clear();
        Result<Unit> r = gen->generate(f.rng, state, count, block);
        // A failure mid-run returns at once. Each caller here then returns the error and drops the
        // partial text.
        if (!r.ok()) return schema_error(r.error().message);
        emit(block);
        done += count;
    }
    return ok_status();
}

// Decodes the finished UTF-8 text into a new Python str, and the Ref takes over the reference that
// PyUnicode_DecodeUTF8 returns.
Result<Ref> text_result(const std::string& text) {
    return Ref::steal(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr));
}

// The schema is parsed and n is checked against the batch limit before any text is built. Then the
// header is written, and rows follow block by block into one string.
Result<Ref> records_csv(FakerState& f, std::uint64_t n, SchemaArg schema_arg) {
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    if (auto e = check_batch_limit(n)) return std::move(*e);
    std::string out;
    // The header is written even when n is 0, so that case yields only the header line.
    append_csv_header(out, field_names(schema));
    Status s = generate_blocks(f, n, schema, [&](const RowBlock& b) { append_csv_rows(out, b, 0, b.rows()); });
    if (!s.ok()) return s.take_error();
    return text_result(out);
}

// Shared body of records_json and records_ndjson. With two records, array gives "[{...},{...}]"
// and the other form gives "{...}\n{...}" with no trailing newline. With none, the results are
// "[]" and an empty string.
Result<Ref> records_json_text(FakerState& f, std::uint64_t n, SchemaArg schema_arg, bool array) {
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    if (auto e = check_batch_limit(n)) return std::move(*e);
    const std::vector<std::string> names = field_names(schema);
    std::string out;
    if (array) out.push_back('[');
    // first lives outside the lambda, so separators carry across block boundaries: the first row
    // of the second block still gets one before it.
    bool first = true;
    Status s = generate_blocks(f, n, schema, [&](const RowBlock& b) {
        for (std::size_t r = 0; r < b.rows(); ++r) {
            if (!first) out.push_back(array ? ',' : '\n');
            first = false;
            append_json_object(out, names, b, r);
        }
    });
    if (!s.ok()) return s.take_error();
    // The closing bracket is added only after generation succeeds.
    if (array) out.push_back(']');
    return text_result(out);
}

Result<Ref> records_json(FakerState& f, std::uint64_t n, SchemaArg schema) { return records_json_text(f, n, schema, true); }
Result<Ref> records_ndjson(FakerState& f, std::uint64_t n, SchemaArg schema) {
    return records_json_text(f, n, schema, false);
}

// Checks run in this order: schema, batch limit on n, empty table name, then empty schema.
Result<Ref> records_sql(FakerState& f, std::uint64_t n, SchemaArg schema_arg, std::string_view table) {
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    if (auto e = check_batch_limit(n)) return std::move(*e);
    if (table.empty()) return schema_error("table name must not be empty");
    if (schema.empty()) return schema_error("schema must have at least one field for SQL output");
    std::string quoted_table;
    // The table identifier is quoted once and the column list is built once, and every statement
    // reuses both.
    append_sql_identifier(quoted_table, table);
    const std::string columns = sql_column_list(field_names(schema));
    std::string out;
    // wrote sits outside the lambda and is handed to append_sql_statements for every block, so its
    // value carries from one block to the next.
    bool wrote = false;
    // Statements hold 1000 rows counted from the first record, whatever the block size.
    static_assert(kTextRowsPerBlock % kSqlRowsPerStatement == 0, "blocks must not cut statements");
    // Each block starts on a statement boundary, so its rows 0 to b.rows() can be split into
    // statements on their own. With n = 4500, the first block gives four full statements and the
    // second gives one of 500 rows.
    Status s = generate_blocks(f, n, schema, [&](const RowBlock& b) {
        append_sql_statements(out, quoted_table, columns, b, 0, b.rows(), wrote);
    });
    if (!s.ok()) return s.take_error();
    return text_result(out);
}

// ---- streaming to files -----------------------------------------------------------------------

// The text of the exception being raised, which is cleared.
std::string take_exception_text() {
    // Fetching the raised exception also clears it. If str() or the UTF-8 conversion raises in
    // turn, that error is cleared too and a fixed text is returned, so no error is left set on
    // return.
    Ref exc = Ref::steal(PyErr_GetRaisedException());
    Ref text = Ref::steal(PyObject_Str(exc.get()));
    if (!text) {
        PyErr_Clear();
        return "unknown error";
    }
    // The UTF-8 buffer belongs to text. Returning it builds a std::string copy before text is
    // released.
    const char* utf8 = PyUnicode_AsUTF8(text.get());
    if (!utf8) {
        PyErr_Clear();
        return "unknown error";
    }
    return utf8;
}

// Parquet through pyarrow's writer: each chunk becomes a record batch, and the helper cuts row
// groups of 1,048,576 rows whatever the chunk size. Every failure of the writer is a format error.
class ParquetWriter final : public ChunkWriter {
public:
    // Steps run in order: build the writer, import the helper module, make an empty batch, then
    // pass its schema with the file descriptor to RowGroupWriter. Any failure returns early and
    // destroys w together with the file it owns.
    static Result<std::unique_ptr<ChunkWriter>> make(std::unique_ptr<BufferedFile> file, const Schema& schema) {
        auto w = std::unique_ptr<ParquetWriter>(new ParquetWriter(std::move(file), schema));
        Ref module = Ref::steal(PyImport_ImportModule("vantrel._parquet"));
        if (!module) return file_format_error(take_exception_text());
        // A zero-row batch goes through the same conversion as real chunks, so the schema handed
        // to Python matches every batch written later.
        Result<Ref> empty = w->to_batch(RowBlock(schema.size()));
        if (!empty.ok()) return empty.take_error();
        Ref schema_obj = Ref::steal(PyObject_GetAttrString(empty->get(), "schema"));
        if (!schema_obj) return file_format_error(take_exception_text());
        w->writer_ = Ref::steal(
            PyObject_CallMethod(module.get(), "RowGroupWriter", "iO", w->file_->fd(), schema_obj.get()));
        if (!w->writer_) return file_format_error(take_exception_text());
        return std::unique_ptr<ChunkWriter>(std::move(w));
    }

    Status write_header() override { return ok_status(); }
    Status write_chunk(const RowBlock& rows) override {
        // finish() empties writer_, so a null writer_ means the writer has already been closed.
        if (!writer_) return file_format_error("write_chunk called after finish");
        if (rows.rows() == 0) return ok_status();
        Result<Ref> batch = to_batch(rows);
        if (!batch.ok()) return batch.take_error();
        Ref r = Ref::steal(PyObject_CallMethod(writer_.get(), "write", "O", batch->get()));
        if (!r) return file_format_error(take_exception_text());
        return ok_status();
    }
    Status finish() override {
        if (!writer_) return ok_status();
        // Moving writer_ out before close means close runs at most once. A second finish finds
        // writer_ empty and returns ok, even if the first close raised.
        Ref writer = std::move(writer_);
        Ref r = Ref::steal(PyObject_CallMethod(writer.get(), "close", nullptr));
        if (!r) return file_format_error(take_exception_text());
        return ok_status();
    }

private:
    // schema_ keeps only a reference, so the Schema must outlive the writer. records_to_file meets
    // this with a local declared before the writer.
    ParquetWriter(std::unique_ptr<BufferedFile> file, const Schema& schema) : file_(std::move(file)), schema_(schema) {}

    // A block that will not convert to an arrow record batch is a schema error. A failure to build
    // the Python object is a format error carrying the exception text.
    Result<Ref> to_batch(const RowBlock& rows) {
        Result<arrow::RecordBatch> batch = records_to_record_batch(rows, schema_);
        if (!batch.ok()) return file_schema_error(batch.error().message);
        Ref obj = Ref::steal(to_py(ArrowBatchResult{std::make_shared<const arrow::RecordBatch>(std::move(batch).value())}));
        if (!obj) return file_format_error(take_exception_text());
        return obj;
    }

    // Owns the file whose fd() was handed to RowGroupWriter.
    std::unique_ptr<BufferedFile> file_;
    const Schema& schema_;
    Ref writer_;
};

constexpr std::uint64_t kDefaultChunkSize = 1'000'000;

// Every argument check and the generator's construction run before BufferedFile::create. A bad
// argument therefore returns before the path is created or truncated.
Result<Ref> records_to_file(FakerState& f, std::uint64_t n, SchemaArg schema_arg, std::string_view path,
                            std::optional<std::string_view> format, std::optional<std::uint64_t> chunk_size_arg,
                            std::optional<std::string_view> table, PyObject* on_progress) {
    const std::uint64_t chunk_size = chunk_size_arg.value_or(kDefaultChunkSize);
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    Result<FileFormat> fmt = choose_file_format(format, path);
    if (!fmt.ok()) return fmt.take_error();
    // The limit applies to chunk_size rather than n, because only one chunk of rows is held at a
    // time.
    if (auto e = check_batch_limit(chunk_size)) return std::move(*e);
    if (chunk_size == 0) return file_config_error("chunk_size must be greater than 0");
    if (*fmt == FileFormat::Sql) {
        // These checks apply only to SQL; other formats ignore table.
        if (!table) return file_config_error("table name is required for SQL format");
        if (table->empty()) return file_config_error("table name must not be empty");
        if (schema.empty()) return file_schema_error("schema must have at least one field for SQL output");
    }
    Result<RowGenerator> gen = RowGenerator::make(schema, f.custom_providers, f.locale);
    if (!gen.ok()) return file_schema_error(gen.error().message);

    Result<std::unique_ptr<BufferedFile>> file = BufferedFile::create(std::string(path));
    if (!file.ok()) return file.take_error();
    std::unique_ptr<ChunkWriter> writer;
    // Each branch moves the created file into its writer. Parquet is the only branch whose
    // construction can fail here.
    switch (*fmt) {
        case FileFormat::Csv: writer = make_csv_writer(std::move(file).value(), field_names(schema)); break;
        case FileFormat::Ndjson: writer = make_ndjson_writer(std::move(file).value(), field_names(schema)); break;
        case FileFormat::Sql: writer = make_sql_writer(std::move(file).value(), *table, field_names(schema)); break;
        case FileFormat::Parquet: {
            Result<std::unique_ptr<ChunkWriter>> w = ParquetWriter::make(std::move(file).value(), schema);
            if (!w.ok()) return w.take_error();
            writer = std::move(w).value();
            break;
        }
    }
    if (Status s = writer->write_header(); !s.ok()) return s.take_error();

    // A null pointer means on_progress was omitted, and None disables reporting as well.
    const bool report = on_progress && on_progress != Py_None;
    GenerationState state(n);
    RowBlock block(schema.size());
    std::uint64_t written = 0;
    while (written < n) {
        // For n = 2,500,000 with the default chunk size, the counts are 1,000,000, 1,000,000 and
        // 500,000. on_progress then sees (1000000, 2500000), (2000000, 2500000) and (2500000,
        // 2500000).
        const std::uint64_t count = std::min(chunk_size, n - written);
        block.clear();
        Result<Unit> r = gen->generate(f.rng, state, count, block);
        if (!r.ok()) return file_schema_error(r.error().message);
        if (Status s = writer->write_chunk(block); !s.ok()) return s.take_error();
        written += count;
        if (report) {
            Ref res = Ref::steal(PyObject_CallFunction(on_progress, "KK", static_cast<unsigned long long>(written),
                                                       static_cast<unsigned long long>(n)));
            // If the callback raises, its exception stays set and the run ends here with an empty
            // Ref.
            if (!res) return Ref();
        }
        // Ctrl-C and other pending signals stop the run between chunks.
        if (written < n && PyErr_CheckSignals() < 0) return Ref();
    }
    // Frees the last chunk's rows before finish, so that memory is not held while the writer
    // closes.
    block = RowBlock();
    if (Status s = writer->finish(); !s.ok()) return s.take_error();
    // written equals n here. With n = 0 only the header and finish run, and 0 is returned.
    return Ref::steal(PyLong_FromUInt64(written));
}

constexpr auto kRecordsCsv = method("records_csv", X, &records_csv,
                                    "Generate records as CSV text.\n"
                                    "\n"
                                    "The header row holds the field names in alphabetical order; every row ends\n"
                                    "with a newline. Fields holding a comma, a double quote or a line break are\n"
                                    "quoted, with inner double quotes doubled.",
                                    req("n"), req("schema"));

constexpr auto kRecordsJson = method("records_json", X, &records_json,
                                     "Generate records as a JSON array of objects.\n"
                                     "\n"
                                     "Each object holds the fields in alphabetical order; the text is compact.",
                                     req("n"), req("schema"));

constexpr auto kRecordsNdjson = method("records_ndjson", X, &records_ndjson,
                                       "Generate records as newline-delimited JSON.\n"
                                       "\n"
                                       "One compact JSON object per line, fields in alphabetical order; there is\n"
                                       "no newline after the last object.",
                                       req("n"), req("schema"));

constexpr auto kRecordsSql = method("records_sql", X, &records_sql,
                                    "Generate records as SQL INSERT statements.\n"
                                    "\n"
                                    "Table and column names are quoted identifiers; each statement inserts at\n"
                                    "most 1000 rows, with columns in alphabetical order.",
                                    req("n"), req("schema"), req("table"));

// The empty defaults are read by records_to_file as follows: no format means detect it from the
// path, no chunk_size means the default size, no table, and a null callback.
constexpr auto kRecordsToFile =
    method("records_to_file", X, &records_to_file,
           "Generate records and stream them to a file in chunks.\n"
           "\n"
           "Memory stays bounded by chunk_size however large n is.\n"
           "\n"
           "Args:\n"
           "    n: Total number of records to write\n"
           "    schema: Schema dictionary mapping field names to type specifications\n"
           "    path: File to create (truncated if it exists)\n"
           "    format: 'csv', 'ndjson' (or 'jsonl'), 'sql' or 'parquet'; None detects it from the extension\n"
           "    chunk_size: Records generated per chunk (default: 1,000,000)\n"
           "    table: Table name, required for SQL\n"
           "    on_progress: Called as on_progress(written, n) after each chunk\n"
           "\n"
           "Returns:\n"
           "    The number of records written",
           req("n"), req("schema"), req("path"), opt("format", std::optional<std::string_view>{}),
           opt("chunk_size", std::optional<std::uint64_t>{}), opt("table", std::optional<std::string_view>{}),
           opt("on_progress", static_cast<PyObject*>(nullptr)));

constexpr MethodEntry kTable[] = {
    entry<kRecordsCsv>(), entry<kRecordsJson>(), entry<kRecordsNdjson>(), entry<kRecordsSql>(), entry<kRecordsToFile>(),
};

// ---- the static estimate ------------------------------------------------------------------------

constexpr const char* kEstimateNames[] = {"n", "schema"};
constexpr bool kEstimateRequired[] = {true, true};
constexpr Signature kEstimateSignature{"estimate_memory", kEstimateNames, kEstimateRequired, 2};

// This is a standalone fastcall function, so it needs no Faker. Its first argument is ignored,
// arguments are bound by hand, and a null return signals the Python error already set.
PyObject* estimate_memory_fn(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyObject* slots[2] = {};
    if (!bind_fastcall(kEstimateSignature, args, nargs, kwnames, slots)) return nullptr;
    std::uint64_t n = 0;
    SchemaArg schema_arg;
    // Conversions run in order, so a bad n is reported before schema is examined.
    if (!Convert<std::uint64_t>::from(slots[0], n, "estimate_memory", "n")) {
        add_param_note("n");
        return nullptr;
    }
    if (!Convert<SchemaArg>::from(slots[1], schema_arg, "estimate_memory", "schema")) {
        add_param_note("schema");
        return nullptr;
    }
    // Custom providers belong to a Faker: without one, their names are unknown types.
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, CustomProviders{}, schema)) return nullptr;
    // The estimate depends only on n and the parsed schema; nothing is generated.
    return PyLong_FromUInt64(estimate_memory(n, schema));
}

}  // namespace

std::span<const MethodEntry> output_methods() { return kTable; }

// A function-local static, built on first call and returned by reference. METH_STATIC allows calls
// on the class without an instance. The "name(sig)\n--\n\n" prefix is CPython's text-signature
// convention. The cast passes through void(*)() because the fastcall signature differs from
// PyCFunction; the flags tell CPython how to call it.
const PyMethodDef& estimate_memory_def() {
    static const PyMethodDef def{
        "estimate_memory", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&estimate_memory_fn)),
        METH_FASTCALL | METH_KEYWORDS | METH_STATIC,
        "estimate_memory(n, schema)\n--\n\n"
        "Estimate the memory in bytes needed to hold n records of the schema.\n"
        "\n"
        "Use it to choose a chunk_size for records_to_file()."};
    return def;
}

}  // namespace vantrel::py
