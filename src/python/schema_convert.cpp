// Schema dicts to engine schemas: the shape checks and conversions of every tuple form.
#include "python/schema_convert.hpp"

#include <string>
#include <vector>

#include "python/result.hpp"

namespace vantrel::py {

namespace {

// Raises a Value-class error and returns false, so each check can fail in a single `return
// value_error(...)` statement.
bool value_error(const std::string& message) {
    raise_error(Error{ErrorClass::Value, message});
    return false;
}

// Raises an Error that was already built elsewhere, such as a schema error, and returns false in
// the same way as value_error.
bool fail(const Error& e) {
    raise_error(e);
    return false;
}

// A Python str as UTF-8 (TypeError for anything else; a lone surrogate fails in the encoding).
bool to_string(PyObject* o, std::string& out) {
    if (!PyUnicode_Check(o)) {
        PyErr_Format(PyExc_TypeError, "expected str, not %T", o);
        return false;
    }
    Py_ssize_t len = 0;
    const char* s = PyUnicode_AsUTF8AndSize(o, &len);
    // On failure the encoder has already set the Python exception, and `out` is left unchanged.
    if (!s) return false;
    out.assign(s, static_cast<std::size_t>(len));
    return true;
}

// PyLong_AsInt64 returns 0 on success and -1 with an exception set otherwise, for example for a
// value outside the int64 range.
bool to_i64(PyObject* o, std::int64_t& out) { return PyLong_AsInt64(o, &out) == 0; }

bool to_u64(PyObject* o, std::uint64_t& out) {
    // Going through PyNumber_Index accepts any object with __index__, not only int. A negative
    // value then fails in the unsigned conversion with an OverflowError.
    Ref index = Ref::steal(PyNumber_Index(o));
    if (!index) return false;
    const unsigned long long v = PyLong_AsUnsignedLongLong(index.get());
    // The value 2**64-1 also comes back as -1 after the cast, so only a pending exception marks a
    // real failure.
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return false;
    out = v;
    return true;
}

bool to_f64(PyObject* o, double& out) {
    // -1.0 is a valid double, so a failure is known only by -1.0 together with a set exception, as
    // in to_u64.
    out = PyFloat_AsDouble(o);
    return !(out == -1.0 && PyErr_Occurred());
}

// The elements of a list or tuple, held for the whole parse even if a hook changes the list.
Ref snapshot(PyObject* seq) { return Ref::steal(PySequence_Tuple(seq)); }

// A recursive-descent reader of field specifications. Every method returns false with a Python
// exception set on failure, and `out` is written only on success.
class Parser {
public:
    explicit Parser(const CustomProviders& custom) : custom_(custom) {}

    bool field(PyObject* value, FieldSpec& out) {
        if (PyUnicode_Check(value)) return bare_name(value, out);
        if (!PyTuple_Check(value)) return value_error("Field specification must be a string or tuple");
        // unique and nullable call field() again for their inner spec, so a deeply nested tuple
        // would otherwise exhaust the C stack. Here it raises RecursionError instead.
        if (Py_EnterRecursiveCall(" while parsing a field specification")) return false;
        const bool ok = tuple_form(value, out);
        // The result is held in `ok` because the leave call must run on the failure path too, not
        // only after success.
        Py_LeaveRecursiveCall();
        return ok;
    }

private:
    bool bare_name(PyObject* value, FieldSpec& out) {
        std::string name;
        if (!to_string(value, name)) return false;
        // Simple types are tried first, so a custom provider registered under a simple type's name
        // is never reached through a bare name.
        Result<FieldSpec> simple = parse_simple_type(name);
        if (simple.ok()) {
            out = std::move(simple).value();
            return true;
        }
        if (!custom_.empty() && custom_.contains(name)) {
            out = make_spec(spec::Custom{std::move(name)});
            return true;
        }
        // When the name is neither a simple type nor a custom provider, the simple-type parser's
        // message is reported as a schema error.
        return fail(schema_error(simple.error().message));
    }

