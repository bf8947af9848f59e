// The calling protocol shared by every Faker method: declaration, binding, access, argument conversion.
#pragma once

#include "python/compat.hpp"
#include "python/ref.hpp"
#include "python/result.hpp"

#include <atomic>
#include <cstring>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/batch.hpp"
#include "core/error.hpp"
#include "core/interrupt.hpp"
#include "core/faker_state.hpp"

namespace vantrel::py {

struct FakerObject {
    PyObject_HEAD
    // 0 free, -1 one exclusive holder, k > 0 shared readers.
    std::atomic<std::intptr_t> access;
    FakerState state;
};

enum class Access : std::uint8_t { Exclusive, Shared };

// ---- declarations ---------------------------------------------------------------------------

template <class T>
struct Arg {
    const char* name;
    T def{};
    bool required = true;

    constexpr Arg(const char* n, T d, bool r) : name(n), def(d), required(r) {}
    template <class U>
        requires(!std::is_same_v<T, U> && std::is_constructible_v<T, U>)
    constexpr Arg(const Arg<U>& o) : name(o.name), def(static_cast<T>(o.def)), required(o.required) {}
};

struct NoDefault {
    template <class T>
    constexpr explicit operator T() const { return T{}; }
};

// A parameter that must be given.
constexpr Arg<NoDefault> req(const char* name) { return {name, NoDefault{}, true}; }
// A parameter with a default, used as is when the caller leaves it out.
template <class T>
constexpr Arg<T> opt(const char* name, T def) { return {name, def, false}; }

template <class R, class... Ts>
struct Method {
    using Impl = Result<R> (*)(FakerState&, Ts...);
    static constexpr std::size_t arity = sizeof...(Ts);

    const char* name;
    Access access;
    Impl impl;
    const char* doc;
    std::tuple<Arg<Ts>...> args;
};

// One method: its name, access, implementation, docstring body and parameters with defaults.
// The text signature is rendered from the parameters, so defaults cannot drift from the docs.
template <class R, class... Ts>
constexpr Method<R, Ts...> method(const char* name, Access access, Result<R> (*impl)(FakerState&, Ts...),
                                  const char* doc, std::type_identity_t<Arg<Ts>>... args) {
    return Method<R, Ts...>{name, access, impl, doc, std::tuple<Arg<Ts>...>{args...}};
}

// ---- binding --------------------------------------------------------------------------------

struct Signature {
    const char* method;
    const char* const* names;
    const bool* required;
    std::size_t arity;
};

// Fills slots[] with borrowed references; TypeError in the interpreter's wording on a bad call.
bool bind_fastcall(const Signature& sig, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                   PyObject** slots);
bool bind_tuple_dict(const Signature& sig, PyObject* args, PyObject* kwargs, PyObject** slots);

// ---- access ---------------------------------------------------------------------------------

// Takes and gives back access to one Faker. With a global interpreter lock, every thread that can
// reach the word holds the lock while it reads and writes it, and nothing in between can hand the
// lock over, so plain atomic loads and stores are race-free; free-threaded builds use
// sequentially consistent compare-and-swap and increments.
class AccessGuard {
public:
    AccessGuard() = default;
    AccessGuard(const AccessGuard&) = delete;
    AccessGuard& operator=(const AccessGuard&) = delete;
    ~AccessGuard() {
        if (!word_) return;
#ifdef Py_GIL_DISABLED
        if (mode_ == Access::Exclusive) {
            std::intptr_t expected = -1;
            word_->compare_exchange_strong(expected, 0, std::memory_order_seq_cst);
        } else {
            word_->fetch_sub(1, std::memory_order_seq_cst);
        }
#else
        const std::intptr_t cur = word_->load(std::memory_order_relaxed);
        word_->store(mode_ == Access::Exclusive ? 0 : cur - 1, std::memory_order_relaxed);
#endif
    }

