// Faker methods for records (rows as dicts or tuples) and for custom providers.
#include <cstring>
#include <string>
#include <vector>

#include "python/binder.hpp"
#include "python/schema_convert.hpp"
#include "records/rows.hpp"

namespace vantrel::py {

// The options of a provider as a tuple, or null with TypeError `expected` raised: any sequence
// but a str, which would otherwise be taken for its characters.
inline Ref option_items(PyObject* o, const char* method, const char* param, const char* expected) {
    // A str is rejected before the sequence check, since a str is itself a sequence.
    // PySequence_Tuple copies the items into a tuple; if that fails, the result is a null Ref.
    if (PyUnicode_Check(o) || !PySequence_Check(o)) {
        raise_wrong_type(method, param, expected, o);
        return Ref();
    }
    return Ref::steal(PySequence_Tuple(o));
}

// Options of a uniform provider: a sequence of str (a str itself is not taken as one).
struct OptionList {
    // Each option is an owned std::string, so nothing here points into Python objects after
    // conversion.
    std::vector<std::string> items;
};

template <>
struct Convert<OptionList> {
    static bool from(PyObject* o, OptionList& out, const char* method, const char* param) {
        // Working on a tuple snapshot means that lists, tuples and other sequences are read the
        // same way, through PyTuple_GET_ITEM.
        Ref items = option_items(o, method, param, "a sequence of str");
        if (!items) return false;
        const Py_ssize_t n = PyTuple_GET_SIZE(items.get());
        out.items.reserve(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            std::string_view s;
            // The string_view points into a str held by the items tuple, which lives only until
            // return; emplace_back copies it into an owned string. Conversion stops at the first
            // non-str element, and out is left partly filled.
            if (!Convert<std::string_view>::from(PyTuple_GET_ITEM(items.get(), i), s, method, param)) return false;
            out.items.emplace_back(s);
        }
        return true;
    }
};

// Options of a weighted provider: a sequence of (str, non-negative int) tuples.
struct WeightedOptionList {
    // The weights are converted through Convert<std::uint64_t>, so only values that conversion
    // accepts reach the provider.
    std::vector<std::pair<std::string, std::uint64_t>> items;
};

template <>
struct Convert<WeightedOptionList> {
    static bool from(PyObject* o, WeightedOptionList& out, const char* method, const char* param) {
        Ref items = option_items(o, method, param, "a sequence of (str, int) tuples");
        if (!items) return false;
        const Py_ssize_t n = PyTuple_GET_SIZE(items.get());
        out.items.reserve(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject* e = PyTuple_GET_ITEM(items.get(), i);
            // Each element must be an actual tuple: a list such as ["a", 3] raises the wrong-type
            // error even though it has two items.
            if (!PyTuple_Check(e)) {
                raise_wrong_type(method, param, "a sequence of (str, int) tuples", e);
                return false;
            }
            // An element such as ("a",) raises ValueError "expected a tuple of 2 elements, got 1".
            if (PyTuple_GET_SIZE(e) != 2) {
                PyErr_Format(PyExc_ValueError, "expected a tuple of 2 elements, got %zd", PyTuple_GET_SIZE(e));
                return false;
            }
            std::string_view s;
            std::uint64_t w = 0;
            if (!Convert<std::string_view>::from(PyTuple_GET_ITEM(e, 0), s, method, param)) return false;
            if (!Convert<std::uint64_t>::from(PyTuple_GET_ITEM(e, 1), w, method, param)) return false;
            // The text is copied before the items tuple, which keeps the str alive, is released at
            // return.
            out.items.emplace_back(std::string(s), w);
        }
        return true;
    }
};

// Both option types render their default as "None"; their parameters are registered with req, so
// no real default exists.
inline std::string render_default(const OptionList&) { return "None"; }
inline std::string render_default(const WeightedOptionList&) { return "None"; }

namespace {

constexpr auto X = Access::Exclusive;
// S is used only by has_provider and list_providers, which only read f.custom_providers.
constexpr auto S = Access::Shared;

// ---- row conversion -------------------------------------------------------------------------

// A tuple of numbers cannot be part of a cycle.
PyObject* untracked(PyObject* tuple) {
    // A null result from to_py passes straight through, so callers can wrap the conversion
    // directly and still see the failure.
    if (tuple) PyObject_GC_UnTrack(tuple);
    return tuple;
}

// A Null cell, and any kind not listed, becomes a new reference to None. ascii is forwarded so
// text_to_str can build the str on its ASCII path.
PyObject* cell_to_py(const Cell& c, const std::string& arena, bool ascii) {
    switch (c.kind) {
        case ValueKind::String: return text_to_str(c.view(arena), ascii);
        case ValueKind::Int: return PyLong_FromInt64(c.i);
        case ValueKind::Float: return PyFloat_FromDouble(c.f);
        case ValueKind::Tuple3U8: return untracked(to_py(std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>(c.rgb.r, c.rgb.g, c.rgb.b)));
        case ValueKind::Tuple2F64: return untracked(to_py(std::tuple<double, double>(c.ll.lat, c.ll.lon)));
        case ValueKind::Bool: return Py_NewRef(c.b ? Py_True : Py_False);
        case ValueKind::Null: break;
    }
    return Py_NewRef(Py_None);
}

// Rows are made and handed to Python a block at a time, so the engine's buffers stay small and
// warm; a failure anywhere drops the whole list.
constexpr std::uint64_t kRowsPerBlock = 1024;

// Dict rows map field names to values; Tuple rows hold the values by position in schema field
// order.
enum class RowShape : std::uint8_t { Dict, Tuple };

// Repeated ASCII texts of one field share one str object: a field drawn from a table (cities,
// choices, custom providers) then costs one object per distinct value. A direct-mapped table is
// tried on the first values of each field and dropped where few values repeat.
class StrCache {
public:
    StrCache() = default;
    // Copying is deleted because the slots hold strong references, and two copies would release
    // them twice. Moves are kept so a std::vector of caches can hold and relocate them.
    StrCache(const StrCache&) = delete;
    StrCache& operator=(const StrCache&) = delete;
    StrCache(StrCache&&) = default;
    StrCache& operator=(StrCache&&) = default;
    ~StrCache() { clear(); }