    bool tuple_form(PyObject* t, FieldSpec& out) {
        const Py_ssize_t count = PyTuple_GET_SIZE(t);
        if (count < 2) return value_error("Tuple specification must have at least 2 elements");
        // field() has already checked the tuple type, so the unchecked macros are used. Tuple
        // items are contiguous and immutable, so this pointer stays valid while the caller holds
        // the tuple.
        PyObject* const* items = &PyTuple_GET_ITEM(t, 0);
        std::string tag;
        if (!to_string(items[0], tag)) return false;
        // Tags match exactly and are case-sensitive. For example, ("int", 1, 10) reaches int_range
        // with count 3, while ("Int", 1, 10) ends in the unknown-type error.
        if (tag == "int") return int_range(items, count, out);
        if (tag == "float") return float_range(items, count, out);
        if (tag == "text") return text(items, count, out);
        if (tag == "date") return date_range(items, count, out);
        if (tag == "choice") return choice(items, count, out);
        if (tag == "unique") return unique(items, count, out);
        if (tag == "derive") return derive(items, count, out);
        if (tag == "boolean") return boolean(items, count, out);
        if (tag == "nullable") return nullable(items, count, out);
        if (tag == "sequence") return sequence(items, count, out);
        if (tag == "datetime_seq") return datetime_seq(items, count, out);
        return value_error("Unknown parameterized type: " + tag);
    }

    bool int_range(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 3 && count != 4) {
            return value_error("int specification must be (\"int\", min, max) or (\"int\", min, max, distribution)");
        }
        // A 3-element form keeps this Uniform default, and only a 4th element replaces it.
        spec::IntRange r{0, 0, Uniform{}};
        if (!to_i64(items[1], r.min) || !to_i64(items[2], r.max)) return false;
        // The bounds are passed as doubles so that a named distribution can derive its default
        // parameters from the range, as in ("int", 1, 100, "zipf").
        if (count == 4 && !distribution(items[3], static_cast<double>(r.min), static_cast<double>(r.max), r.distribution))
            return false;
        out = make_spec(std::move(r));
        return true;
    }

    bool float_range(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 3 && count != 4) {
            return value_error(
                "float specification must be (\"float\", min, max) or (\"float\", min, max, distribution)");
        }
        spec::FloatRange r{0, 0, Uniform{}};
        if (!to_f64(items[1], r.min) || !to_f64(items[2], r.max)) return false;
        if (count == 4 && !distribution(items[3], r.min, r.max, r.distribution)) return false;
        out = make_spec(std::move(r));
        return true;
    }

    bool distribution(PyObject* d, double min, double max, NumericDistribution& out) {
        if (PyUnicode_Check(d)) {
            std::string name;
            if (!to_string(d, name)) return false;
            // A bare name gets its parameters from default_distribution using the field's min and
            // max. The tuple forms below give the parameters explicitly instead.
            Result<NumericDistribution> r = default_distribution(name, min, max);
            if (!r.ok()) return fail(r.error());
            out = *r;
            return true;
        }
        if (!PyTuple_Check(d)) {
            return value_error(
                "distribution must be a name (\"zipf\", \"normal\", \"exponential\") or a tuple: (\"zipf\", s), "
                "(\"normal\", mean, std_dev), (\"exponential\", lambda)");
        }
        const Py_ssize_t count = PyTuple_GET_SIZE(d);
        // This is checked before items[0] is read, because an empty tuple has no element to read.
        if (count == 0) return value_error("distribution tuple cannot be empty");
        PyObject* const* items = &PyTuple_GET_ITEM(d, 0);
        std::string name;
        if (!to_string(items[0], name)) return false;
        if (name == "exponential") {
            if (count != 2) return value_error("exponential distribution must be (\"exponential\", lambda)");
            Exponential e{};
            if (!to_f64(items[1], e.lambda)) return false;
            out = e;
            return true;
        }
        if (name == "normal") {
            if (count != 3) return value_error("normal distribution must be (\"normal\", mean, std_dev)");
            Normal n{};
            if (!to_f64(items[1], n.mean) || !to_f64(items[2], n.std_dev)) return false;
            out = n;
            return true;
        }
        if (name == "zipf") {
            if (count != 2) return value_error("zipf distribution must be (\"zipf\", s)");
            Zipf z{};
            if (!to_f64(items[1], z.s)) return false;
            out = z;
            return true;
        }
        return value_error("Unknown distribution: '" + name + "'. Valid distributions: zipf, normal, exponential");
    }