    bool acquire(FakerObject* f, Access mode) {
        auto& w = f->access;
        if (mode == Access::Exclusive) {
#ifdef Py_GIL_DISABLED
            std::intptr_t expected = 0;
            const bool taken = w.compare_exchange_strong(expected, -1, std::memory_order_seq_cst);
#else
            const bool taken = w.load(std::memory_order_relaxed) == 0;
            if (taken) w.store(-1, std::memory_order_relaxed);
#endif
            if (!taken) {
                PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
                return false;
            }
        } else {
#ifdef Py_GIL_DISABLED
            std::intptr_t cur = w.load(std::memory_order_seq_cst);
            do {
                if (cur == -1) {
                    PyErr_SetString(PyExc_RuntimeError, "Already mutably borrowed");
                    return false;
                }
            } while (!w.compare_exchange_weak(cur, cur + 1, std::memory_order_seq_cst));
#else
            const std::intptr_t cur = w.load(std::memory_order_relaxed);
            if (cur == -1) {
                PyErr_SetString(PyExc_RuntimeError, "Already mutably borrowed");
                return false;
            }
            w.store(cur + 1, std::memory_order_relaxed);
#endif
        }
        word_ = &w;
        mode_ = mode;
        return true;
    }

private:
    std::atomic<std::intptr_t>* word_ = nullptr;
    Access mode_ = Access::Exclusive;
};

// ---- argument conversion --------------------------------------------------------------------

// Attaches "while processing '<name>'" to the pending exception.
void add_param_note(const char* param);
void raise_wrong_type(const char* method, const char* param, const char* expected, PyObject* got);

template <class T>
struct Convert;

// Counts: the interpreter's unsigned 64-bit conversion (OverflowError, TypeError).
template <>
struct Convert<std::uint64_t> {
    static bool from(PyObject* o, std::uint64_t& out, const char*, const char*) {
        // Negative values are an OverflowError, as the interpreter's unsigned conversion has it.
        Ref index = Ref::steal(PyNumber_Index(o));
        if (!index) return false;
        const unsigned long long v = PyLong_AsUnsignedLongLong(index.get());
        if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return false;
        out = v;
        return true;
    }
};

// Unsigned 32-bit values (ages and the like): negative or too large is an OverflowError.
template <>
struct Convert<std::uint32_t> {
    static bool from(PyObject* o, std::uint32_t& out, const char* method, const char* param) {
        std::uint64_t v = 0;
        if (!Convert<std::uint64_t>::from(o, v, method, param)) return false;
        if (v > 0xFFFFFFFFull) {
            PyErr_SetString(PyExc_OverflowError, "Python int too large to convert to C uint32_t");
            return false;
        }
        out = static_cast<std::uint32_t>(v);
        return true;
    }
};

template <>
struct Convert<std::int64_t> {
    static bool from(PyObject* o, std::int64_t& out, const char*, const char*) {
        return PyLong_AsInt64(o, &out) == 0;
    }
};

template <>
struct Convert<double> {
    static bool from(PyObject* o, double& out, const char*, const char*) {
        if (PyFloat_CheckExact(o)) {
            out = PyFloat_AS_DOUBLE(o);
            return true;
        }
        out = PyFloat_AsDouble(o);
        return !(out == -1.0 && PyErr_Occurred());
    }
};

bool is_numpy_bool(PyObject* o);

template <>
struct Convert<bool> {
    static bool from(PyObject* o, bool& out, const char* method, const char* param) {
        if (o == Py_True || o == Py_False) {
            out = (o == Py_True);
            return true;
        }
        if (is_numpy_bool(o)) {
            const int t = PyObject_IsTrue(o);
            if (t < 0) return false;
            out = t != 0;
            return true;
        }
        raise_wrong_type(method, param, "bool", o);
        return false;
    }
};

// Text is borrowed from the str's own UTF-8 form, alive for the whole call.
template <>
struct Convert<std::string_view> {
    static bool from(PyObject* o, std::string_view& out, const char* method, const char* param) {
        if (!PyUnicode_Check(o)) {
            raise_wrong_type(method, param, "str", o);
            return false;
        }
        Py_ssize_t len = 0;
        const char* s = PyUnicode_AsUTF8AndSize(o, &len);
        if (!s) return false;
        out = std::string_view(s, static_cast<std::size_t>(len));
        return true;
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static bool from(PyObject* o, std::optional<T>& out, const char* method, const char* param) {
        if (o == Py_None) {
            out.reset();
            return true;
        }
        T v{};
        if (!Convert<T>::from(o, v, method, param)) return false;
        out = v;
        return true;
    }
};

// A Python object handed through untouched (borrowed for the call).
template <>
struct Convert<PyObject*> {
    static bool from(PyObject* o, PyObject*& out, const char*, const char*) {
        out = o;
        return true;
    }
};

// ---- the trampoline -------------------------------------------------------------------------

template <const auto& M>
struct MethodTraits {
    using Spec = std::remove_cvref_t<decltype(M)>;
    static constexpr std::size_t N = Spec::arity;