    // A new reference to a str of the ASCII text v.
    PyObject* get(std::string_view v) {
        // Once disabled, every call builds a fresh str and nothing is stored.
        if (!enabled_) return text_to_str(v, true);
        const std::uint64_t h = hash(v);
        // kSlots is a power of two, so the mask is the hash mod 1024. Two texts that land on the
        // same slot evict each other, since each slot keeps one entry.
        Slot& slot = slots_[h & (kSlots - 1)];
        ++lookups_;
        // A hit needs an equal hash, length and bytes. Comparing 1-byte data is valid only because
        // v is ASCII and every cached str was built from ASCII text.
        if (slot.str && slot.hash == h && static_cast<std::size_t>(PyUnicode_GET_LENGTH(slot.str)) == v.size() &&
            std::memcmp(PyUnicode_1BYTE_DATA(slot.str), v.data(), v.size()) == 0) {
            ++hits_;
            return Py_NewRef(slot.str);
        }
        PyObject* o = text_to_str(v, true);
        if (!o) return nullptr;
        // On a miss, the previous occupant's reference is released, and the slot takes its own new
        // reference. The caller still receives o with a reference of its own.
        Py_XDECREF(slot.str);
        slot = Slot{Py_NewRef(o), h};
        // The trial check runs only when the 2048th lookup is a miss. With, say, 900 hits, 1800 is
        // less than 2048, so the cache is disabled for good and its slots are freed. With 1100
        // hits it stays on.
        if (lookups_ == kTrial && hits_ * 2 < lookups_) {
            enabled_ = false;
            clear();
        }
        return o;
    }

private:
    static constexpr std::size_t kSlots = 1024;
    static constexpr std::uint64_t kTrial = 2048;
    struct Slot {
        PyObject* str = nullptr;
        std::uint64_t hash = 0;
    };

