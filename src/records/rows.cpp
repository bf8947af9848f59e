// Validation of schemas and generation of rows, field by field, with derived fields last.
#include "records/rows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text_hash.hpp"
#include "providers/contact.hpp"
#include "providers/dates.hpp"
#include "providers/primitives.hpp"
#include "providers/text.hpp"

namespace vantrel {

// ---- text set -------------------------------------------------------------------------------

std::uint64_t TextSet::hash(std::string_view v) { return text_hash(v); }

// Reads the text a slot points at from the shared byte buffer. slot_index is a slot position, not
// an insertion count, and that slot must be occupied.
std::string_view TextSet::at(std::uint32_t slot_index) const {
    const Slot& s = slots_[slot_index];
    return std::string_view(bytes_.data() + s.offset, s.length);
}

// Presizes the table for the expected number of texts. The slot count is the smallest power of two
// that is at least 64 and at least twice expected, and bytes_each bytes are reserved per text. For
// 100 texts of 24 bytes: 64, 128, then 256 slots, and 2,400 bytes. The table is never shrunk.
void TextSet::reserve(std::size_t expected, std::size_t bytes_each) {
    std::size_t slots = 64;
    while (slots < 2 * expected) slots <<= 1;
    if (slots > slots_.size()) grow_to(slots);
    bytes_.reserve(expected * bytes_each);
}

// Doubling keeps the size a power of two, which the masks in grow_to, contains and insert rely on.
// An empty table starts at 64 slots.
void TextSet::grow() { grow_to(slots_.empty() ? 64 : slots_.size() * 2); }

// Rehashes every entry into a fresh table of the given power-of-two size. Slots keep only offset,
// length and tag, so the full hash is recomputed from the stored bytes. The tags and bytes_ are
// reused unchanged.
void TextSet::grow_to(std::size_t size) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(size, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.tag == 0) continue;
        const std::uint64_t h = hash(std::string_view(bytes_.data() + s.offset, s.length));
        // Linear probing: step to the next slot, wrapping with the mask, until an empty slot (tag
        // 0) is found.
        std::size_t i = h & mask;
        while (slots_[i].tag != 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

// An empty table holds nothing and has no mask to use, so the lookup stops here.
bool TextSet::contains(std::string_view text) const {
    if (slots_.empty()) return false;
    const std::uint64_t h = hash(text);
    // The upper 32 bits of the hash form the tag, with the low bit forced on so a stored tag is
    // never 0, the mark of an empty slot. Comparing tags first skips most byte comparisons when
    // hashes collide in the low bits.
    const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32) | 1u;
    const std::size_t mask = slots_.size() - 1;
    // The probe always ends because insert keeps the table at most half full, so an empty slot
    // exists.
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.tag == 0) return false;
        if (s.tag == tag && at(static_cast<std::uint32_t>(i)) == text) return true;
    }
}

bool TextSet::insert(std::string_view text) {
    // Grows before probing so occupancy stays at most one half. With 64 slots, the 32nd insert
    // fits, but the 33rd first doubles the table to 128.
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::uint64_t h = hash(text);
    const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32) | 1u;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    for (;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.tag == 0) break;
        // The text is already present: nothing is stored and false is returned.
        if (s.tag == tag && at(static_cast<std::uint32_t>(i)) == text) return false;
    }
    // The text is copied into bytes_, so the caller's view may point into storage that is later
    // reused or truncated.
    slots_[i] = Slot{bytes_.size(), static_cast<std::uint32_t>(text.size()), tag};
    bytes_.append(text);
    ++count_;
    return true;
}

// ---- state ----------------------------------------------------------------------------------

GenerationState::GenerationState(std::uint64_t total_records)
    : total_records_(total_records),
      max_unique_attempts_(total_records > std::numeric_limits<std::uint64_t>::max() / 100
                               ? std::numeric_limits<std::uint64_t>::max()
                               : total_records * 100) {}

