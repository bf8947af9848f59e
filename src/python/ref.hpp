// A move-only owner of one strong Python reference.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <utility>

namespace vantrel::py {

// Exactly one Ref owns a given reference. Moves transfer it, copies are forbidden, and destruction
// drops it.
class Ref {
public:
    Ref() = default;
    // Takes ownership of a new reference without increasing its count. A null pointer gives an
    // empty Ref.
    static Ref steal(PyObject* p) { return Ref(p); }
    // Increases the count first, so the caller keeps its own reference. A null pointer is allowed.
    static Ref borrow(PyObject* p) { return Ref(Py_XNewRef(p)); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    // The self check keeps a self-move from dropping the only reference.
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Py_XDECREF(p_);
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    ~Ref() { Py_XDECREF(p_); }

    PyObject* get() const { return p_; }
    // Hands the reference to the caller and leaves this Ref empty.
    PyObject* release() { return std::exchange(p_, nullptr); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    explicit Ref(PyObject* p) : p_(p) {}
    PyObject* p_ = nullptr;
};

}  // namespace vantrel::py