    // The hash is the same function ChunkSet uses; the slot index takes its low bits.
    static std::uint64_t hash(std::string_view v) { return detail::ChunkSet::hash(v); }

    // Freeing the vector as well as the references means a disabled cache holds no memory. In the
    // destructor, calling clear again on an empty vector does nothing.
    void clear() {
        for (Slot& sl : slots_) Py_CLEAR(sl.str);
        slots_.clear();
        slots_.shrink_to_fit();
    }

    bool enabled_ = true;
    std::uint64_t lookups_ = 0, hits_ = 0;
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

// Every row dict is a copy of one template holding the field names, so each starts with its
// final size and the names' hashes are already in it.
class RowConverter {
public:
    // Only the Dict shape builds a template. caches_ has one StrCache per field, indexed like
    // cells and keys_. If any step fails, template_ is reset to null and ready() reports false.
    RowConverter(const Schema& schema, RowShape shape) : shape_(shape), width_(schema.size()), caches_(schema.size()) {
        if (shape_ != RowShape::Dict) return;
        template_ = Ref::steal(PyDict_New());
        if (!template_) return;
        for (const SchemaField& f : schema.fields()) {
            PyObject* key = to_py(f.name);
            if (!key) {
                template_ = Ref();
                return;
            }
            // Interning may replace key with an existing interned str; keys_ takes ownership of
            // whichever object results.
            PyUnicode_InternInPlace(&key);
            keys_.push_back(Ref::steal(key));
            // Each name is set to None so that a copy of the template already has every key and
            // its final size; row() then only replaces values.
            if (PyDict_SetItem(template_.get(), key, Py_None) < 0) {
                template_ = Ref();
                return;
            }
        }
    }

    // The Tuple shape needs no template, so it is always ready.
    bool ready() const { return shape_ != RowShape::Dict || template_; }

    // cells must point to width_ cells in schema field order. If a value fails, the Ref releases
    // the partly filled tuple: PyTuple_SET_ITEM has already taken ownership of the values stored
    // so far.
    PyObject* row(const Cell* cells, const std::string& arena, bool ascii) {
        if (shape_ == RowShape::Tuple) {
            Ref t = Ref::steal(PyTuple_New(static_cast<Py_ssize_t>(width_)));
            if (!t) return nullptr;
            for (std::size_t i = 0; i < width_; ++i) {
                PyObject* v = value(i, cells[i], arena, ascii);
                if (!v) return nullptr;
                PyTuple_SET_ITEM(t.get(), static_cast<Py_ssize_t>(i), v);
            }
            // Row tuples hold only numbers, text, None and tuples of numbers: they can never be
            // part of a cycle, so the collector need not look at them.
            PyObject_GC_UnTrack(t.get());
            return t.release();
        }
        // Each value goes to keys_[i], which matches field i. PyDict_SetItem does not take
        // ownership of v, so the Ref releases this function's own reference.
        Ref d = Ref::steal(PyDict_Copy(template_.get()));
        if (!d) return nullptr;
        for (std::size_t i = 0; i < width_; ++i) {
            Ref v = Ref::steal(value(i, cells[i], arena, ascii));
            if (!v) return nullptr;
            if (PyDict_SetItem(d.get(), keys_[i].get(), v.get()) < 0) return nullptr;
        }
        return d.release();
    }

private:
    PyObject* value(std::size_t field, const Cell& c, const std::string& arena, bool ascii) {
        // Only ASCII strings go through the per-field cache; ascii describes the whole block's
        // arena, not just this cell.
        if (c.kind == ValueKind::String && ascii) return caches_[field].get(c.view(arena));
        return cell_to_py(c, arena, ascii);
    }