// Read-only lookup of a field's run state by name; nullptr when the name has no entry.
const FieldRunState* GenerationState::find(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

// ---- validation -----------------------------------------------------------------------------

namespace {

// All validation and generation failures in this file are Value-class errors built here.
Error message(std::string text) { return Error{ErrorClass::Value, std::move(text)}; }

// probability_text("probability", 1.5) gives "probability must be between 0.0 and 1.0, got "
// followed by 1.5 as append_float writes it.
std::string probability_text(const char* what, double p) {
    std::string s(what);
    s += " must be between 0.0 and 1.0, got ";
    append_float(s, p);
    return s;
}

// Inclusive at both ends. NaN fails both comparisons and is rejected.
bool valid_probability(double p) { return p >= 0.0 && p <= 1.0; }

std::string unavailable_text(std::string_view name) {
    return "type '" + std::string(name) + "' is not available in this build";
}

// Whether a type's generator is part of this build.
bool available(SimpleType t) { return simple_type_info(t).gen != nullptr; }

// Integer and string fields can feed derived fields; floats, booleans and tuples cannot.
bool produces_string_or_integer(const FieldSpec& s) {
    // Builtin types are judged by the kind in their table row, so Int and String types pass and
    // Float, Bool and tuple kinds fail. Other specs pass unless they are float ranges or
    // probability booleans. Callers pass an innermost spec, so wrappers never reach this check.
    if (const auto* b = s.get<spec::Builtin>()) {
        const ValueKind k = simple_type_info(b->type).kind;
        return k == ValueKind::String || k == ValueKind::Int;
    }
    return !(s.is<spec::FloatRange>() || s.is<spec::BooleanWithProbability>());
}

// Field "age" with message "x" gives "Field 'age': x".
std::string field_message(std::string_view field, std::string_view m) {
    std::string s = "Field '";
    s.append(field);
    s += "': ";
    s.append(m);
    return s;
}

}  // namespace

// Returns the first problem as a message, or nullopt. It checks one spec and, for Nullable and
// Unique, its inner spec, but nothing that depends on other fields or on custom providers.
// DateRange, Sequence and Custom pass here unchecked.
std::optional<std::string> validate_spec(const FieldSpec& s) {
    if (const auto* x = s.get<spec::Simple>()) {
        // "sequence" as a Simple name gets its own message pointing to the Sequence spec, because
        // the table has no row for it.
        if (x->name == "sequence") {
            return std::string("Simple(\"sequence\") cannot generate values; use FieldSpec::Sequence { start } instead");
        }
        const auto t = find_simple_type(x->name);
        if (!t) return "Unknown type: " + x->name;
        if (!available(*t)) return unavailable_text(x->name);
    } else if (const auto* x = s.get<spec::IntRange>()) {
        // Building the sampler is the check itself: whatever IntSampler::make refuses is refused
        // here with its message.
        Result<IntSampler> r = IntSampler::make(x->min, x->max, x->distribution);
        if (!r.ok()) return r.error().message;
    } else if (const auto* x = s.get<spec::FloatRange>()) {
        Result<FloatSampler> r = FloatSampler::make(x->distribution, x->min, x->max);
        if (!r.ok()) return r.error().message;
    } else if (const auto* x = s.get<spec::Text>()) {
        if (x->max_chars < x->min_chars) {
            return "Invalid text range: " + std::to_string(x->min_chars) + " > " + std::to_string(x->max_chars);
        }
        if (!available(SimpleType::Text)) return unavailable_text("text");
    } else if (const auto* x = s.get<spec::Choice>()) {
        if (x->options.empty()) return std::string("Choice options cannot be empty");
    } else if (const auto* x = s.get<spec::WeightedChoice>()) {
        if (x->options.empty()) return std::string("Choice options cannot be empty");
        // Each weight is tested for overflow before it is added, so later code can draw up to the
        // total and build running totals without wrapping.
        std::uint64_t total = 0;
        for (const auto& [option, w] : x->options) {
            if (w > std::numeric_limits<std::uint64_t>::max() - total) return std::string("Choice weights overflow");
            total += w;
        }
        if (total == 0) return std::string("Choice weights must not all be zero");
    } else if (const auto* x = s.get<spec::Nullable>()) {
        if (!valid_probability(x->null_probability)) return probability_text("null probability", x->null_probability);
        // Nested Nullable is refused, so a valid spec has at most one Nullable, and it is always
        // the outermost wrapper.
        if (x->inner->is<spec::Nullable>()) return std::string("nullable cannot wrap another nullable spec");
        return validate_spec(*x->inner);
    } else if (const auto* x = s.get<spec::Unique>()) {
        // With Nullable and Unique both refused below Unique, a valid spec's wrappers can only be
        // Nullable(Unique(core)), Nullable(core), Unique(core) or none. plan_field relies on this
        // shape.
        const FieldSpec& in = *x->inner;
        if (in.is<spec::Nullable>())
            return std::string("unique cannot wrap a nullable spec; use (\"nullable\", (\"unique\", ...), p) instead");
        if (in.is<spec::Unique>()) return std::string("unique cannot wrap another unique spec");
        if (in.is<spec::Sequence>())
            return std::string("unique cannot wrap a sequence spec; sequence values are already unique");
        if (in.is<spec::DatetimeSeq>()) {
            return std::string(
                "unique cannot wrap a datetime_seq spec; use min_increment >= 1 for strictly increasing (unique) "
                "timestamps");
        }
        if (in.is<spec::Derive>()) return std::string("unique cannot wrap a derive spec");
        return validate_spec(in);
    } else if (const auto* x = s.get<spec::Builtin>()) {
        if (!available(x->type)) return unavailable_text(simple_type_info(x->type).schema_name);
    } else if (const auto* x = s.get<spec::BooleanWithProbability>()) {
        if (!valid_probability(x->probability)) return probability_text("probability", x->probability);
    } else if (const auto* x = s.get<spec::DatetimeSeq>()) {
        // The start must parse now, because plan_field later takes value() of the same parse
        // without checking it.
        Result<DateTime> start = parse_datetime_flexible(x->start);
        if (!start.ok()) return start.error().message;
        // Zero is allowed, so successive timestamps may repeat; negative steps are refused.
        if (x->min_increment < 0) {
            std::string m = "datetime_seq min_increment must be >= 0, got ";
            append_int(m, x->min_increment);
            return m;
        }
        if (x->max_increment < x->min_increment) {
            std::string m = "Invalid datetime_seq increment range: ";
            append_int(m, x->min_increment);
            m += " > ";
            append_int(m, x->max_increment);
            return m;
        }
    } else if (const auto* x = s.get<spec::Derive>()) {
        if (x->sources.empty()) return std::string("derive sources cannot be empty");
    }
    return std::nullopt;
}

// Works in two passes. The first validates every field on its own and checks that each Custom core
// names a provider in the map. The second resolves Derive sources by name, with all fields already
// checked. It stops at the first error, in the byte order of field names.
Result<Unit> validate_schema_with_custom(const Schema& schema, const CustomProviders& custom) {
    for (const SchemaField& f : schema.fields()) {
        if (auto m = validate_spec(f.spec)) return message(field_message(f.name, *m));
        if (const auto* c = f.spec.innermost().get<spec::Custom>()) {
            if (!custom.contains(c->name)) return message(field_message(f.name, "custom provider '" + c->name + "' not found"));
        }
    }
    for (const SchemaField& f : schema.fields()) {
        const auto* d = f.spec.innermost().get<spec::Derive>();
        if (!d) continue;
        for (const std::string& src : d->sources) {
            const auto at = schema.find(src);
            if (!at) return message(field_message(f.name, "derive source '" + src + "' not found in schema"));
            // Sources are judged by their innermost spec, so a nullable or unique source is
            // accepted. A null source value later makes the derived value null.
            const FieldSpec& inner = schema.fields()[*at].spec.innermost();
            // Derived fields may read only direct fields. That is what lets the row generator fill
            // all direct fields first and all derived fields after.
            if (inner.is<spec::Derive>()) {
                return message(field_message(
                    f.name, "derive source '" + src + "' is itself a derived field (deriving from derived fields is not supported)"));
            }
            if (!produces_string_or_integer(inner)) {
                return message(field_message(f.name, "derive source '" + src + "' must produce string or integer values"));
            }
        }
    }
    return Unit{};
}

// ---- shared leaf generators -------------------------------------------------------------------

namespace {

// Validation guarantees that options is not empty. The offset is taken before appending, so the
// cell points at the copied option.
void append_choice(VantrelRng& rng, const std::vector<std::string>& options, std::string& arena, Cell& out) {
    const std::string& o = options[rng.choose_index(options.size())];
    out = Cell::of_text(arena.size(), o.size());
    arena.append(o);
}

// Handle of a derived address or username, then the domain for the e-mail kinds.
void append_derived(VantrelRng& rng, DeriveKind kind, std::span<const std::string_view> texts, std::string& out) {
    // FullName joins the non-empty texts with single spaces: "Ann", "" and "Lee" give "Ann Lee".
    // Every other kind builds a handle from the texts through derived_handle.
    if (kind == DeriveKind::FullName) {
        bool first = true;
        for (std::string_view t : texts) {
            if (t.empty()) continue;
            if (!first) out.push_back(' ');
            out.append(t);
            first = false;
        }
        return;
    }
    out += derived_handle(rng, texts);
    StrList domains;
    switch (kind) {
        case DeriveKind::Email: domains = webmail_domains(); break;
        case DeriveKind::SafeEmail: domains = shared::safe_email_domains; break;
        case DeriveKind::FreeEmail: domains = shared::free_email_domains; break;
        // Username stops after the handle with no "@"; the e-mail kinds append "@" and a domain
        // drawn from their list.
        default: return;
    }
    out.push_back('@');
    out.append(rng.choose(domains));
}

}  // namespace

Value derive_value(VantrelRng& rng, DeriveKind kind, std::span<const Value> sources) {
    // Any null source makes the whole derived value null, before any RNG draw.
    for (const Value& v : sources) {
        if (v.is_null()) return Value::null();
    }
    std::vector<std::string> texts;
    texts.reserve(sources.size());
    // Each value is turned to text with as_string, so integer sources combine like strings. The
    // views point into texts, which stays alive until append_derived returns.
    for (const Value& v : sources) texts.push_back(v.as_string());
    std::vector<std::string_view> views(texts.begin(), texts.end());
    std::string out;
    append_derived(rng, kind, views, out);
    return Value::string(std::move(out));
}

// Draws r from 1 to the weight total and returns the first option whose running total reaches r.
// With weights (a,3), (b,0), (c,2) the total is 5: r of 1 to 3 gives a, r of 4 or 5 gives c, and
// the zero-weight b is never chosen. Overflow and a zero total are checked again here because
// callers need not have validated.
Result<std::string> weighted_choose(VantrelRng& rng, std::span<const std::pair<std::string, std::uint64_t>> pairs) {
    std::uint64_t total = 0;
    for (const auto& [option, w] : pairs) {
        if (w > std::numeric_limits<std::uint64_t>::max() - total) return message("Choice weights overflow");
        total += w;
    }
    if (total == 0) return message("Choice weights must not all be zero");
    const std::uint64_t r = rng.draw_int_in<std::uint64_t>(1, total);
    std::uint64_t running = 0;
    for (const auto& [option, w] : pairs) {
        running += w;
        if (running >= r) return option;
    }
    return message("weighted choice selection failed");
}

// ---- stateless values -------------------------------------------------------------------------

namespace {

// Generates one value with no per-field state. Nullable wrappers draw for null. Unique wrappers
// are stepped through without any uniqueness check, since there is no set to compare against. The
// remaining core is then matched against each alternative in turn.
Result<Value> stateless_value(VantrelRng& rng, Locale locale, const FieldSpec& top,
                              const CustomProviders* custom) {
    const FieldSpec* s = &top;
    for (;;) {
        if (const auto* n = s->get<spec::Nullable>()) {
            const double p = n->null_probability;
            if (!valid_probability(p)) return to_error(ProbabilityError{p});
            // A probability of 1 gives null and 0 never does, neither consuming a draw; only 0 < p
            // < 1 takes one unit draw.
            if (p == 1.0) return Value::null();
            if (p != 0.0 && rng.draw_unit_float() < p) return Value::null();
            s = &*n->inner;
        } else if (const auto* u = s->get<spec::Unique>()) {
            s = &*u->inner;
        } else {
            break;
        }
    }
    // Custom needs the provider map. generate_value passes none, so Custom fails there with a
    // pointer to generate_value_with_custom.
    if (const auto* c = s->get<spec::Custom>()) {
        if (!custom) {
            return message("Custom provider '" + c->name +
                           "' requires custom_providers map - use generate_value_with_custom");
        }
        const CustomProvider* p = custom->find(c->name);
        if (!p) return message("Custom provider '" + c->name + "' not found");
        return Value::string(p->draw(rng));
    }
    // A Simple spec goes by name through the same table as the bare types.
    if (const auto* x = s->get<spec::Simple>()) return generate_simple_value(rng, locale, x->name);
    if (const auto* x = s->get<spec::IntRange>()) {
        // A sampler is built on every call here; the stateful paths build it once per field and
        // cache it.
        Result<IntSampler> smp = IntSampler::make(x->min, x->max, x->distribution);
        if (!smp.ok()) return smp.take_error();
        return Value::integer(smp->sample(rng));
    }
    if (const auto* x = s->get<spec::FloatRange>()) {
        Result<FloatSampler> smp = FloatSampler::make(x->distribution, x->min, x->max);
        if (!smp.ok()) return smp.take_error();
        return Value::real(smp->sample(rng));
    }
    if (const auto* x = s->get<spec::Text>()) {
        return Value::string(generate_text(rng, locale_data(locale), x->min_chars, x->max_chars));
    }
    if (const auto* x = s->get<spec::DateRange>()) {
        Result<std::string> d = generate_date(rng, x->start, x->end);
        if (!d.ok()) return d.take_error();
        return Value::string(std::move(d).value());
    }
    if (const auto* x = s->get<spec::Choice>()) {
        if (x->options.empty()) return message("Choice options cannot be empty");
        return Value::string(x->options[rng.choose_index(x->options.size())]);
    }
    if (const auto* x = s->get<spec::WeightedChoice>()) {
        Result<std::string> o = weighted_choose(rng, x->options);
        if (!o.ok()) return o.take_error();
        return Value::string(std::move(o).value());
    }
    if (const auto* x = s->get<spec::BooleanWithProbability>()) {
        Result<bool> b = generate_boolean(rng, x->probability);
        if (!b.ok()) return b.take_error();
        return Value::boolean(*b);
    }
    // These three need a previous value or the rest of the row, which this stateless path does not
    // have, so each is refused with an explanation.
    if (s->is<spec::Sequence>()) {
        return message("sequence fields require per-call state - only supported in records functions");
    }
    if (s->is<spec::DatetimeSeq>()) {
        return message("datetime_seq fields require per-call state - only supported in records functions");
    }
    if (s->is<spec::Derive>()) return message("derive fields require row context - only supported in records functions");
    // Every other alternative has returned above, so the spec is a Builtin here.
    const auto& b = *s->get<spec::Builtin>();
    const SimpleTypeInfo& info = simple_type_info(b.type);
    if (!info.gen) return message(unavailable_text(info.schema_name));
    std::string arena;
    Cell c;
    info.gen(rng, locale, locale_data(locale), arena, c);
    return cell_value(c, arena);
}

// Gives text such as "Field 'id': exhausted unique values after 500 attempts (42 unique values
// generated)".
std::string exhausted_text(std::string_view field, std::uint64_t attempts, std::size_t generated) {
    return field_message(field, "exhausted unique values after " + std::to_string(attempts) + " attempts (" +
                                    std::to_string(generated) + " unique values generated)");
}

// Limit on the size of a single datetime_seq step in either direction. A drawn step beyond it is
// reported as overflow without calling datetime_from_seconds.
constexpr std::int64_t kMaxIncrement = 9'223'372'036'854'775;

}  // namespace

Result<Value> generate_value_with_custom(VantrelRng& rng, Locale locale, const FieldSpec& spec,
                                         const CustomProviders& custom) {
    return stateless_value(rng, locale, spec, &custom);
}

Result<Value> generate_value(VantrelRng& rng, Locale locale, const FieldSpec& spec) {
    return stateless_value(rng, locale, spec, nullptr);
}

// Generates one value for a named field, keeping the field's samplers, unique set, counters and
// last values in state between calls. Only Nullable is stripped here. Unique, IntRange, FloatRange
// and the two sequences use the state; anything else goes to the stateless path.
Result<Value> generate_field_value(VantrelRng& rng, Locale locale, const std::string& field_name,
                                   const FieldSpec& top, const CustomProviders& custom, GenerationState& state) {
    const FieldSpec* s = &top;
    while (const auto* n = s->get<spec::Nullable>()) {
        const double p = n->null_probability;
        if (!valid_probability(p)) return to_error(ProbabilityError{p});
        if (p == 1.0) return Value::null();
        if (p != 0.0 && rng.draw_unit_float() < p) return Value::null();
        s = &*n->inner;
    }
    FieldRunState& st = state.field(field_name);
    // The sampler is built from the first call's spec and cached under the field name. Later calls
    // for that name reuse it, whatever spec they pass.
    if (const auto* x = s->get<spec::IntRange>()) {
        if (!st.int_sampler) {
            Result<IntSampler> smp = IntSampler::make(x->min, x->max, x->distribution);
            if (!smp.ok()) return smp.take_error();
            st.int_sampler = *smp;
        }
        return Value::integer(st.int_sampler->sample(rng));
    }
    if (const auto* x = s->get<spec::FloatRange>()) {
        if (!st.float_sampler) {
            Result<FloatSampler> smp = FloatSampler::make(x->distribution, x->min, x->max);
            if (!smp.ok()) return smp.take_error();
            st.float_sampler = *smp;
        }
        return Value::real(st.float_sampler->sample(rng));
    }
    if (const auto* x = s->get<spec::Unique>()) {
        // The attempt counter belongs to the field and accumulates across calls. The budget is 100
        // attempts per record, set in GenerationState: 500 records give 50,000 attempts for the
        // whole run.
        while (st.unique_attempts < state.max_unique_attempts()) {
            ++st.unique_attempts;
            // The inner spec is generated statelessly; validation keeps sequences, datetime_seq
            // and derive specs out of Unique.
            Result<Value> v = generate_value_with_custom(rng, locale, *x->inner, custom);
            if (!v.ok()) return v;
            // Values are compared by their as_string text. The first value whose text is new is
            // kept and returned.
            if (st.unique_set.insert(v->as_string())) return v;
        }
        return message(exhausted_text(field_name, st.unique_attempts, st.unique_set.size()));
    }
    if (const auto* x = s->get<spec::Sequence>()) {
        std::int64_t v = x->start;
        // A start of 5 gives 5, 6, 7 and so on across calls. Reaching the int64 maximum stops with
        // an error instead of wrapping.
        if (st.last_sequence) {
            if (*st.last_sequence == std::numeric_limits<std::int64_t>::max()) {
                return message(field_message(field_name, "sequence overflowed i64"));
            }
            v = *st.last_sequence + 1;
        }
        st.last_sequence = v;
        return Value::integer(v);
    }
    if (const auto* x = s->get<spec::DatetimeSeq>()) {
        DateTime dt{};
        // The first value is the parsed start. Each later one adds a random step of min_increment
        // to max_increment seconds to the last stored value.
        if (st.last_datetime) {
            const std::int64_t d = rng.draw_int_in<std::int64_t>(x->min_increment, x->max_increment);
            std::optional<DateTime> next;
            if (d <= kMaxIncrement && d >= -kMaxIncrement) next = datetime_from_seconds(*st.last_datetime + d);
            if (!next) return message(field_message(field_name, "datetime_seq overflowed the datetime range"));
            dt = *next;
        } else {
            Result<DateTime> start = parse_datetime_flexible(x->start);
            if (!start.ok()) return start.take_error();
            dt = *start;
        }
        // The last value is kept in seconds so the next call can add the step directly.
        st.last_datetime = to_seconds(dt);
        return Value::string(format_datetime(dt));
    }
    return generate_value_with_custom(rng, locale, *s, custom);
}

// ---- the row generator ------------------------------------------------------------------------

namespace {

// The operation a field's core runs. Simple specs are planned as Builtin, and the Unique and
// Nullable wrappers become flags on the plan.
enum class Op : std::uint8_t {
    Builtin, IntRange, FloatRange, Text, DateRange, Choice, WeightedChoice, BoolP, Sequence, DatetimeSeq, Custom, Derive,
};

// Everything needed to generate one field, resolved once per generator so the row loop avoids
// variant dispatch and name lookups. Its pointers refer into the schema and the custom map, which
// must outlive the generator.
struct FieldPlan {
    const SchemaField* field = nullptr;
    // The field's position in the schema, which is also its column within each row of cells.
    std::size_t index = 0;
    double null_p = 0.0;  // of the outer nullable wrapper; 0 when there is none
    bool unique = false;
    Op op = Op::Builtin;
    CellGen gen = nullptr;
    const spec::IntRange* int_range = nullptr;
    const spec::FloatRange* float_range = nullptr;
    const spec::Text* text = nullptr;
    const std::vector<std::string>* options = nullptr;
    const spec::WeightedChoice* weighted = nullptr;
    std::vector<std::uint64_t> cumulative;                 // running totals of its weights
    std::optional<std::pair<DayNumber, DayNumber>> dates;  // a date range that parsed
    Error date_error;                                      // otherwise its error, met when generating
    double probability = 0.0;
    const spec::DatetimeSeq* datetime_seq = nullptr;
    // The parsed start of a datetime_seq, so rows do not parse it again.
    DateTime datetime_start{};
    std::int64_t sequence_start = 0;
    const CustomProvider* custom = nullptr;
    DeriveKind derive_kind = DeriveKind::Email;
    // Column indices of the derive sources, in the order the spec lists them.
    std::vector<std::size_t> sources;
};

// Builds the plan for a field that has already passed validation. The Simple name lookup, the
// datetime start parse and the source lookups are dereferenced without checks.
FieldPlan plan_field(const SchemaField& f, std::size_t index, const Schema& schema, const CustomProviders& custom) {
    FieldPlan p;
    p.field = &f;
    p.index = index;
    const FieldSpec* s = &f.spec;
    // Stripping one Nullable and then one Unique is enough, because validation allows no other
    // wrapper order.
    if (const auto* n = s->get<spec::Nullable>()) {
        p.null_p = n->null_probability;
        s = &*n->inner;
    }
    if (const auto* u = s->get<spec::Unique>()) {
        p.unique = true;
        s = &*u->inner;
    }
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, spec::Builtin>) {
                p.op = Op::Builtin;
                p.gen = simple_type_info(x.type).gen;
            } else if constexpr (std::is_same_v<T, spec::Simple>) {
                p.op = Op::Builtin;
                p.gen = simple_type_info(*find_simple_type(x.name)).gen;
            } else if constexpr (std::is_same_v<T, spec::Text>) {
                p.op = Op::Text;
                p.text = &x;
            } else if constexpr (std::is_same_v<T, spec::IntRange>) {
                p.op = Op::IntRange;
                p.int_range = &x;
            } else if constexpr (std::is_same_v<T, spec::FloatRange>) {
                p.op = Op::FloatRange;
                p.float_range = &x;
            } else if constexpr (std::is_same_v<T, spec::DateRange>) {
                p.op = Op::DateRange;
                // Validation does not check DateRange, so a bad range does not stop the generator
                // from being built. Its error is stored and returned the first time the field
                // generates a value.
                Result<std::pair<DayNumber, DayNumber>> r = validate_date_range(x.start, x.end);
                if (r.ok()) {
                    p.dates = *r;
                } else {
                    p.date_error = r.error();
                }
            } else if constexpr (std::is_same_v<T, spec::Choice>) {
                p.op = Op::Choice;
                p.options = &x.options;
            } else if constexpr (std::is_same_v<T, spec::WeightedChoice>) {
                p.op = Op::WeightedChoice;
                p.weighted = &x;
                std::uint64_t total = 0;
                // Running totals: weights 3, 0, 2 give [3, 3, 5]. Validation has already ruled out
                // overflow and a zero total.
                for (const auto& [option, w] : x.options) p.cumulative.push_back(total += w);
            } else if constexpr (std::is_same_v<T, spec::BooleanWithProbability>) {
                p.op = Op::BoolP;
                p.probability = x.probability;
            } else if constexpr (std::is_same_v<T, spec::Sequence>) {
                p.op = Op::Sequence;
                p.sequence_start = x.start;
            } else if constexpr (std::is_same_v<T, spec::DatetimeSeq>) {
                p.op = Op::DatetimeSeq;
                p.datetime_seq = &x;
                p.datetime_start = parse_datetime_flexible(x.start).value();
            } else if constexpr (std::is_same_v<T, spec::Custom>) {
                p.op = Op::Custom;
                // Points at the provider inside the map, which must outlive the generator.
                p.custom = custom.find(x.name);
            } else if constexpr (std::is_same_v<T, spec::Derive>) {
                p.op = Op::Derive;
                p.derive_kind = x.kind;
                for (const std::string& src : x.sources) p.sources.push_back(*schema.find(src));
            }
        },
        s->v);
    return p;
}

}  // namespace