    bool text(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 3) return value_error("text specification must be (\"text\", min_chars, max_chars)");
        spec::Text t{};
        // to_u64 rejects negative counts before the range check runs.
        if (!to_u64(items[1], t.min_chars) || !to_u64(items[2], t.max_chars)) return false;
        // Equal bounds are accepted: (5, 5) gives a fixed length, while (6, 5) reaches this error.
        if (t.max_chars < t.min_chars) {
            return value_error("Invalid text range: min_chars (" + std::to_string(t.min_chars) + ") > max_chars (" +
                               std::to_string(t.max_chars) + ")");
        }
        out = make_spec(t);
        return true;
    }

    bool date_range(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 3) return value_error("date specification must be (\"date\", start, end)");
        spec::DateRange r;
        // Both dates are kept as strings; this parser does not check their format.
        if (!to_string(items[1], r.start) || !to_string(items[2], r.end)) return false;
        out = make_spec(std::move(r));
        return true;
    }

    bool choice(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 2) {
            return value_error(
                "choice specification must be (\"choice\", [options]) or (\"choice\", [(option, weight), ...])");
        }
        // Only a list is accepted here. A tuple of options fails, unlike the derive sources
        // further down.
        if (!PyList_Check(items[1])) return value_error("choice options must be a list");
        // The snapshot holds a reference to every element, so an __index__ hook run by to_i64 that
        // changes the list cannot free an element still being read.
        Ref elems = snapshot(items[1]);
        if (!elems) return false;
        const Py_ssize_t n = PyTuple_GET_SIZE(elems.get());
        bool all_strings = true;
        // An empty list counts as all strings and gives a Choice with no options. A single non-str
        // element, as in ["a", ("b", 2)], sends the whole list to the weighted form, where "a"
        // then fails.
        for (Py_ssize_t i = 0; i < n && all_strings; ++i) all_strings = PyUnicode_Check(PyTuple_GET_ITEM(elems.get(), i));
        if (all_strings) {
            spec::Choice c;
            c.options.resize(static_cast<std::size_t>(n));
            for (Py_ssize_t i = 0; i < n; ++i) {
                if (!to_string(PyTuple_GET_ITEM(elems.get(), i), c.options[static_cast<std::size_t>(i)])) return false;
            }
            out = make_spec(std::move(c));
            return true;
        }
        std::vector<std::pair<std::string, std::int64_t>> pairs(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject* e = PyTuple_GET_ITEM(elems.get(), i);
            auto& [option, weight] = pairs[static_cast<std::size_t>(i)];
            const bool ok = PyTuple_Check(e) && PyTuple_GET_SIZE(e) == 2 && PyUnicode_Check(PyTuple_GET_ITEM(e, 0)) &&
                            to_string(PyTuple_GET_ITEM(e, 0), option) && to_i64(PyTuple_GET_ITEM(e, 1), weight);
            if (!ok) {
                // This discards any TypeError or OverflowError from the conversions, so every
                // malformed element yields the same ValueError.
                PyErr_Clear();
                return value_error(
                    "choice options must be a list of strings or a list of (string, int weight) tuples");
            }
        }
        spec::WeightedChoice w;
        w.options.reserve(pairs.size());
        // Weights are checked only after every element has parsed, so a malformed element anywhere
        // is reported before a negative weight. For example, [("a", 3), ("b", -1)] gives "choice
        // weight for 'b' must be non-negative, got -1", while a weight of 0 is accepted.
        for (auto& [option, weight] : pairs) {
            if (weight < 0) {
                return value_error("choice weight for '" + option + "' must be non-negative, got " +
                                   std::to_string(weight));
            }
            w.options.emplace_back(std::move(option), static_cast<std::uint64_t>(weight));
        }
        out = make_spec(std::move(w));
        return true;
    }

    bool unique(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 2) return value_error("unique specification must be (\"unique\", spec)");
        FieldSpec inner;
        // The inner spec goes back through field(), so it may be any form, including another
        // wrapper, and it counts toward the recursion limit.
        if (!field(items[1], inner)) return false;
        out = make_spec(spec::Unique{BoxedSpec(std::move(inner))});
        return true;
    }

    bool derive(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 3) return value_error("derive specification must be (\"derive\", kind, [source_fields])");
        std::string kind_name;
        if (!to_string(items[1], kind_name)) return false;
        const auto kind = find_derive_kind(kind_name);
        // The kind is resolved before the sources are looked at, so an unknown kind is reported
        // even when the sources are also malformed.
        if (!kind) {
            return fail(schema_error("Unknown derive kind: '" + kind_name +
                                     "'. Valid kinds: email, safe_email, free_email, username, full_name"));
        }
        constexpr const char* kSourcesMessage = "derive source fields must be a list of field name strings";
        // The sources may be a list or a tuple, and both are copied into a snapshot tuple.
        if (!PyList_Check(items[2]) && !PyTuple_Check(items[2])) return value_error(kSourcesMessage);
        Ref elems = snapshot(items[2]);
        if (!elems) return false;
        spec::Derive d{*kind, {}};
        const Py_ssize_t n = PyTuple_GET_SIZE(elems.get());
        d.sources.resize(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject* e = PyTuple_GET_ITEM(elems.get(), i);
            if (!PyUnicode_Check(e) || !to_string(e, d.sources[static_cast<std::size_t>(i)])) {
                // As in choice, a conversion exception is replaced by the single sources message.
                PyErr_Clear();
                return value_error(kSourcesMessage);
            }
        }
        // Emptiness is checked after the loop, so a malformed element in a list is reported first.
        // An empty list or tuple reaches this message.
        if (d.sources.empty()) return value_error("derive source fields cannot be empty");
        out = make_spec(std::move(d));
        return true;
    }

    bool boolean(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 2) return value_error("boolean specification must be (\"boolean\", probability)");
        spec::BooleanWithProbability b{};
        // The probability is stored as it is converted; no range is enforced in this parser.
        if (!to_f64(items[1], b.probability)) return false;
        out = make_spec(b);
        return true;
    }

    bool nullable(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 3) return value_error("nullable specification must be (\"nullable\", spec, null_probability)");
        FieldSpec inner;
        // The inner spec is parsed before the probability, so an error in the inner spec is the
        // one reported when both are wrong.
        if (!field(items[1], inner)) return false;
        double p = 0;
        if (!to_f64(items[2], p)) return false;
        out = make_spec(spec::Nullable{BoxedSpec(std::move(inner)), p});
        return true;
    }

    bool sequence(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 2) return value_error("sequence specification must be (\"sequence\", start)");
        spec::Sequence s{};
        if (!to_i64(items[1], s.start)) return false;
        out = make_spec(s);
        return true;
    }

    bool datetime_seq(PyObject* const* items, Py_ssize_t count, FieldSpec& out) {
        if (count != 4) {
            return value_error(
                "datetime_seq specification must be (\"datetime_seq\", start, min_increment, max_increment)");
        }
        spec::DatetimeSeq s{};
        // The start stays a string, and the two increments are read as int64 values in that order.
        // Conversion stops at the first one that fails.
        if (!to_string(items[1], s.start) || !to_i64(items[2], s.min_increment) || !to_i64(items[3], s.max_increment))
            return false;
        out = make_spec(std::move(s));
        return true;
    }

    // This is a reference, not a copy, so the providers must outlive the Parser. Both entry points
    // below create and use the Parser within a single call.
    const CustomProviders& custom_;
};

}  // namespace