    template <std::size_t... I>
    static constexpr std::array<const char*, N> names(std::index_sequence<I...>) {
        return {std::get<I>(M.args).name...};
    }
    template <std::size_t... I>
    static constexpr std::array<bool, N> required(std::index_sequence<I...>) {
        return {std::get<I>(M.args).required...};
    }
    static constexpr auto kNames = names(std::make_index_sequence<N>{});
    static constexpr auto kRequired = required(std::make_index_sequence<N>{});
    // Required parameters precede optional ones, so the first kRequiredCount must be given.
    static constexpr std::size_t kRequiredCount = [] {
        std::size_t c = 0;
        while (c < N && kRequired[c]) ++c;
        return c;
    }();
    static_assert([] {
        for (std::size_t i = kRequiredCount; i < N; ++i)
            if (kRequired[i]) return false;
        return true;
    }(), "required parameters come before optional ones");
    static constexpr Signature signature() { return Signature{M.name, kNames.data(), kRequired.data(), N}; }
};

template <const auto& M, std::size_t I, class T>
bool convert_slot(PyObject* slot, T& out) {
    const auto& arg = std::get<I>(M.args);
    if (!slot) {
        out = arg.def;
        return true;
    }
    if (Convert<T>::from(slot, out, M.name, arg.name)) return true;
    add_param_note(arg.name);
    return false;
}

template <const auto& M, class... Ts, std::size_t... I>
PyObject* invoke(FakerState& state, PyObject** slots, std::tuple<Ts...>*, std::index_sequence<I...>) {
    std::tuple<std::remove_cvref_t<Ts>...> values;
    // Converted in declaration order; the first failure is raised.
    const bool ok = (convert_slot<M, I>(slots[I], std::get<I>(values)) && ...);
    if (!ok) return nullptr;
    auto result = M.impl(state, std::get<I>(values)...);
    if (!result.ok()) return raise_error(result.error());
    return to_py(std::move(result).value());
}

template <class R, class... Ts>
std::tuple<Ts...>* arg_types(const Method<R, Ts...>&) {
    return nullptr;
}

// Turns the C++ exception being handled into the pending Python exception: MemoryError for failed
// allocations, nothing new for Interrupted (the interrupt hook has set it), RuntimeError otherwise.
PyObject* raise_current_exception() noexcept;

template <const auto& M>
PyObject* call_method(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    using Tr = MethodTraits<M>;
    PyObject* slots[Tr::N > 0 ? Tr::N : 1] = {};
    if (!kwnames && nargs >= static_cast<Py_ssize_t>(Tr::kRequiredCount) && nargs <= static_cast<Py_ssize_t>(Tr::N)) {
        // Positional calls that give every required argument need no name matching.
        for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
    } else if (!bind_fastcall(Tr::signature(), args, nargs, kwnames, slots)) {
        return nullptr;
    }
    auto* obj = reinterpret_cast<FakerObject*>(self);
    AccessGuard guard;
    if (!guard.acquire(obj, M.access)) return nullptr;
    return invoke<M>(obj->state, slots, arg_types(M), std::make_index_sequence<Tr::N>{});
}

// The entry point of every method: no C++ exception reaches the interpreter. Everything the call
// holds is released by its owners while the exception unwinds, so the Faker stays usable.
template <const auto& M>
PyObject* trampoline(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    prepare_thread_for_failures();
    try {
        return call_method<M>(self, args, nargs, kwnames);
    } catch (...) {
        return raise_current_exception();
    }
}

// ---- method tables --------------------------------------------------------------------------

std::string render_default(std::int64_t v);
std::string render_default(std::uint64_t v);
inline std::string render_default(std::uint32_t v) { return std::to_string(v); }
std::string render_default(double v);
std::string render_default(bool v);
std::string render_default(std::string_view v);
inline std::string render_default(std::nullopt_t) { return "None"; }
inline std::string render_default(PyObject*) { return "None"; }
template <class T>
std::string render_default(const std::optional<T>& v) {
    return v ? render_default(*v) : "None";
}

struct MethodEntry {
    const char* name;
    PyCFunctionFastWithKeywords fn;
    std::string (*render_doc)();
};

struct ParamDoc {
    const char* name;
    bool required;
    std::string def;
};

// "name($self, a, b=1)\n--\n\n" followed by the docstring body.
std::string render_method_doc(const char* name, std::span<const ParamDoc> params, const char* doc);

template <const auto& M>
std::string render_doc() {
    std::vector<ParamDoc> params;
    std::apply([&](const auto&... a) { (params.push_back(ParamDoc{a.name, a.required, render_default(a.def)}), ...); },
               M.args);
    return render_method_doc(M.name, params, M.doc);
}

template <const auto& M>
constexpr MethodEntry entry() {
    return MethodEntry{M.name, &trampoline<M>, &render_doc<M>};
}

// Every family of methods hands its table to the type through one of these.
std::span<const MethodEntry> settings_methods();
std::span<const MethodEntry> primitive_methods();
std::span<const MethodEntry> dates_methods();
std::span<const MethodEntry> address_methods();
std::span<const MethodEntry> person_methods();
std::span<const MethodEntry> contact_methods();
std::span<const MethodEntry> records_methods();
std::span<const MethodEntry> arrow_methods();
std::span<const MethodEntry> finance_methods();
std::span<const MethodEntry> text_methods();
std::span<const MethodEntry> password_methods();
std::span<const MethodEntry> codes_methods();
std::span<const MethodEntry> national_id_methods();
std::span<const MethodEntry> package_methods();
std::span<const MethodEntry> network_methods();
std::span<const MethodEntry> web_methods();
std::span<const MethodEntry> html_methods();
std::span<const MethodEntry> output_methods();
std::span<const MethodEntry> async_methods();
// The static method of the type, outside the per-instance trampolines.
const PyMethodDef& estimate_memory_def();

}  // namespace vantrel::py