// Direct and derived plans are kept apart so that each row is filled in two passes; by_index maps
// a column back to its plan.
struct RowGenerator::Plan {
    using Field = FieldPlan;
    const Schema* schema;
    Locale locale;
    const LocaleData* data;
    std::vector<FieldPlan> direct;   // generated in pass 1, schema order
    std::vector<FieldPlan> derived;  // pass 2, schema order
    std::vector<const FieldPlan*> by_index;
    std::size_t width;
};

RowGenerator::RowGenerator(std::unique_ptr<Plan> plan) : plan_(std::move(plan)) {}
RowGenerator::RowGenerator(RowGenerator&&) noexcept = default;
RowGenerator& RowGenerator::operator=(RowGenerator&&) noexcept = default;
RowGenerator::~RowGenerator() = default;

std::size_t RowGenerator::width() const { return plan_->width; }

// Validation runs first because plan_field dereferences lookups that only validation shows will
// succeed.
Result<RowGenerator> RowGenerator::make(const Schema& schema, const CustomProviders& custom, Locale locale) {
    Result<Unit> valid = validate_schema_with_custom(schema, custom);
    if (!valid.ok()) return valid.take_error();
    auto plan = std::make_unique<Plan>();
    plan->schema = &schema;
    plan->locale = locale;
    plan->data = &locale_data(locale);
    plan->width = schema.size();
    for (std::size_t i = 0; i < schema.size(); ++i) {
        const SchemaField& f = schema.fields()[i];
        FieldPlan fp = plan_field(f, i, schema, custom);
        (fp.op == Op::Derive ? plan->derived : plan->direct).push_back(std::move(fp));
    }
    // by_index is filled only after both vectors are complete. Addresses taken during the
    // push_back calls would dangle once a vector reallocates.
    plan->by_index.resize(schema.size());
    for (const FieldPlan& p : plan->direct) plan->by_index[p.index] = &p;
    for (const FieldPlan& p : plan->derived) plan->by_index[p.index] = &p;
    return RowGenerator(std::move(plan));
}