bool parse_field_spec_with_custom(PyObject* value, const CustomProviders& custom, FieldSpec& out) {
    // A fresh Parser is built for each call; it holds no state other than the providers reference.
    return Parser(custom).field(value, out);
}

bool parse_py_schema_with_custom(PyObject* dict, const CustomProviders& custom, Schema& out) {
    const Py_ssize_t size = PyDict_GET_SIZE(dict);
    // The field limit is checked before any entry is converted. The dict size is never negative,
    // so the cast to size_t keeps the value.
    if (static_cast<std::size_t>(size) > kMaxSchemaFields) {
        return value_error("schema size " + std::to_string(size) + " exceeds maximum allowed size of " +
                           std::to_string(kMaxSchemaFields));
    }
    // The items are read from a snapshot that holds them, so that a conversion hook that changes
    // the dict cannot free what is being parsed; such a change stops parsing.
    Ref items = Ref::steal(PyDict_Items(dict));
    if (!items) return false;
    Parser parser(custom);
    // PyDict_Items returns a list of (key, value) pairs, so the unchecked list and tuple macros
    // below match its shape.
    const Py_ssize_t n = PyList_GET_SIZE(items.get());
    for (Py_ssize_t i = 0; i < n; ++i) {
        // The size is compared on every pass so that a conversion hook which adds or removes keys
        // stops the parse at the next field.
        if (PyDict_GET_SIZE(dict) != size) {
            PyErr_SetString(PyExc_RuntimeError, "dictionary changed size during iteration");
            return false;
        }
        PyObject* pair = PyList_GET_ITEM(items.get(), i);
        std::string name;
        // Keys must be str; any other key raises TypeError. On any failure, the fields converted
        // before it remain in `out`.
        if (!to_string(PyTuple_GET_ITEM(pair, 0), name)) return false;
        FieldSpec spec;
        if (!parser.field(PyTuple_GET_ITEM(pair, 1), spec)) return false;
        out.insert(std::move(name), std::move(spec));
    }
    // This repeats the size check for a change made while converting the last field, which the
    // check inside the loop runs too early to see.
    if (PyDict_GET_SIZE(dict) != size) {
        PyErr_SetString(PyExc_RuntimeError, "dictionary changed size during iteration");
        return false;
    }
    return true;
}

}  // namespace vantrel::py
