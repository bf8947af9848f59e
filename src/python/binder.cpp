// Argument binding, conversion errors and signature rendering.
#include "python/binder.hpp"

#include <cstring>
#include <new>
#include <stdexcept>

#include "core/interrupt.hpp"

namespace vantrel::py {

namespace {

// The key's UTF-8 bytes are compared with each name, lengths first, so "count" never matches
// "counts". A key that cannot be encoded clears its error and counts as not found, which the
// caller reports as an unexpected keyword.
Py_ssize_t find_param(const Signature& sig, PyObject* key) {
    Py_ssize_t len = 0;
    const char* k = PyUnicode_AsUTF8AndSize(key, &len);
    if (!k) {
        PyErr_Clear();
        return -1;
    }
    for (std::size_t i = 0; i < sig.arity; ++i) {
        if (std::strlen(sig.names[i]) == static_cast<std::size_t>(len) &&
            std::memcmp(sig.names[i], k, static_cast<std::size_t>(len)) == 0) {
            return static_cast<Py_ssize_t>(i);
        }
    }
    return -1;
}

// Always returns false, so callers can return its result directly. For example, arity 2 with one
// required parameter and 3 given gives "f() takes at most 2 arguments (3 given)".
bool too_many_positional(const Signature& sig, Py_ssize_t given) {
    std::size_t required = 0;
    for (std::size_t i = 0; i < sig.arity; ++i) required += sig.required[i];
    if (sig.arity == 0) {
        PyErr_Format(PyExc_TypeError, "%s() takes no arguments (%zd given)", sig.method, given);
    } else {
        const char* how = required == sig.arity ? "exactly" : "at most";
        PyErr_Format(PyExc_TypeError, "%s() takes %s %zu argument%s (%zd given)", sig.method, how, sig.arity,
                     sig.arity == 1 ? "" : "s", given);
    }
    return false;
}

// slots already holds the positional arguments. A slot that is already filled below nargs came by
// position; above nargs it came from an earlier keyword. For example, f(1, a=2) with a first gives
// "given by name ('a') and position (1)".
bool bind_keyword(const Signature& sig, PyObject* key, PyObject* value, Py_ssize_t nargs, PyObject** slots) {
    if (!PyUnicode_Check(key)) {
        PyErr_Format(PyExc_TypeError, "keywords must be strings");
        return false;
    }
    const Py_ssize_t i = find_param(sig, key);
    if (i < 0) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", sig.method, key);
        return false;
    }
    if (slots[i]) {
        if (i < nargs) {
            PyErr_Format(PyExc_TypeError, "argument for %s() given by name ('%U') and position (%zd)", sig.method,
                         key, i + 1);
        } else {
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%U'", sig.method, key);
        }
        return false;
    }
    slots[i] = value;
    return true;
}

// Only the first missing parameter in declaration order is reported, with its 1-based position.
bool check_required(const Signature& sig, PyObject** slots) {
    for (std::size_t i = 0; i < sig.arity; ++i) {
        if (!slots[i] && sig.required[i]) {
            PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s' (pos %zu)", sig.method, sig.names[i],
                         i + 1);
            return false;
        }
    }
    return true;
}

}  // namespace

// slots must hold arity null entries on entry. Keyword values follow the positionals in args, at
// index nargs + j.
bool bind_fastcall(const Signature& sig, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                   PyObject** slots) {
    // The check comes before any copy, so slots is never written past arity.
    if (static_cast<std::size_t>(nargs) > sig.arity) return too_many_positional(sig, nargs);
    for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
    if (kwnames) {
        const Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
        for (Py_ssize_t j = 0; j < nkw; ++j) {
            if (!bind_keyword(sig, PyTuple_GET_ITEM(kwnames, j), args[nargs + j], nargs, slots)) return false;
        }
    }
    return check_required(sig, slots);
}

bool bind_tuple_dict(const Signature& sig, PyObject* args, PyObject* kwargs, PyObject** slots) {
    const Py_ssize_t nargs = PyTuple_GET_SIZE(args);
    if (static_cast<std::size_t>(nargs) > sig.arity) return too_many_positional(sig, nargs);
    for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = PyTuple_GET_ITEM(args, i);
    if (kwargs) {
        Py_ssize_t pos = 0;
        PyObject *key, *value;
        // PyDict_Next walks in insertion order, so the first bad keyword as written is the one
        // reported.
        while (PyDict_Next(kwargs, &pos, &key, &value)) {
            if (!bind_keyword(sig, key, value, nargs, slots)) return false;
        }
    }
    return check_required(sig, slots);
}

