// Records as CSV, JSON, NDJSON and SQL INSERT text. Each writer appends to a string, works on rows
// as the row generator stores them (cells over one text arena), and is shared by the one-shot
// methods and the chunked file writers, so both produce the same bytes for a record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/rows.hpp"
#include "records/value.hpp"

namespace vantrel {

// Rows of one INSERT statement at most.
inline constexpr std::size_t kSqlRowsPerStatement = 1000;

// ---- CSV --------------------------------------------------------------------------------------

// One field, quoted when it holds a comma, a double quote, CR or LF (inner quotes doubled).
void append_csv_field(std::string& out, std::string_view field);
// One record of fields ending with LF; a record whose only field is empty (or that has no field)
// is written as "" so that it cannot read as a blank line.
void append_csv_header(std::string& out, std::span<const std::string> names);
// Rows [begin, end) of a block, one CSV record each.
void append_csv_rows(std::string& out, const RowBlock& rows, std::size_t begin, std::size_t end);

// ---- JSON -------------------------------------------------------------------------------------

// A JSON string: quote and backslash escaped, \b \t \n \f \r, other controls as \u00xx.
void append_json_string(std::string& out, std::string_view s);
// The shortest text that reads back to the same double, always with a fraction or an exponent:
// positional from 1e-5 up to 1e16, exponent form otherwise; null when not finite.
void append_json_float(std::string& out, double v);
// The compact JSON object of one row: keys are the field names in order.
void append_json_object(std::string& out, std::span<const std::string> names, const RowBlock& rows, std::size_t row);

// ---- SQL --------------------------------------------------------------------------------------

// An identifier between double quotes, inner double quotes doubled.
void append_sql_identifier(std::string& out, std::string_view name);
// The column list: quoted names joined by ", ".
std::string sql_column_list(std::span<const std::string> names);
// The literal of one cell: quoted text, numbers, TRUE/FALSE, NULL.
void append_sql_literal(std::string& out, const Cell& c, const std::string& arena);
// INSERT statements for rows [begin, end), at most 1000 rows each. `quoted_table` and `columns`
// are already quoted; every statement but the first of the output (tracked by `wrote_statement`)
// is preceded by an empty line.
void append_sql_statements(std::string& out, std::string_view quoted_table, std::string_view columns,
                           const RowBlock& rows, std::size_t begin, std::size_t end, bool& wrote_statement);

}  // namespace vantrel
