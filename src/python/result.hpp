// Result conversion: engine values and batches to Python objects, and errors to exceptions.
#pragma once

#include "python/compat.hpp"
#include "python/ref.hpp"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/batch.hpp"
#include "core/unique.hpp"
#include "core/error.hpp"

namespace vantrel::py {

PyObject* raise_error(const Error& e);

inline PyObject* to_py(const std::string& s) {
    return PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), nullptr);
}
inline PyObject* to_py(std::string_view s) {
    return PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), nullptr);
}
inline PyObject* to_py(bool b) { return Py_NewRef(b ? Py_True : Py_False); }
inline PyObject* to_py(double d) { return PyFloat_FromDouble(d); }
inline PyObject* to_py(std::int64_t v) { return PyLong_FromInt64(v); }
inline PyObject* to_py(std::uint64_t v) { return PyLong_FromUInt64(v); }
inline PyObject* to_py(std::int32_t v) { return PyLong_FromLong(v); }
inline PyObject* to_py(std::uint32_t v) { return PyLong_FromUnsignedLong(v); }
inline PyObject* to_py(std::uint8_t v) { return PyLong_FromLong(v); }
inline PyObject* to_py(Flag f) { return to_py(f.value); }
inline PyObject* to_py(Unit) { return Py_NewRef(Py_None); }
inline PyObject* to_py(Ref&& r) { return r.release(); }

template <class T>
PyObject* to_py(const std::optional<T>& v);
template <class... Ts>
PyObject* to_py(const std::variant<Ts...>& v);
template <class... Ts>
PyObject* to_py(const std::tuple<Ts...>& t);
template <class A, class B>
PyObject* to_py(const std::pair<A, B>& p);
template <class T>
PyObject* to_py(const std::vector<T>& v);
PyObject* to_py(const std::map<std::string, std::string>& m);
PyObject* to_py(const TextChunk& t);

// The str objects of a fixed-width batch are created in one pass on this thread and the generator
// writes each value's characters into its object; in parallel the chunks fill objects while later
// ones are still being created. No other code can see the objects before the list is returned.
template <class Gen>
PyObject* to_py(const FixedWidthBatch<Gen>& b) {
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(b.n)));
    if (!list) return nullptr;
    PyObject** items = reinterpret_cast<PyListObject*>(list.get())->ob_item;
    // Sequentially, small runs keep the fresh objects in cache while they are filled; in parallel,
    // larger runs keep the hand-over to the workers cheap.
    const std::uint64_t step = b.state->parallel ? 4096 : 256;
    auto produce = [&](auto&& publish) {
        for (std::uint64_t i = 0; i < b.n; ++i) {
            PyObject* o = PyUnicode_New(static_cast<Py_ssize_t>(b.width), 127);
            if (!o) return false;
            items[i] = o;
            if ((i + 1) % step == 0) {
                publish(i + 1);
                check_interrupt();
            }
        }
        return true;
    };
    auto dest = [items](std::uint64_t i) { return reinterpret_cast<char*>(PyUnicode_1BYTE_DATA(items[i])); };
    if (!generate_fixed_width_batch(*b.state, b.n, b.gen, dest, produce)) return nullptr;
    return list.release();
}

// One str from UTF-8 text; `ascii` says the bytes are all below 0x80, so they are copied as they are.
PyObject* text_to_str(std::string_view v, bool ascii);
bool all_ascii(std::string_view bytes);

template <class Gen>
PyObject* to_py(const LazyText<Gen>& b) {
    if (b.unique) {
        Result<TextChunk> values = generate_unique_batch(b.state->rng, b.n, b.gen);
        if (!values.ok()) return raise_error(values.error());
        return to_py(values.value());
    }
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(b.n)));
    if (!list) return nullptr;
    PyObject** items = reinterpret_cast<PyListObject*>(list.get())->ob_item;
    auto consume = [items](const TextChunk& block, std::uint64_t first) {
        const bool ascii = all_ascii(block.bytes());
        for (std::size_t i = 0; i < block.size(); ++i) {
            PyObject* o = text_to_str(block[i], ascii);
            if (!o) return false;
            items[first + i] = o;
        }
        return true;
    };
    if (!stream_text_batch(*b.state, b.n, b.gen, consume)) return nullptr;
    return list.release();
}

template <class Gen>
PyObject* to_py(const ValueBatch<Gen>& b) {
    if (b.state->parallel) return to_py(generate_batch(*b.state, b.n, b.gen));
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(b.n)));
    if (!list) return nullptr;
    PyObject** items = reinterpret_cast<PyListObject*>(list.get())->ob_item;
    Gen gen = b.gen;
    for (std::uint64_t i = 0; i < b.n; ++i) {
        if (i % kCheckInterval == 0) check_interrupt();
        PyObject* o = to_py(gen(b.state->rng));
        if (!o) return nullptr;
        items[i] = o;
    }
    return list.release();
}

template <class... Ts>
PyObject* to_py(const std::variant<Ts...>& v) {
    return std::visit([](const auto& alt) { return to_py(alt); }, v);
}

template <class T>
PyObject* to_py(const std::optional<T>& v) {
    return v ? to_py(*v) : Py_NewRef(Py_None);
}

template <class... Ts>
PyObject* to_py(const std::tuple<Ts...>& t) {
    Ref tup = Ref::steal(PyTuple_New(sizeof...(Ts)));
    if (!tup) return nullptr;
    bool ok = true;
    std::size_t i = 0;
    std::apply(
        [&](const auto&... m) {
            ((ok = ok && [&] {
                  PyObject* o = to_py(m);
                  if (!o) return false;
                  PyTuple_SET_ITEM(tup.get(), static_cast<Py_ssize_t>(i++), o);
                  return true;
              }()),
             ...);
        },
        t);
    return ok ? tup.release() : nullptr;
}

template <class A, class B>
PyObject* to_py(const std::pair<A, B>& p) {
    return to_py(std::tuple<const A&, const B&>(p.first, p.second));
}

// The list is built in one pass once every value exists.
template <class T>
PyObject* to_py(const std::vector<T>& v) {
    Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(v.size())));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i % kCheckInterval == kCheckInterval - 1) check_interrupt();
        PyObject* o;
        if constexpr (std::is_same_v<T, bool>) {
            o = to_py(static_cast<bool>(v[i]));
        } else {
            o = to_py(v[i]);
        }
        if (!o) return nullptr;
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), o);
    }
    return list.release();
}

}  // namespace vantrel::py
