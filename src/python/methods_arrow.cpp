// Faker methods that return records as an Arrow record batch or as the bytes of a Parquet file.
#include <memory>
#include <string>

#include "python/arrow_export.hpp"
#include "python/binder.hpp"
#include "python/schema_convert.hpp"
#include "records/columns.hpp"

namespace vantrel::py {

namespace {

// Both methods are registered with exclusive access and pass the Faker's own random source, f.rng,
// to the generator.
constexpr auto X = Access::Exclusive;

// The batch of a parsed schema, generated column by column.
Result<std::shared_ptr<const arrow::RecordBatch>> make_batch(FakerState& f, std::uint64_t n, const Schema& schema) {
    // The size limit is checked before any generation, so a rejected n draws nothing.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    Result<arrow::RecordBatch> batch =
        generate_records_arrow_with_custom(f.rng, f.locale, n, schema, f.custom_providers);
    // A generation failure keeps only its message, which is reported through schema_error.
    if (!batch.ok()) return schema_error(batch.error().message);
    // The batch moves into shared, read-only ownership, which is the form ArrowBatchResult
    // carries.
    return std::make_shared<const arrow::RecordBatch>(std::move(batch).value());
}

Result<Ref> records_arrow(FakerState& f, std::uint64_t n, SchemaArg schema_arg) {
    Schema schema;
    // When the schema dict cannot be parsed, the result is an empty Ref. This is the same failure
    // result the file gives when a Python API call fails.
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    Result<std::shared_ptr<const arrow::RecordBatch>> batch = make_batch(f, n, schema);
    // Errors from make_batch, either a limit error or a schema error, are passed on unchanged.
    if (!batch.ok()) return batch.take_error();
    return Ref::steal(to_py(ArrowBatchResult{std::move(batch).value()}));
}

// The writer is pyarrow's, reached through its Python API (the interface pyarrow keeps stable
// across versions); a failure inside it becomes "Schema error: <its text>".
Result<Ref> records_parquet(FakerState& f, std::uint64_t n, SchemaArg schema_arg) {
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    // Parsing and generation are the same as in records_arrow, so for the same state and arguments
    // the batch written is the one records_arrow would return.
    Result<std::shared_ptr<const arrow::RecordBatch>> batch = make_batch(f, n, schema);
    if (!batch.ok()) return batch.take_error();
    // The writer module is imported on each call. If the import fails, the Python ImportError
    // stays set and an empty Ref is returned.
    Ref writer = Ref::steal(PyImport_ImportModule("vantrel._parquet"));
    if (!writer) return Ref();
    Ref py_batch = Ref::steal(to_py(ArrowBatchResult{std::move(batch).value()}));
    if (!py_batch) return Ref();
    // write_batch is called with the converted batch as its only argument, and whatever object it
    // returns is passed back as it is.
    Ref bytes = Ref::steal(PyObject_CallMethod(writer.get(), "write_batch", "O", py_batch.get()));
    if (bytes) return bytes;
    // PyErr_GetRaisedException takes the pending exception and clears it, so the writer's error is
    // replaced by the schema error rather than raised alongside it.
    Ref exc = Ref::steal(PyErr_GetRaisedException());
    Ref text = Ref::steal(PyObject_Str(exc.get()));
    // If the exception cannot be turned into text, or that text into UTF-8, the new Python error
    // stays set and an empty Ref is returned.
    if (!text) return Ref();
    const char* utf8 = PyUnicode_AsUTF8(text.get());
    if (!utf8) return Ref();
    // utf8 points into text, which lives until the function returns, so the pointer is still valid
    // during this call.
    return schema_error(utf8);
}

constexpr auto kRecordsArrow = method("records_arrow", X, &records_arrow,
                                      "Generate records as a PyArrow RecordBatch.\n"
                                      "\n"
                                      "This is the high-performance path for generating structured data,\n"
                                      "suitable for use with PyArrow, Polars, and other Arrow-compatible tools.\n"
                                      "\n"
                                      "The data is generated in columnar format and returned as a PyArrow RecordBatch,\n"
                                      "which can be used directly with pandas, polars, or other data processing tools.\n"
                                      "\n"
                                      "# Arguments\n"
                                      "\n"
                                      "* `n` - Number of records to generate\n"
                                      "* `schema` - Schema dictionary mapping field names to type specifications\n"
                                      "\n"
                                      "# Returns\n"
                                      "\n"
                                      "A PyArrow RecordBatch with the generated data.\n"
                                      "\n"
                                      "# Example\n"
                                      "\n"
                                      "```python\n"
                                      "import pyarrow as pa\n"
                                      "from vantrel import Faker\n"
                                      "\n"
                                      "fake = Faker()\n"
                                      "batch = fake.records_arrow(1000, {\n"
                                      "    \"id\": \"uuid\",\n"
                                      "    \"name\": \"name\",\n"
                                      "    \"age\": (\"int\", 18, 65),\n"
                                      "    \"salary\": (\"float\", 30000.0, 150000.0),\n"
                                      "})\n"
                                      "df = batch.to_pandas()\n"
                                      "```",
                                      req("n"), req("schema"));

constexpr auto kRecordsParquet = method("records_parquet", X, &records_parquet,
                                        "Generate records as the bytes of a Parquet file.\n"
                                        "\n"
                                        "The records are generated column by column, exactly as records_arrow()\n"
                                        "makes them, and written uncompressed in row groups of at most 1,048,576\n"
                                        "rows; the Arrow schema is stored in the file so readers restore the types.\n"
                                        "\n"
                                        "Returns:\n"
                                        "    bytes: a complete Parquet file (beginning and ending with b\"PAR1\")",
                                        req("n"), req("schema"));

// There are two entries, and arrow_methods returns a span over this static array.
constexpr MethodEntry kTable[] = {entry<kRecordsArrow>(), entry<kRecordsParquet>()};

}  // namespace

std::span<const MethodEntry> arrow_methods() { return kTable; }

}  // namespace vantrel::py