namespace {

// Generates the core of one field (inside its wrappers) into `out`.
inline Result<Unit> generate_core(const FieldPlan& p, FieldRunState& st, VantrelRng& rng, Locale locale,
                                  const LocaleData& data, std::string& arena, Cell& out) {
    // Writes one non-null core value into out, appending any text to arena. Derive does nothing
    // here, because derived cells are filled by generate_derived.
    switch (p.op) {
        case Op::Builtin: p.gen(rng, locale, data, arena, out); break;
        case Op::IntRange: {
            // The sampler is built on first use and cached in the field's run state; validation
            // has already shown that the spec builds.
            if (!st.int_sampler) st.int_sampler = IntSampler::make(p.int_range->min, p.int_range->max, p.int_range->distribution).value();
            out = Cell::of_int(st.int_sampler->sample(rng));
            break;
        }
        case Op::FloatRange: {
            if (!st.float_sampler) {
                st.float_sampler = FloatSampler::make(p.float_range->distribution, p.float_range->min, p.float_range->max).value();
            }
            out = Cell::of_float(st.float_sampler->sample(rng));
            break;
        }
        case Op::Text: {
            const std::size_t at = arena.size();
            append_text(rng, data, p.text->min_chars, p.text->max_chars, arena);
            out = Cell::of_text(at, arena.size() - at);
            break;
        }
        case Op::DateRange: {
            // Returns the error stored when the plan was made.
            if (!p.dates) return p.date_error;
            const std::size_t at = arena.size();
            append_random_date(rng, p.dates->first, p.dates->second, arena);
            out = Cell::of_text(at, arena.size() - at);
            break;
        }
        case Op::Choice: append_choice(rng, *p.options, arena, out); break;
        case Op::WeightedChoice: {
            // Draws r up to the last running total and takes the first index whose total is at
            // least r. With [3, 3, 5], an r of 3 gives index 0 and an r of 4 gives index 2, so a
            // zero weight is never picked.
            const std::uint64_t r = rng.draw_int_in<std::uint64_t>(1, p.cumulative.back());
            const auto i = static_cast<std::size_t>(std::lower_bound(p.cumulative.begin(), p.cumulative.end(), r) -
                                                    p.cumulative.begin());
            const std::string& o = p.weighted->options[i].first;
            out = Cell::of_text(arena.size(), o.size());
            arena.append(o);
            break;
        }
        case Op::BoolP: out = Cell::of_bool(rng.draw_bool(p.probability)); break;
        case Op::Sequence: {
            std::int64_t v = p.sequence_start;
            // Same rule as in generate_field_value. The counter lives in the field's run state, so
            // the sequence continues across calls that share a GenerationState.
            if (st.last_sequence) {
                if (*st.last_sequence == std::numeric_limits<std::int64_t>::max()) {
                    return message(field_message(p.field->name, "sequence overflowed i64"));
                }
                v = *st.last_sequence + 1;
            }
            st.last_sequence = v;
            out = Cell::of_int(v);
            break;
        }
        case Op::DatetimeSeq: {
            DateTime dt = p.datetime_start;
            if (st.last_datetime) {
                const std::int64_t d =
                    rng.draw_int_in<std::int64_t>(p.datetime_seq->min_increment, p.datetime_seq->max_increment);
                std::optional<DateTime> next;
                if (d <= kMaxIncrement && d >= -kMaxIncrement) next = datetime_from_seconds(*st.last_datetime + d);
                if (!next) return message(field_message(p.field->name, "datetime_seq overflowed the datetime range"));
                dt = *next;
            }
            st.last_datetime = to_seconds(dt);
            const std::size_t at = arena.size();
            append_datetime(arena, dt);
            out = Cell::of_text(at, arena.size() - at);
            break;
        }
        case Op::Custom: {
            // Assumes the provider was found; validation checked every Custom name against the
            // same map.
            const std::string& o = p.custom->draw(rng);
            out = Cell::of_text(arena.size(), o.size());
            arena.append(o);
            break;
        }
        case Op::Derive: break;
    }
    return Unit{};
}

// Whether a nullable wrapper makes this row's value null (one draw unless p is 0 or 1).
inline bool draws_null(const FieldPlan& p, VantrelRng& rng) {
    // Probabilities of 0 and 1 decide without a draw, so a field with no nullable wrapper consumes
    // no randomness here.
    if (p.null_p == 0.0) return false;
    if (p.null_p == 1.0) return true;
    return rng.draw_unit_float() < p.null_p;
}

}  // namespace

