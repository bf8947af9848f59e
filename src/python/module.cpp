// The _vantrel module: multi-phase initialisation, the Faker type and its method table.
#include <memory>
#include <mutex>
#include <vector>

#include "core/interrupt.hpp"
#include "python/arrow_export.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

// The first line, "Faker(locale=...)" followed by "--" and a blank line, is the form CPython
// strips from the docstring and exposes as the constructor's text signature.
constexpr const char kFakerDoc[] =
    "Faker(locale=\"en_US\")\n--\n\n"
    "A fake data generator with its own random state.\n"
    "\n"
    "Each instance maintains independent RNG state, allowing for deterministic\n"
    "generation when seeded. The default locale is \"en_US\".\n"
    "\n"
    "# Supported Locales\n"
    "\n"
    "- `en_US` - English (United States)\n"
    "- `de_DE` - German (Germany)\n"
    "- `fr_FR` - French (France)\n"
    "- `es_ES` - Spanish (Spain)\n"
    "- `it_IT` - Italian (Italy)\n"
    "- `ja_JP` - Japanese (Japan)\n"
    "- `en_GB` - English (United Kingdom)";

// Every family's table, in the order the type lists them.
constexpr std::span<const MethodEntry> (*kFamilies[])() = {
    settings_methods,
    primitive_methods,
    dates_methods,
    address_methods,
    person_methods,
    contact_methods,
    records_methods,
    arrow_methods,
    finance_methods,
    text_methods,
    password_methods,
    codes_methods,
    national_id_methods,
    package_methods,
    network_methods,
    web_methods,
    html_methods,
    output_methods,
    async_methods,
};

// PyMethodDef rows must outlive every type made from them; they are built once per process.
struct MethodTable {
    // Owns the rendered docstrings. Each ml_doc in defs points into these strings, so this vector
    // must not change once the pointers are set.
    std::vector<std::string> docs;
    // The rows given to CPython, ending with an all-null sentinel row.
    std::vector<PyMethodDef> defs;
};

// Built once in a function-local static, so initialisation happens a single time even if several
// modules or interpreters run module_exec. Every Faker type then points at the same rows.
const MethodTable& method_table() {
    static const MethodTable table = [] {
        MethodTable t;
        std::size_t count = 0;
        // Counting first lets both vectors reserve space before any rows are added.
        for (auto family : kFamilies) count += family().size();
        t.docs.reserve(count);
        t.defs.reserve(count + 1);
        for (auto family : kFamilies) {
            for (const MethodEntry& e : family()) {
                t.docs.push_back(e.render_doc());
                // The function pointer goes through void(*)() into PyCFunction. METH_FASTCALL |
                // METH_KEYWORDS tells CPython to call it with an argument array and a tuple of
                // keyword names.
                t.defs.push_back(PyMethodDef{e.name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(e.fn)),
                                             METH_FASTCALL | METH_KEYWORDS, nullptr});
            }
        }
        // Doc pointers are taken only after docs has stopped growing, since a reallocation could
        // move short strings stored inside the string objects and leave earlier c_str pointers
        // dangling.
        for (std::size_t i = 0; i < t.defs.size(); ++i) t.defs[i].ml_doc = t.docs[i].c_str();
        // Added after all families and not rendered from a MethodEntry, so it has no entry in
        // docs.
        t.defs.push_back(estimate_memory_def());
        // A zeroed row marks the end of the table for CPython.
        t.defs.push_back(PyMethodDef{nullptr, nullptr, 0, nullptr});
        return t;
    }();
    return table;
}

constexpr const char* kCtorNames[] = {"locale"};
constexpr bool kCtorRequired[] = {false};
// The constructor takes one parameter, locale, which may be passed by position or keyword and may
// be left out.
constexpr Signature kCtorSignature{"Faker", kCtorNames, kCtorRequired, 1};

// Signals arrive on the main thread and the call keeps the interpreter lock, so the handlers run
// here; a handler that raises (KeyboardInterrupt for Ctrl-C) leaves its exception pending and the
// call unwinds. Without a signal pending this is one atomic load.
bool python_interrupt_pending() noexcept {
    // Returns false without touching Python state on a thread that has no Python thread state.
    if (PyThreadState_GetUnchecked() == nullptr) return false;  // not a thread of the interpreter
    return PyErr_CheckSignals() != 0;
}