    RowShape shape_;
    std::size_t width_;
    Ref template_;
    std::vector<Ref> keys_;
    std::vector<StrCache> caches_;
};

// The cycle collector paused while rows are made: they form no cycles, and a collection every
// few thousand new dicts would walk the ones made before again and again. It runs once more as
// usual after the call; its previous state is restored.
class CollectorPause {
public:
    // PyGC_Disable returns the previous state. The collector is re-enabled only if it was on
    // before, so a caller that had it off keeps it off.
    CollectorPause() : was_enabled_(PyGC_Disable() == 1) {}
    CollectorPause(const CollectorPause&) = delete;
    CollectorPause& operator=(const CollectorPause&) = delete;
    ~CollectorPause() {
        if (was_enabled_) PyGC_Enable();
    }

private:
    bool was_enabled_;
};

// Strong references to finished rows, released on failure.
struct OwnedRows {
    // Each pointer is an owned reference. On an early return, the destructor releases every row
    // made so far.
    std::vector<PyObject*> items;
    OwnedRows() = default;
    OwnedRows(const OwnedRows&) = delete;
    OwnedRows& operator=(const OwnedRows&) = delete;
    ~OwnedRows() {
        for (PyObject* o : items) Py_DECREF(o);
    }
    Ref into_list() {
        // If PyList_New fails, the rows are still owned here and the destructor releases them.
        Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(items.size())));
        if (!list) return list;
        PyObject** dst = reinterpret_cast<PyListObject*>(list.get())->ob_item;
        // The new list's slots are empty, so copying the pointers hands each reference to the list
        // without extra reference counting. Clearing items stops the destructor from releasing
        // them a second time.
        std::memcpy(dst, items.data(), items.size() * sizeof(PyObject*));
        items.clear();
        return list;
    }
};

// All validation runs before any row is generated, in this order: schema parsing, the batch limit,
// building the generator, check_records_fit, and converter readiness. The first failure ends the
// call.
Result<Ref> generate_rows(FakerState& f, std::uint64_t n, SchemaArg schema_arg, RowShape shape) {
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();
    if (auto e = check_batch_limit(n)) return std::move(*e);
    Result<RowGenerator> gen = RowGenerator::make(schema, f.custom_providers, f.locale);
    if (!gen.ok()) return schema_error(gen.error().message);
    if (Result<Unit> fits = check_records_fit(schema, n); !fits.ok()) return fits.take_error();
    RowConverter convert(schema, shape);
    if (!convert.ready()) return Ref();
    // Rows wait in an owned array until all exist: a list that grew while the collector runs
    // would be traversed again and again.
    OwnedRows rows;
    // Space for all n pointers is reserved up front, so push_back never reallocates during
    // generation.
    rows.items.reserve(static_cast<std::size_t>(n));
    const CollectorPause pause;
    // One GenerationState spans all n rows and is shared across every block.
    GenerationState state(n);
    RowBlock block(schema.size());
    for (std::uint64_t done = 0; done < n;) {
        // For example, n = 2500 gives blocks of 1024, 1024 and 452 rows.
        const std::uint64_t count = std::min(kRowsPerBlock, n - done);
        // Clearing the block before each fill reuses its buffers rather than freeing them.
        block.clear();
        Result<Unit> r = gen->generate(f.rng, state, count, block);
        if (!r.ok()) return schema_error(r.error().message);
        // One non-ASCII byte anywhere in the block's arena sends all of that block's strings
        // through cell_to_py, without the cache.
        const bool ascii = all_ascii(block.arena());
        for (std::uint64_t i = 0; i < count; ++i) {
            PyObject* row = convert.row(block.row(static_cast<std::size_t>(i)), block.arena(), ascii);
            // On a failed conversion, returning drops every row made so far through OwnedRows, and
            // the pause's destructor restores the collector.
            if (!row) return Ref();
            rows.items.push_back(row);
        }
        done += count;
    }
    return rows.into_list();
}

// records and records_tuples differ only in the RowShape they pass.
Result<Ref> records(FakerState& f, std::uint64_t n, SchemaArg schema) { return generate_rows(f, n, schema, RowShape::Dict); }
Result<Ref> records_tuples(FakerState& f, std::uint64_t n, SchemaArg schema) {
    return generate_rows(f, n, schema, RowShape::Tuple);
}

// ---- custom providers -----------------------------------------------------------------------

Result<Unit> add_provider(FakerState& f, std::string_view name, OptionList options) {
    // The option strings are moved into the registry. Whether a name or option list is accepted is
    // decided by add_uniform's Result.
    return f.custom_providers.add_uniform(std::string(name), std::move(options.items));
}

Result<Unit> add_weighted_provider(FakerState& f, std::string_view name, WeightedOptionList options) {
    return f.custom_providers.add_weighted(std::string(name), std::move(options.items));
}

// remove returns a bool so Python callers can tell whether a provider existed.
Result<bool> remove_provider(FakerState& f, std::string_view name) { return f.custom_providers.remove(name); }
Result<bool> has_provider(FakerState& f, std::string_view name) { return f.custom_providers.contains(name); }
Result<std::vector<std::string>> list_providers(FakerState& f) { return f.custom_providers.names(); }

// The same NotFound error is shared by generate and generate_batch.
Error provider_not_found(std::string_view name) {
    return CustomProviderError{CustomProviderError::Kind::NotFound, std::string(name)}.to_error();
}

// The provider is looked up on every call. An unknown name returns the error before anything is
// drawn.
Result<std::string> generate(FakerState& f, std::string_view name) {
    const CustomProvider* p = f.custom_providers.find(name);
    if (!p) return provider_not_found(name);
    return p->draw(f.rng);
}

Result<TextChunk> generate_batch(FakerState& f, std::string_view name, std::uint64_t n) {
    // The limit is checked before the lookup, so an oversize n with an unknown name reports the
    // limit error.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    const CustomProvider* p = f.custom_providers.find(name);
    if (!p) return provider_not_found(name);
    TextChunk out;
    // The reservation assumes about 8 bytes per value. Longer options only make the buffer grow.
    out.reserve(static_cast<std::size_t>(n), static_cast<std::size_t>(n) * 8);
    for (std::uint64_t i = 0; i < n; ++i) {
        out.buffer().append(p->draw(f.rng));
        // close() ends one value, so the chunk holds n separate values even when the options are
        // empty strings.
        out.close();
    }
    return out;
}

constexpr auto kRecords = method("records", X, &records,
                                 "Generate records based on a schema.\n"
                                 "\n"
                                 "The schema is a dictionary mapping field names to type specifications:\n"
                                 "- Simple types: \"name\", \"email\", \"uuid\", \"int\", \"float\", etc.\n"
                                 "- Custom providers: Any registered custom provider name\n"
                                 "- Integer range: (\"int\", min, max) or (\"int\", min, max, distribution)\n"
                                 "- Float range: (\"float\", min, max) or (\"float\", min, max, distribution)\n"
                                 "- Distributions: \"zipf\" (int only), \"normal\", \"exponential\" \u2014 bare\n"
                                 "  names use defaults derived from the range; parameterized forms are\n"
                                 "  (\"zipf\", s), (\"normal\", mean, std_dev), (\"exponential\", lambda)\n"
                                 "- Text with limits: (\"text\", min_chars, max_chars)\n"
                                 "- Date range: (\"date\", start, end)\n"
                                 "- Choice: (\"choice\", [\"option1\", \"option2\", ...])\n"
                                 "- Weighted choice: (\"choice\", [(\"option1\", 3), (\"option2\", 1)])\n"
                                 "- Boolean with probability: (\"boolean\", 0.8)\n"
                                 "- Nullable: (\"nullable\", spec, null_probability)\n"
                                 "- Unique: (\"unique\", spec)\n"
                                 "- Derived: (\"derive\", kind, [source_fields])\n"
                                 "- Sequence: (\"sequence\", start) or \"sequence\" (start=1)\n"
                                 "- Monotonic datetime: (\"datetime_seq\", start, min_increment,\n"
                                 "  max_increment)",
                                 req("n"), req("schema"));

// The tuple shape avoids the per-row dict copy and key updates, but it still uses the per-field
// str caches.
constexpr auto kRecordsTuples = method("records_tuples", X, &records_tuples,
                                       "Generate records as tuples based on a schema.\n"
                                       "\n"
                                       "Returns a list of tuples with values in alphabetical order of the schema keys.\n"
                                       "This is faster than records() since it avoids creating dictionaries.",
                                       req("n"), req("schema"));

constexpr auto kAddProvider = method("add_provider", X, &add_provider,
                                     "Register a custom provider with uniform random selection.\n"
                                     "\n"
                                     "Args:\n"
                                     "    name: The provider name (must not conflict with built-in types)\n"
                                     "    options: List of string options to choose from\n"
                                     "\n"
                                     "Raises:\n"
                                     "    ValueError: If name conflicts with built-in type or options is empty\n"
                                     "\n"
                                     "Example:\n"
                                     "    faker.add_provider(\"team\", [\"Engineering\", \"Sales\", \"HR\"])\n"
                                     "    faker.generate(\"team\")",
                                     req("name"), req("options"));

constexpr auto kAddWeightedProvider =
    method("add_weighted_provider", X, &add_weighted_provider,
           "Register a custom provider with weighted random selection.\n"
           "\n"
           "Args:\n"
           "    name: The provider name\n"
           "    weighted_options: List of (value, weight) tuples. Higher weights = more likely.\n"
           "\n"
           "Raises:\n"
           "    ValueError: If name conflicts, options empty, or weights invalid\n"
           "\n"
           "Example:\n"
           "    faker.add_weighted_provider(\"status\", [(\"active\", 80), (\"inactive\", 20)])",
           req("name"), req("weighted_options"));

constexpr auto kRemoveProvider = method("remove_provider", X, &remove_provider,
                                        "Remove a custom provider.\n"
                                        "\n"
                                        "Returns:\n"
                                        "    True if provider was removed, False if it didn't exist",
                                        req("name"));

// Shared access fits has_provider and list_providers, which only read the registry.
constexpr auto kHasProvider = method("has_provider", S, &has_provider,
                                     "Check if a custom provider exists.\n"
                                     "\n"
                                     "Returns:\n"
                                     "    True if provider exists, False otherwise",
                                     req("name"));

constexpr auto kListProviders = method("list_providers", S, &list_providers,
                                       "List all registered custom provider names.\n"
                                       "\n"
                                       "Returns:\n"
                                       "    List of registered custom provider names");

constexpr auto kGenerate = method("generate", X, &generate,
                                  "Generate a single value from a custom provider.\n"
                                  "\n"
                                  "Returns:\n"
                                  "    A randomly selected string from the provider's options\n"
                                  "\n"
                                  "Raises:\n"
                                  "    ValueError: If provider doesn't exist",
                                  req("name"));

constexpr auto kGenerateBatch = method("generate_batch", X, &generate_batch,
                                       "Generate a batch of values from a custom provider.\n"
                                       "\n"
                                       "Returns:\n"
                                       "    A list of randomly selected strings\n"
                                       "\n"
                                       "Raises:\n"
                                       "    ValueError: If provider doesn't exist or n exceeds batch limit",
                                       req("name"), req("n"));

// Nine entries, one for each method constant above.
constexpr MethodEntry kTable[] = {
    entry<kRecords>(),     entry<kRecordsTuples>(), entry<kAddProvider>(), entry<kAddWeightedProvider>(),
    entry<kRemoveProvider>(), entry<kHasProvider>(), entry<kListProviders>(), entry<kGenerate>(),
    entry<kGenerateBatch>(),
};

}  // namespace

std::span<const MethodEntry> records_methods() { return kTable; }

bool append_row_objects(const Schema& schema, const RowBlock& rows, bool tuples, std::size_t begin, std::size_t end,
                        bool ascii, std::vector<PyObject*>& out) {
    // A new converter is built on each call, so the dict template and str caches do not carry over
    // between calls. The collector is not paused here.
    RowConverter convert(schema, tuples ? RowShape::Tuple : RowShape::Dict);
    if (!convert.ready()) return false;
    for (std::size_t i = begin; i < end; ++i) {
        PyObject* row = convert.row(rows.row(i), rows.arena(), ascii);
        // On failure the function returns false, and rows already appended stay in out; the caller
        // owns those references.
        if (!row) return false;
        out.push_back(row);
    }
    return true;
}

}  // namespace vantrel::py
