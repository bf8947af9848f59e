// The object pyarrow reads a record batch from: two PyCapsule methods over one shared, immutable batch.
#include "python/arrow_export.hpp"

#include <utility>

namespace vantrel::py {

namespace {

constexpr const char kSchemaCapsule[] = "arrow_schema";
constexpr const char kArrayCapsule[] = "arrow_array";

struct ExportObject {
    PyObject_HEAD
    std::shared_ptr<const arrow::RecordBatch> batch;
};

// A capsule owns its struct; the struct's own release runs first unless the consumer took it over.
void free_schema_capsule(PyObject* capsule) {
    std::unique_ptr<ArrowSchema> s(static_cast<ArrowSchema*>(PyCapsule_GetPointer(capsule, kSchemaCapsule)));
    if (s && s->release) s->release(s.get());
}

void free_array_capsule(PyObject* capsule) {
    std::unique_ptr<ArrowArray> a(static_cast<ArrowArray*>(PyCapsule_GetPointer(capsule, kArrayCapsule)));
    if (a && a->release) a->release(a.get());
}

// Exports the schema into a heap struct and wraps it. If PyCapsule_New fails, the exported schema
// is released here, the Python error stays set and a null Ref is returned. On success the capsule
// takes over the struct.
Ref schema_capsule(const arrow::RecordBatch& batch) {
    auto s = std::make_unique<ArrowSchema>();
    arrow::export_schema(batch, s.get());
    Ref cap = Ref::steal(PyCapsule_New(s.get(), kSchemaCapsule, &free_schema_capsule));
    if (!cap) {
        // The struct's memory is still freed by s when it leaves scope; only the exported contents
        // need releasing by hand.
        s->release(s.get());
        return cap;
    }
    // From here the capsule destructor frees the struct; if s still held it, the capsule would
    // point at freed memory.
    s.release();
    return cap;
}

Ref array_capsule(const std::shared_ptr<const arrow::RecordBatch>& batch) {
    auto a = std::make_unique<ArrowArray>();
    // Unlike the schema export, this one takes the shared pointer itself rather than a reference
    // to the batch.
    arrow::export_array(batch, a.get());
    Ref cap = Ref::steal(PyCapsule_New(a.get(), kArrayCapsule, &free_array_capsule));
    if (!cap) {
        a->release(a.get());
        return cap;
    }
    a.release();
    return cap;
}

PyObject* export_schema_method(PyObject* self, PyObject*) {
    // Ref::release hands the new capsule, or null with the error set, to the interpreter.
    return schema_capsule(*reinterpret_cast<ExportObject*>(self)->batch).release();
}

// The requested schema is a hint a producer may ignore; the batch is offered as it is.
PyObject* export_array_method(PyObject* self, PyObject* const*, Py_ssize_t nargs, PyObject* kwnames) {
    // Positional and keyword arguments are counted together, so nargs 1 plus one keyword gives 2
    // and is rejected. The value given is never read.
    if (nargs > 1 || (kwnames && PyTuple_GET_SIZE(kwnames) + nargs > 1)) {
        PyErr_SetString(PyExc_TypeError, "__arrow_c_array__() takes at most one argument (requested_schema)");
        return nullptr;
    }
    const auto& batch = reinterpret_cast<ExportObject*>(self)->batch;
    // The schema is built first; if the array export then fails, the schema Ref drops its capsule
    // and the capsule destructor releases the schema.
    Ref schema = schema_capsule(*batch);
    if (!schema) return nullptr;
    Ref array = array_capsule(batch);
    if (!array) return nullptr;
    // PyTuple_Pack takes its own references, so after the Refs drop theirs the tuple is the only
    // holder of both capsules.
    return PyTuple_Pack(2, schema.get(), array.get());
}

void export_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    // The batch was constructed in place after raw allocation, so its destructor has to be run by
    // hand before the memory is freed.
    std::destroy_at(&reinterpret_cast<ExportObject*>(self)->batch);
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    // The type was read before self was freed; the instance's reference to its heap type is
    // dropped last.
    Py_DECREF(type);
}

PyMethodDef kExportMethods[] = {
    {"__arrow_c_schema__", reinterpret_cast<PyCFunction>(&export_schema_method), METH_NOARGS,
     "Export the batch's schema as an Arrow C data interface capsule."},
    {"__arrow_c_array__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&export_array_method)),
     METH_FASTCALL | METH_KEYWORDS, "Export the batch as a struct array: (schema capsule, array capsule)."},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot kExportSlots[] = {
    {Py_tp_doc, const_cast<char*>("A record batch on its way to an Arrow consumer.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(&export_dealloc)},
    {Py_tp_methods, kExportMethods},
    {0, nullptr},
};

// Python code cannot instantiate this type; the only instances are the ones to_py builds.
PyType_Spec kExportSpec{
    "vantrel._vantrel.RecordBatchExport",
    static_cast<int>(sizeof(ExportObject)),
    0,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
    kExportSlots,
};

PyObject* export_type() {
    // The type is fetched from the module state rather than a global, so each interpreter uses its
    // own.
    Ref module = Ref::steal(PyImport_ImportModule("vantrel._vantrel"));
    if (!module) return nullptr;
    auto* state = static_cast<ModuleState*>(PyModule_GetState(module.get()));
    if (!state || !state->arrow_export_type) {
        PyErr_SetString(PyExc_RuntimeError, "the vantrel module is not initialised");
        return nullptr;
    }
    return state->arrow_export_type;  // borrowed: the module keeps it
}

}  // namespace

int init_arrow_export(PyObject* module, ModuleState& state) {
    // On failure the state holds null and -1 is returned with the Python error set.
    state.arrow_export_type = PyType_FromModuleAndSpec(module, &kExportSpec, nullptr);
    return state.arrow_export_type ? 0 : -1;
}

PyObject* to_py(ArrowBatchResult&& r) {
    Ref pyarrow = Ref::steal(PyImport_ImportModule("pyarrow"));
    if (!pyarrow) return nullptr;
    Ref record_batch = Ref::steal(PyObject_GetAttrString(pyarrow.get(), "record_batch"));
    if (!record_batch) return nullptr;
    auto* type = reinterpret_cast<PyTypeObject*>(export_type());
    if (!type) return nullptr;
    // The memory comes from the type's own allocation slot, so the batch field has to be
    // constructed in place afterwards.
    auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(type, Py_tp_alloc));
    Ref obj = Ref::steal(alloc(type, 0));
    if (!obj) return nullptr;
    // Nothing may return between the allocation and this line: dropping obj runs export_dealloc,
    // which destroys the batch field. Moving leaves r.batch empty.
    std::construct_at(&reinterpret_cast<ExportObject*>(obj.get())->batch, std::move(r.batch));
    // pyarrow.record_batch reads the batch through the two capsule methods; obj is released when
    // its Ref goes out of scope.
    return PyObject_CallOneArg(record_batch.get(), obj.get());
}

}  // namespace vantrel::py
