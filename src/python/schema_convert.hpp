// Conversion of a Python schema dict into the engine's Schema.
#pragma once

#include "python/binder.hpp"
#include "python/ref.hpp"

#include "records/custom.hpp"
#include "records/field_spec.hpp"

namespace vantrel::py {

// A schema argument of a method: any dict, parsed by the method itself.
struct SchemaArg {
    PyObject* dict = nullptr;
};

template <>
struct Convert<SchemaArg> {
    static bool from(PyObject* o, SchemaArg& out, const char* method, const char* param) {
        if (!PyDict_Check(o)) {
            raise_wrong_type(method, param, "dict", o);
            return false;
        }
        out.dict = o;
        return true;
    }
};

inline std::string render_default(const SchemaArg&) { return "None"; }

// Parses a dict of field name to field specification; the custom providers are consulted for
// bare names that are not simple types. False with a Python exception set on failure.
bool parse_py_schema_with_custom(PyObject* dict, const CustomProviders& custom, Schema& out);

// One field specification (a str or a tuple), recursively for the wrapper forms.
bool parse_field_spec_with_custom(PyObject* value, const CustomProviders& custom, FieldSpec& out);

}  // namespace vantrel::py