void add_param_note(const char* param) {
    // Taking the exception out leaves no error set while the note is built and attached; it is put
    // back at the end.
    PyObject* exc = PyErr_GetRaisedException();
    if (!exc) return;
    Ref note = Ref::steal(PyUnicode_FromFormat("while processing '%s'", param));
    if (note) {
        Ref r = Ref::steal(PyObject_CallMethod(exc, "add_note", "O", note.get()));
        if (!r) {
            // Keep the original error; a failed note must not replace it.
            PyErr_Clear();
        }
    } else {
        PyErr_Clear();
    }
    PyErr_SetRaisedException(exc);
}

void raise_wrong_type(const char* method, const char* param, const char* expected, PyObject* got) {
    // If the type name cannot be produced, that error stays pending in place of the TypeError.
    Ref type_name = Ref::steal(PyType_GetFullyQualifiedName(Py_TYPE(got)));
    if (!type_name) return;
    PyErr_Format(PyExc_TypeError, "%s() argument '%s' must be %s, not %U", method, param, expected, type_name.get());
}

// The name only narrows the search: the type must be NumPy's own, found in the loaded module (an
// object of that type cannot exist unless NumPy has been imported).
bool is_numpy_bool(PyObject* o) {
    const char* name = Py_TYPE(o)->tp_name;
    if (std::strcmp(name, "numpy.bool") != 0 && std::strcmp(name, "numpy.bool_") != 0) return false;
    Ref module_name = Ref::steal(PyUnicode_FromString("numpy"));
    if (!module_name) {
        PyErr_Clear();
        return false;
    }
    // PyImport_GetModule only looks in the loaded modules and never imports; if NumPy is not
    // loaded, the answer is false.
    Ref numpy = Ref::steal(PyImport_GetModule(module_name.get()));
    if (!numpy) {
        PyErr_Clear();
        return false;
    }
    Ref type = Ref::steal(PyObject_GetAttrString(numpy.get(), "bool_"));
    if (!type) {
        PyErr_Clear();
        return false;
    }
    // An identity check, so a type elsewhere that merely shares the name is rejected.
    return type.get() == reinterpret_cast<PyObject*>(Py_TYPE(o));
}

// Must run inside a catch handler, because the bare throw rethrows the exception being handled.
// bad_alloc and length_error are caught before std::exception, which both derive from. An error
// already set by the interrupt hook is kept.
PyObject* raise_current_exception() noexcept {
    try {
        throw;
    } catch (const Interrupted&) {
        if (!PyErr_Occurred()) PyErr_SetNone(PyExc_KeyboardInterrupt);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::length_error&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_Format(PyExc_RuntimeError, "internal error: %s", e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "internal error");
    }
    return nullptr;
}

// For example, name "f", a required "a", "b" with default "1" and doc "D" give "f($self, a,
// b=1)\n--\n\nD". The interpreter reads the part before "--" as the text signature.
std::string render_method_doc(const char* name, std::span<const ParamDoc> params, const char* doc) {
    std::string s(name);
    s.append("($self");
    for (const ParamDoc& p : params) {
        s.append(", ");
        s.append(p.name);
        if (!p.required) {
            s.push_back('=');
            s.append(p.def);
        }
    }
    s.append(")\n--\n\n");
    s.append(doc);
    return s;
}

std::string render_default(std::int64_t v) { return std::to_string(v); }
std::string render_default(std::uint64_t v) { return std::to_string(v); }
std::string render_default(bool v) { return v ? "True" : "False"; }

// Special values become expressions Python can evaluate, and text without a '.' gets ".0", so "2"
// becomes "2.0" and the default reads back as a float.
std::string render_default(double v) {
    std::string s = format_float(v);
    if (s == "NaN") return "float('nan')";
    if (s == "inf" || s == "-inf") return "float('" + s + "')";
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
}

// Only double quotes and backslashes are escaped: a"b becomes "a\"b".
std::string render_default(std::string_view v) {
    std::string s = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    s += '"';
    return s;
}

}  // namespace vantrel::py
