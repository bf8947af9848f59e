// C API calls of newer interpreters, provided on the older ones the package also supports (3.11 on)
// through the calls those have, with the same behaviour and error texts. Each is compiled only
// where the interpreter lacks it, so the rest of the binding code is written once, for the newest.
#pragma once

#include "python/ref.hpp"

#include <cstdint>

#if PY_VERSION_HEX < 0x030C0000
inline PyObject* PyErr_GetRaisedException() {
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    if (!type) return nullptr;
    PyErr_NormalizeException(&type, &value, &traceback);
    vantrel::py::Ref owned_type = vantrel::py::Ref::steal(type);
    vantrel::py::Ref owned_traceback = vantrel::py::Ref::steal(traceback);
    if (owned_traceback) PyException_SetTraceback(value, owned_traceback.get());
    return value;
}

inline void PyErr_SetRaisedException(PyObject* exc) {
    if (!exc) {
        PyErr_Clear();
        return;
    }
    PyErr_Restore(Py_NewRef(reinterpret_cast<PyObject*>(Py_TYPE(exc))), exc, PyException_GetTraceback(exc));
}
#endif

#if PY_VERSION_HEX < 0x030D0000
using PyCFunctionFastWithKeywords = _PyCFunctionFastWithKeywords;

// Whether the interpreter is shutting down; public only from 3.13 on.
inline int Py_IsFinalizing() { return _Py_IsFinalizing(); }
// The calling thread's state or null, without failing; public only from 3.13 on.
inline PyThreadState* PyThreadState_GetUnchecked() { return _PyThreadState_UncheckedGet(); }

// The type's module and qualified name, the module left out for builtins and __main__.
inline PyObject* PyType_GetFullyQualifiedName(PyTypeObject* type) {
    vantrel::py::Ref qualname = vantrel::py::Ref::steal(PyType_GetQualName(type));
    if (!qualname) return nullptr;
    vantrel::py::Ref module =
        vantrel::py::Ref::steal(PyObject_GetAttrString(reinterpret_cast<PyObject*>(type), "__module__"));
    if (!module) {
        PyErr_Clear();
        return qualname.release();
    }
    if (!PyUnicode_Check(module.get()) || PyUnicode_CompareWithASCIIString(module.get(), "builtins") == 0 ||
        PyUnicode_CompareWithASCIIString(module.get(), "__main__") == 0) {
        return qualname.release();
    }
    return PyUnicode_FromFormat("%U.%U", module.get(), qualname.get());
}
#endif

#if PY_VERSION_HEX < 0x030E0000
inline int PyLong_AsInt64(PyObject* o, std::int64_t* out) {
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (v == -1 && PyErr_Occurred()) return -1;
    if (overflow != 0) {
        PyErr_SetString(PyExc_OverflowError, "Python int too large to convert to C int64_t");
        return -1;
    }
    *out = static_cast<std::int64_t>(v);
    return 0;
}

inline PyObject* PyLong_FromInt64(std::int64_t v) { return PyLong_FromLongLong(v); }
inline PyObject* PyLong_FromUInt64(std::uint64_t v) { return PyLong_FromUnsignedLongLong(v); }
#endif
