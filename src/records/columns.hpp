// Column-major generation: a schema's records as one Arrow record batch, column after column.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "locale/locale.hpp"
#include "records/arrow.hpp"
#include "records/custom.hpp"
#include "records/field_spec.hpp"
#include "records/rows.hpp"
#include "records/value.hpp"

namespace vantrel {

// The Arrow type of a spec, decided on its innermost spec: a field without name whose type is
// Int64, Float64, Boolean, Utf8, or a Struct with its (non-nullable) children.
arrow::Field field_spec_to_arrow_type(const FieldSpec& spec);

// A field is nullable when its own spec is Nullable, or when it is derived from a field that is.
bool field_is_nullable_in_schema(const FieldSpec& spec, const Schema& schema);

// One Arrow field per schema field, in schema order.
std::vector<arrow::Field> arrow_fields(const Schema& schema);

// An array of the spec's Arrow type from n values; a Null value is a null entry.
Result<arrow::Column> typed_array_from_values(std::span<const Value> values, std::uint64_t n, const FieldSpec& spec,
                                              std::string_view field_name);

// n records as one batch, with the state of the run; chunked callers pass one state to every chunk.
Result<arrow::RecordBatch> generate_records_arrow_with_state(VantrelRng& rng, Locale locale, std::uint64_t n,
                                                             const Schema& schema, const CustomProviders& custom,
                                                             GenerationState& state);
// n records as one batch with a fresh state for n records.
Result<arrow::RecordBatch> generate_records_arrow_with_custom(VantrelRng& rng, Locale locale,
                                                              std::uint64_t n, const Schema& schema,
                                                              const CustomProviders& custom);

// Rows made by row generation, in schema order, as one batch.
Result<arrow::RecordBatch> records_to_record_batch(const RowBlock& rows, const Schema& schema);

}  // namespace vantrel