namespace {

// One value of a field that is not derived: the nullable draw, then the core, retried against
// the field's unique set when the field is unique.
inline Result<Unit> generate_direct(const FieldPlan& p, FieldRunState& st, const GenerationState& state,
                                    VantrelRng& rng, Locale locale, const LocaleData& data, std::string& arena,
                                    std::string& key,
                                    Cell& cell) {
    // A null is the default Cell, with no arena text.
    if (draws_null(p, rng)) {
        cell = Cell{};
        return Unit{};
    }
    if (!p.unique) return generate_core(p, st, rng, locale, data, arena, cell);
    // The set is reserved only on the field's first attempt, with the run's record count capped at
    // 1<<22 (4,194,304). For example, 1,000 records reserve 2,048 slots and 24,000 bytes.
    if (st.unique_attempts == 0) [[unlikely]] {
        // Sized once for the run, up to a few million values; larger runs grow the table.
        const auto expected = static_cast<std::size_t>(std::min<std::uint64_t>(state.total_records(), 1u << 22));
        st.unique_set.reserve(expected, 24);
    }
    // The budget is shared by every call for this field, so attempts spent earlier in the run
    // reduce what remains.
    const std::uint64_t budget = state.max_unique_attempts();
    for (;;) {
        if (st.unique_attempts >= budget) {
            return message(exhausted_text(p.field->name, st.unique_attempts, st.unique_set.size()));
        }
        ++st.unique_attempts;
        const std::size_t at = arena.size();
        Result<Unit> g = generate_core(p, st, rng, locale, data, arena, cell);
        if (!g.ok()) [[unlikely]]
            return g;
        std::string_view text;
        // String cells are compared by their arena text directly. Other kinds are first written as
        // text into key, so every kind can share one text set.
        if (cell.kind == ValueKind::String) {
            text = cell.view(arena);
        } else {
            key.clear();
            append_cell_text(cell, arena, key);
            text = key;
        }
        if (st.unique_set.insert(text)) return Unit{};
        // A duplicate's text is cut off the arena so rejected attempts leave no bytes behind; the
        // next attempt overwrites cell.
        arena.resize(at);
    }
}

// Scratch space of derivations, reused from value to value.
struct DeriveScratch {
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
};

// A derived value from its source cells (whose text is in `source_arena`), written to `arena`.
inline void generate_derived(const FieldPlan& p, VantrelRng& rng, const Cell* const* sources,
                             const std::string& source_arena, std::string& arena, DeriveScratch& scratch, Cell& cell) {
    // The cell is reset first so that every early return leaves a null value.
    cell = Cell{};
    if (draws_null(p, rng)) return;
    const std::size_t count = p.sources.size();
    if (scratch.texts.size() < count) scratch.texts.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        // A null source makes the derived value null; texts copied for earlier sources are simply
        // overwritten by the next call.
        if (sources[j]->kind == ValueKind::Null) return;
        scratch.texts[j].clear();
        // Source text is copied into scratch before anything is appended to arena. This lets arena
        // and source_arena be the same string even if appending reallocates it.
        append_cell_text(*sources[j], source_arena, scratch.texts[j]);
    }
    // Only the first count texts are used, since scratch.texts may be longer after a field with
    // more sources.
    scratch.views.assign(scratch.texts.begin(), scratch.texts.begin() + static_cast<std::ptrdiff_t>(count));
    const std::size_t at = arena.size();
    append_derived(rng, p.derive_kind, scratch.views, arena);
    cell = Cell::of_text(at, arena.size() - at);
}

}  // namespace