// Binding, conversion, locale parsing and entropy seeding all happen before allocation. A failure
// at any of these steps therefore raises without creating an object.
PyObject* faker_new_checked(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    PyObject* slot[1] = {nullptr};
    if (!bind_tuple_dict(kCtorSignature, args, kwargs, slot)) return nullptr;
    // Used when locale is omitted.
    std::string_view code = "en_US";
    // On a conversion failure, add_param_note attaches the parameter name to the exception that is
    // already set.
    if (slot[0] && !Convert<std::string_view>::from(slot[0], code, "Faker", "locale")) {
        add_param_note("locale");
        return nullptr;
    }
    Result<Locale> locale = parse_locale(code);
    if (!locale.ok()) return raise_error(locale.error());
    Result<VantrelRng> rng = VantrelRng::from_entropy();
    if (!rng.ok()) return raise_error(rng.error());

    // The allocator is read from the type's slot, so a subtype's tp_alloc is honoured.
    auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(type, Py_tp_alloc));
    PyObject* self = alloc(type, 0);
    if (!self) return nullptr;
    auto* obj = reinterpret_cast<FakerObject*>(self);
    // The memory comes from tp_alloc as raw storage, so both C++ members are constructed in place,
    // access before state. Parallel mode starts off and num_threads starts empty.
    std::construct_at(&obj->access, 0);
    std::construct_at(&obj->state, FakerState{*locale, std::move(rng).value(), false, std::nullopt, {}});
    return self;
}

// No C++ exception may cross into CPython. Any exception is turned into a Python exception and the
// constructor returns null.
PyObject* faker_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    try {
        return faker_new_checked(type, args, kwargs);
    } catch (...) {
        return raise_current_exception();
    }
}

// Members are destroyed in reverse order of construction, then memory is released through the
// type's tp_free. The type is read first because self is gone after the free, and it is released
// last because heap-type instances hold a reference to their type.
void faker_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    auto* obj = reinterpret_cast<FakerObject*>(self);
    std::destroy_at(&obj->state);
    std::destroy_at(&obj->access);
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

ModuleState* module_state(PyObject* module) { return static_cast<ModuleState*>(PyModule_GetState(module)); }

// The interrupt hook is installed on each exec. The slots and spec can live on the stack because
// the type copies them, but tp_methods must point at the static table, which outlives every type.
int module_exec_checked(PyObject* module) {
    install_interrupt_hook(&python_interrupt_pending);
    const MethodTable& table = method_table();
    PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(kFakerDoc)},
        {Py_tp_new, reinterpret_cast<void*>(&faker_new)},
        {Py_tp_dealloc, reinterpret_cast<void*>(&faker_dealloc)},
        {Py_tp_methods, const_cast<PyMethodDef*>(table.defs.data())},
        {0, nullptr},
    };
    // basicsize is sizeof(FakerObject) with no per-item size. Py_TPFLAGS_IMMUTABLETYPE stops
    // attributes of the type from being set from Python.
    PyType_Spec spec{
        "vantrel._vantrel.Faker",
        static_cast<int>(sizeof(FakerObject)),
        0,
        Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE,
        slots,
    };
    // Ref owns the new type. On every return the local reference is dropped, and the module keeps
    // its own reference through PyModule_AddObjectRef.
    Ref type = Ref::steal(PyType_FromModuleAndSpec(module, &spec, nullptr));
    if (!type) return -1;
    // If arrow export fails, the module is not given the Faker type and exec reports failure.
    if (init_arrow_export(module, *module_state(module)) < 0) return -1;
    return PyModule_AddObjectRef(module, "Faker", type.get());
}

// A return of -1 with an exception set makes CPython abandon the module import.
int module_exec(PyObject* module) {
    try {
        return module_exec_checked(module);
    } catch (...) {
        raise_current_exception();
        return -1;
    }
}

// Reports the reference held in module state, so the cycle collector can see it.
int module_traverse(PyObject* module, visitproc visit, void* arg) {
    if (ModuleState* st = module_state(module)) Py_VISIT(st->arrow_export_type);
    return 0;
}

// Drops that reference. Py_CLEAR nulls the field, so repeated clears are harmless.
int module_clear(PyObject* module) {
    if (ModuleState* st = module_state(module)) Py_CLEAR(st->arrow_export_type);
    return 0;
}

// Freeing runs the same release as clearing.
void module_free(void* module) { module_clear(static_cast<PyObject*>(module)); }

// Declares per-interpreter GIL support and no need for the GIL, but only when the running headers
// define those slots.
PyModuleDef_Slot kModuleSlots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&module_exec)},
#ifdef Py_mod_multiple_interpreters  // 3.12 on
    {Py_mod_multiple_interpreters, Py_MOD_PER_INTERPRETER_GIL_SUPPORTED},
#endif
#ifdef Py_mod_gil  // 3.13 on
    {Py_mod_gil, Py_MOD_GIL_NOT_USED},
#endif
    {0, nullptr},
};

// m_size asks CPython to allocate a ModuleState for each module object. The traverse, clear and
// free hooks manage the reference it holds.
PyModuleDef kModuleDef = {
    PyModuleDef_HEAD_INIT,
    "_vantrel",
    "The vantrel Python module.",
    static_cast<Py_ssize_t>(sizeof(ModuleState)),
    nullptr,
    kModuleSlots,
    &module_traverse,
    &module_clear,
    &module_free,
};

}  // namespace

}  // namespace vantrel::py

// Returns the definition for multi-phase initialisation, so CPython creates the module and then
// runs module_exec.
PyMODINIT_FUNC PyInit__vantrel(void) { return PyModuleDef_Init(&vantrel::py::kModuleDef); }
