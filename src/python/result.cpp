// Errors to exceptions and the out-of-line result conversions.
#include "python/result.hpp"

namespace vantrel::py {

// Picks the exception type from the error class and falls back to ValueError. The message is
// decoded with "replace", so invalid UTF-8 still produces a message. It always returns null, so
// callers can write `return raise_error(e)`.
PyObject* raise_error(const Error& e) {
    PyObject* type = PyExc_ValueError;
    switch (e.cls) {
        case ErrorClass::Value: type = PyExc_ValueError; break;
        case ErrorClass::FileNotFound: type = PyExc_FileNotFoundError; break;
        case ErrorClass::Permission: type = PyExc_PermissionError; break;
        case ErrorClass::OS: type = PyExc_OSError; break;
        case ErrorClass::Runtime: type = PyExc_RuntimeError; break;
        case ErrorClass::Memory: type = PyExc_MemoryError; break;
    }
    Ref msg = Ref::steal(PyUnicode_DecodeUTF8(e.message.data(), static_cast<Py_ssize_t>(e.message.size()), "replace"));
    if (msg) PyErr_SetObject(type, msg.get());
    return nullptr;
}

// Each early return drops the dict and any key or value already made through their Refs.
// PyDict_SetItem adds its own references.
PyObject* to_py(const std::map<std::string, std::string>& m) {
    Ref d = Ref::steal(PyDict_New());
    if (!d) return nullptr;
    for (const auto& [k, v] : m) {
        Ref key = Ref::steal(to_py(k));
        if (!key) return nullptr;
        Ref val = Ref::steal(to_py(v));
        if (!val) return nullptr;
        if (PyDict_SetItem(d.get(), key.get(), val.get()) < 0) return nullptr;
    }
    return d.release();
}

// ORs every byte and compares once at the end. An empty input gives 0 and counts as ASCII.
bool all_ascii(std::string_view bytes) {
    unsigned char acc = 0;
    for (unsigned char c : bytes) acc |= c;
    return acc < 0x80;
}

// For ASCII input, a string with maximum character 127 has one byte per character, so the bytes
// are copied directly. Other input is decoded strictly and fails on invalid UTF-8.
PyObject* text_to_str(std::string_view v, bool ascii) {
    if (!ascii) return PyUnicode_DecodeUTF8(v.data(), static_cast<Py_ssize_t>(v.size()), nullptr);
    PyObject* o = PyUnicode_New(static_cast<Py_ssize_t>(v.size()), 127);
    if (o) std::memcpy(PyUnicode_1BYTE_DATA(o), v.data(), v.size());
    return o;
}

// If creating a str fails midway, the list is released with its later slots still null.
PyObject* to_py(const TextChunk& t) {
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(t.size())));
    if (!list) return nullptr;
    // One scan decides whether the strings can be copied without decoding.
    const bool ascii = all_ascii(t.bytes());
    for (std::size_t i = 0; i < t.size(); ++i) {
        PyObject* o = text_to_str(t[i], ascii);
        if (!o) return nullptr;
        // PyList_SET_ITEM takes over the new reference, so o needs no separate release.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), o);
    }
    return list.release();
}

}  // namespace vantrel::py