// Appends n rows to out. Each row fills its direct fields in schema order, then its derived
// fields, whose sources are always direct fields already written in the same row. Stops at the
// first error.
Result<Unit> RowGenerator::generate(VantrelRng& rng, GenerationState& state, std::uint64_t n, RowBlock& out) const {
    const Plan& plan = *plan_;
    const LocaleData& data = *plan.data;
    const Locale locale = plan.locale;
    // Per-field state, looked up by name once per call.
    std::vector<FieldRunState*> direct_state;
    // Run states are looked up by field name once per call; the row loop indexes them by the
    // direct field's position k.
    for (const FieldPlan& p : plan.direct) direct_state.push_back(&state.field(p.field->name));
    std::string key;
    DeriveScratch scratch;
    std::vector<const Cell*> sources;
    std::string& arena = out.arena_;
    const std::size_t first = out.cells_.size();
    // Cells for all n rows are allocated up front, width per row, after any rows already in the
    // block. Each field writes at base plus its column.
    out.cells_.resize(first + static_cast<std::size_t>(n) * plan.width);
    for (std::uint64_t r = 0; r < n; ++r) {
        const std::size_t base = first + static_cast<std::size_t>(r) * plan.width;
        ++out.rows_;
        for (std::size_t k = 0; k < plan.direct.size(); ++k) {
            const FieldPlan& p = plan.direct[k];
            Cell& cell = out.cells_[base + p.index];
            // Plain built-in types, the common case, go straight to their generator.
            if (p.op == Op::Builtin && p.null_p == 0.0 && !p.unique) {
                // This path never touches the field's run state.
                p.gen(rng, locale, data, arena, cell);
                continue;
            }
            Result<Unit> g = generate_direct(p, *direct_state[k], state, rng, locale, data, arena, key, cell);
            if (!g.ok()) [[unlikely]]
                return g;
        }
        for (const FieldPlan& p : plan.derived) {
            sources.clear();
            // Pointers into out.cells_ stay valid because the vector was sized before the loop and
            // is not resized inside it.
            for (std::size_t src : p.sources) sources.push_back(&out.cells_[base + src]);
            // The block's arena serves as both source and destination, which generate_derived
            // allows by copying source text before appending.
            generate_derived(p, rng, sources.data(), arena, arena, scratch, out.cells_[base + p.index]);
        }
    }
    return Unit{};
}

