// Row generation: schema validation, the per-run state, and rows generated chunk after chunk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/error.hpp"
#include "core/rng.hpp"
#include "locale/locale.hpp"
#include "records/custom.hpp"
#include "records/distributions.hpp"
#include "records/field_spec.hpp"
#include "records/value.hpp"

namespace vantrel {

// A set of texts stored back to back, with open addressing over their hashes: no allocation per
// text beyond the growth of two buffers.
class TextSet {
public:
    // Adds text unless present; true when it was added.
    bool insert(std::string_view text);
    bool contains(std::string_view text) const;
    std::size_t size() const { return count_; }
    // Sizes the table for `expected` texts of about `bytes_each` bytes, so that it does not grow
    // while they are added.
    void reserve(std::size_t expected, std::size_t bytes_each);

private:
    static std::uint64_t hash(std::string_view v);
    std::string_view at(std::uint32_t slot_index) const;
    void grow();
    void grow_to(std::size_t size);

    struct Slot {
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t tag = 0;  // high half of the hash; 0 marks an empty slot
    };
    std::vector<Slot> slots_;
    std::string bytes_;
    std::size_t count_ = 0;
};

// What one field carries from row to row of a run.
struct FieldRunState {
    TextSet unique_set;
    std::uint64_t unique_attempts = 0;
    std::optional<std::int64_t> last_sequence;
    std::optional<std::int64_t> last_datetime;  // seconds since midnight of day 0
    std::optional<IntSampler> int_sampler;
    std::optional<FloatSampler> float_sampler;
};

// The state of one logical generation run, shared by every chunk of it. Keyed by field name.
class GenerationState {
public:
    // The unique attempt budget is 100 x the run's record count, saturating.
    explicit GenerationState(std::uint64_t total_records);
    std::uint64_t max_unique_attempts() const { return max_unique_attempts_; }
    std::uint64_t total_records() const { return total_records_; }
    FieldRunState& field(const std::string& name) { return fields_[name]; }
    const FieldRunState* find(const std::string& name) const;

private:
    std::uint64_t total_records_;
    std::uint64_t max_unique_attempts_;
    std::unordered_map<std::string, FieldRunState> fields_;
};

// Rows of cells, row after row, width cells each; text lives in one byte buffer.
class RowBlock {
public:
    explicit RowBlock(std::size_t width = 0) : width_(width) {}
    std::size_t width() const { return width_; }
    std::size_t rows() const { return width_ == 0 ? rows_ : cells_.size() / width_; }
    const Cell* row(std::size_t r) const { return cells_.data() + r * width_; }
    const Cell& cell(std::size_t r, std::size_t c) const { return cells_[r * width_ + c]; }
    std::string_view text(const Cell& c) const { return c.view(arena_); }
    const std::string& arena() const { return arena_; }
    Value value(std::size_t r, std::size_t c) const { return cell_value(cell(r, c), arena_); }
    void clear() {
        cells_.clear();
        arena_.clear();
        rows_ = 0;
    }
    void reserve(std::size_t rows, std::size_t bytes) {
        cells_.reserve(rows * width_);
        arena_.reserve(bytes);
    }

private:
    friend class RowGenerator;
    std::size_t width_;
    std::size_t rows_ = 0;  // counted separately for width 0
    std::vector<Cell> cells_;
    std::string arena_;
};

// One field's spec checked on its own; the message, or nullopt when valid.
std::optional<std::string> validate_spec(const FieldSpec& spec);
// Both passes over the schema; messages begin "Field '<name>': ".
Result<Unit> validate_schema_with_custom(const Schema& schema, const CustomProviders& custom);

// A validated schema resolved for generation. The schema and the registry must outlive it.
class RowGenerator {
public:
    static Result<RowGenerator> make(const Schema& schema, const CustomProviders& custom, Locale locale);
    RowGenerator(RowGenerator&&) noexcept;
    RowGenerator& operator=(RowGenerator&&) noexcept;
    ~RowGenerator();

    std::size_t width() const;
    // Appends n rows to out (in schema order) with the state of the run. After an error, out
    // holds an unfinished row and must be discarded; the state keeps what was done.
    Result<Unit> generate(VantrelRng& rng, GenerationState& state, std::uint64_t n, RowBlock& out) const;

    // Column-major use of the same per-field steps. A field that is not derived: n values of it,
    // appended to cells with their text in arena.
    Result<Unit> generate_column(VantrelRng& rng, GenerationState& state, std::size_t field, std::uint64_t n,
                                 std::vector<Cell>& cells, std::string& arena) const;
    bool is_derived(std::size_t field) const;
    // The schema positions of a derived field's sources, in source order.
    const std::vector<std::size_t>& derive_sources(std::size_t field) const;
    // A derived field's value from its sources' cells of one row (their text in source_arena),
    // written to out with its text appended to arena.
    void derive_cell(VantrelRng& rng, std::size_t field, const Cell* const* sources, const std::string& source_arena,
                     std::string& arena, Cell& out) const;

    struct Plan;

private:
    explicit RowGenerator(std::unique_ptr<Plan> plan);
    std::unique_ptr<Plan> plan_;
};

// MemoryError when the text fields of n rows could not be held in the machine's memory even at
// their shortest, or one text at its longest: generating them would only end in a failed
// allocation.
Result<Unit> check_records_fit(const Schema& schema, std::uint64_t n);

// n rows with the given state; validates on every call.
Result<RowBlock> generate_records_with_state(VantrelRng& rng, Locale locale, std::uint64_t n,
                                             const Schema& schema, const CustomProviders& custom,
                                             GenerationState& state);
// n rows with a fresh state for n records.
Result<RowBlock> generate_records_with_custom(VantrelRng& rng, Locale locale, std::uint64_t n,
                                              const Schema& schema, const CustomProviders& custom);

// Positions of the field order's names in the schema, after the order's checks.
Result<std::vector<std::size_t>> resolve_field_order(const Schema& schema, std::span<const std::string> field_order);
// n rows as value lists in the given field order.
Result<std::vector<std::vector<Value>>> generate_records_tuples_with_custom(VantrelRng& rng, Locale locale,
                                                                           std::uint64_t n, const Schema& schema,
                                                                           std::span<const std::string> field_order,
                                                                           const CustomProviders& custom);

// One value of a spec without per-run state (sequences, datetime sequences and derived fields
// are refused; unique wrappers are stepped through).
Result<Value> generate_value_with_custom(VantrelRng& rng, Locale locale, const FieldSpec& spec,
                                         const CustomProviders& custom);
Result<Value> generate_value(VantrelRng& rng, Locale locale, const FieldSpec& spec);
// One value of one field of one row, with the run's state.
Result<Value> generate_field_value(VantrelRng& rng, Locale locale, const std::string& field_name,
                                   const FieldSpec& spec, const CustomProviders& custom, GenerationState& state);

// The value of a derived field from its sources' values, in source order.
Value derive_value(VantrelRng& rng, DeriveKind kind, std::span<const Value> sources);
// One option of (option, weight) pairs, by weight.
Result<std::string> weighted_choose(VantrelRng& rng, std::span<const std::pair<std::string, std::uint64_t>> pairs);

}  // namespace vantrel