namespace {

// field is a column index below the schema size.
const FieldPlan& field_plan(const RowGenerator::Plan& plan, std::size_t field) { return *plan.by_index[field]; }

}  // namespace

bool RowGenerator::is_derived(std::size_t field) const {
    return field_plan(*plan_, field).op == Op::Derive;
}

const std::vector<std::size_t>& RowGenerator::derive_sources(std::size_t field) const { return field_plan(*plan_, field).sources;
}

// Appends n values of one direct field to cells, with the same null, core and unique rules as the
// row path. The field's run state is shared with row generation through state.
Result<Unit> RowGenerator::generate_column(VantrelRng& rng, GenerationState& state, std::size_t field, std::uint64_t n,
                                           std::vector<Cell>& cells, std::string& arena) const {
    const FieldPlan& p = field_plan(*plan_, field);
    FieldRunState& st = state.field(p.field->name);
    std::string key;
    cells.reserve(cells.size() + static_cast<std::size_t>(n));
    for (std::uint64_t i = 0; i < n; ++i) {
        Cell cell;
        Result<Unit> g = generate_direct(p, st, state, rng, plan_->locale, *plan_->data, arena, key, cell);
        if (!g.ok()) [[unlikely]]
            return g;
        cells.push_back(cell);
    }
    return Unit{};
}

// Builds one derived cell from source cells the caller supplies, with fresh scratch space each
// call. sources must hold one pointer for each entry of derive_sources(field), in that order.
void RowGenerator::derive_cell(VantrelRng& rng, std::size_t field, const Cell* const* sources,
                               const std::string& source_arena, std::string& arena, Cell& out) const {
    DeriveScratch scratch;
    generate_derived(field_plan(*plan_, field), rng, sources, source_arena, arena, scratch, out);
}

// For each Text field, asks check_text_fits whether n values of the size min_text_bytes gives for
// the range fit, and whether one value at max_chars fits. The first failure is returned.
Result<Unit> check_records_fit(const Schema& schema, std::uint64_t n) {
    for (const SchemaField& f : schema.fields()) {
        const auto* t = f.spec.innermost().get<spec::Text>();
        if (!t) continue;
        if (auto e = check_text_fits(n, min_text_bytes(t->min_chars, t->max_chars))) return std::move(*e);
        if (auto e = check_text_fits(1, min_text_bytes(t->max_chars, t->max_chars))) return std::move(*e);
    }
    return Unit{};
}

// Builds a generator for this call but keeps the caller's state, so sequences, unique sets and
// attempt counts carry over between calls that share it.
Result<RowBlock> generate_records_with_state(VantrelRng& rng, Locale locale, std::uint64_t n,
                                             const Schema& schema, const CustomProviders& custom,
                                             GenerationState& state) {
    Result<RowGenerator> gen = RowGenerator::make(schema, custom, locale);
    if (!gen.ok()) return gen.take_error();
    RowBlock block(schema.size());
    Result<Unit> r = gen->generate(rng, state, n, block);
    if (!r.ok()) return r.take_error();
    return block;
}

Result<RowBlock> generate_records_with_custom(VantrelRng& rng, Locale locale, std::uint64_t n,
                                              const Schema& schema, const CustomProviders& custom) {
    // A fresh state whose unique-attempt budget is based on n.
    GenerationState state(n);
    return generate_records_with_state(rng, locale, n, schema, custom, state);
}

// Maps each name in field_order to its schema column, in the given order, and requires every field
// exactly once. For schema [a, b, c], the order ["c", "a"] fails with Missing: ["b"], and a name
// given twice fails as a duplicate.
Result<std::vector<std::size_t>> resolve_field_order(const Schema& schema, std::span<const std::string> field_order) {
    std::vector<std::size_t> positions;
    std::vector<bool> seen(schema.size(), false);
    for (const std::string& name : field_order) {
        const auto at = schema.find(name);
        if (at && seen[*at]) return message("Duplicate field in field_order: '" + name + "'");
        if (!at) return message("Field '" + name + "' not in schema");
        seen[*at] = true;
        positions.push_back(*at);
    }
    // Duplicates and unknown names were already rejected, so fewer positions than fields means
    // some fields are missing; the message lists them in schema order.
    if (positions.size() < schema.size()) {
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < schema.size(); ++i) {
            if (!seen[i]) missing.push_back(schema.fields()[i].name);
        }
        std::string m = "field_order must cover all schema fields. Missing: [";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i) m += ", ";
            append_quoted(m, missing[i]);
        }
        m += ']';
        return message(std::move(m));
    }
    return positions;
}

// Builds the generator before resolving the order, so schema errors are reported before
// field_order errors. Each cell is then converted to a Value in the requested column order.
Result<std::vector<std::vector<Value>>> generate_records_tuples_with_custom(VantrelRng& rng, Locale locale,
                                                                           std::uint64_t n, const Schema& schema,
                                                                           std::span<const std::string> field_order,
                                                                           const CustomProviders& custom) {
    Result<RowGenerator> gen = RowGenerator::make(schema, custom, locale);
    if (!gen.ok()) return gen.take_error();
    Result<std::vector<std::size_t>> order = resolve_field_order(schema, field_order);
    if (!order.ok()) return order.take_error();
    GenerationState state(n);
    RowBlock block(schema.size());
    Result<Unit> r = gen->generate(rng, state, n, block);
    if (!r.ok()) return r.take_error();
    std::vector<std::vector<Value>> rows;
    rows.reserve(block.rows());
    for (std::size_t i = 0; i < block.rows(); ++i) {
        std::vector<Value> row;
        row.reserve(order->size());
        for (std::size_t c : *order) row.push_back(block.value(i, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vantrel
