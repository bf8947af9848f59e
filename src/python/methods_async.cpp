// Faker methods that generate records on the background runtime and resolve an asyncio future.
//
// The call copies the random source, locale, custom providers and parsed schema, so the Faker is
// neither advanced nor held while the task runs. The task generates chunk after chunk on a worker
// thread without the interpreter lock, yielding to the runtime between chunks; a cancelled future
// stops it at the next chunk. Only the final conversion takes the interpreter lock, and the result
// reaches the future on its loop's thread through call_soon_threadsafe.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/task_runtime.hpp"
#include "python/arrow_export.hpp"
#include "python/binder.hpp"
#include "python/schema_convert.hpp"
#include "records/columns.hpp"
#include "records/rows.hpp"

namespace vantrel::py {

// Defined with the record methods: rows [begin, end) as dicts or tuples appended to out (new
// references); false with a Python exception set. `ascii` tells that the arena is all ASCII.
bool append_row_objects(const Schema& schema, const RowBlock& rows, bool tuples, std::size_t begin, std::size_t end,
                        bool ascii, std::vector<PyObject*>& out);

// Rows converted per stretch under the interpreter lock: the lock is let go between stretches so
// the event loop's thread keeps running while a large result is built.
constexpr std::size_t kRowsPerLockStretch = 2048;
// How often the converting thread steps aside, and for how long.
constexpr auto kTurnEvery = std::chrono::milliseconds(4);
constexpr auto kTurnPause = std::chrono::microseconds(100);

namespace {

constexpr auto S = Access::Shared;
constexpr std::uint64_t kDefaultAsyncChunk = 10'000;

enum class AsyncShape : std::uint8_t { Dicts, Tuples, Arrow };

using CancelFlag = std::atomic<bool>;

// ---- the cancellation hook --------------------------------------------------------------------

constexpr const char kFlagCapsule[] = "vantrel.cancel_flag";

void free_flag_capsule(PyObject* capsule) {
    delete static_cast<std::shared_ptr<CancelFlag>*>(PyCapsule_GetPointer(capsule, kFlagCapsule));
}

// The future's done callback: once the future is done (cancelled, or settled) the task stops.
PyObject* mark_done(PyObject* capsule, PyObject*) {
    auto* flag = static_cast<std::shared_ptr<CancelFlag>*>(PyCapsule_GetPointer(capsule, kFlagCapsule));
    if (!flag) return nullptr;
    (*flag)->store(true, std::memory_order_relaxed);
    Py_RETURN_NONE;
}

PyMethodDef kMarkDoneDef{"_stop_task", &mark_done, METH_O, nullptr};

// The collector is paused while results are converted: a million new row dicts would otherwise
// set off passes that hold the interpreter lock for a long time. Tasks converting at the same time
// share one pause; the collector's own setting is restored by the last. Guarded by the lock.
int g_pause_holders = 0;
bool g_collector_was_enabled = false;

void pause_collector() {
    if (g_pause_holders++ == 0) g_collector_was_enabled = PyGC_Disable() == 1;
}
void resume_collector() {
    if (--g_pause_holders == 0 && g_collector_was_enabled) PyGC_Enable();
}

// ---- the task -----------------------------------------------------------------------------------

// Python objects the task holds; released only with the interpreter lock, or leaked when the
// interpreter is already going away (touching them then would be unsafe).
struct PyHandles {
    PyObject* helper = nullptr;  // the vantrel._async module
    PyObject* loop = nullptr;
    PyObject* future = nullptr;
    PyObject* context = nullptr;

    void release() {
        Py_CLEAR(helper);
        Py_CLEAR(loop);
        Py_CLEAR(future);
        Py_CLEAR(context);
    }
};

class RecordsTask final : public Task {
public:
    RecordsTask(AsyncShape shape, VantrelRng rng, Locale locale, CustomProviders custom, Schema schema,
                std::uint64_t n, std::uint64_t chunk, std::shared_ptr<CancelFlag> stop, PyHandles handles)
        : shape_(shape), rng_(rng), locale_(locale), custom_(std::move(custom)), schema_(std::move(schema)),
          n_(n), chunk_(chunk == 0 ? kDefaultAsyncChunk : chunk), stop_(std::move(stop)), py_(handles),
          rows_(schema_.size()) {}

    ~RecordsTask() override {
        // A task dropped before delivery still owes its references back.
        if (py_.future) settle();
    }

    bool step() override {
        if (stop_->load(std::memory_order_relaxed)) {
            settle();
            return false;
        }
        if (!started_ && !start()) {
            settle();
            return false;
        }
        if (done_ < n_) {
            const std::uint64_t count = std::min(chunk_, n_ - done_);
            if (!generate(count)) {
                settle();
                return false;
            }
            done_ += count;
        }
        if (done_ < n_) return true;  // yield before the next chunk
        settle();
        return false;
    }

private:
    bool start() {
        started_ = true;
        Result<Unit> valid = validate_schema_with_custom(schema_, custom_);
        if (!valid.ok()) return fail(valid.error().message);
        state_.emplace(n_);
        if (shape_ == AsyncShape::Arrow) {
            if (n_ <= chunk_) {
                Result<arrow::RecordBatch> b =
                    generate_records_arrow_with_custom(rng_, locale_, n_, schema_, custom_);
                if (!b.ok()) return fail(b.error().message);
                batches_.push_back(std::make_shared<const arrow::RecordBatch>(std::move(b).value()));
                done_ = n_;
            }
            return true;
        }
        Result<RowGenerator> gen = RowGenerator::make(schema_, custom_, locale_);
        if (!gen.ok()) return fail(gen.error().message);
        gen_.emplace(std::move(gen).value());
        rows_.reserve(static_cast<std::size_t>(n_), 0);
        return true;
    }

    bool generate(std::uint64_t count) {
        if (shape_ == AsyncShape::Arrow) {
            Result<arrow::RecordBatch> b =
                generate_records_arrow_with_state(rng_, locale_, count, schema_, custom_, *state_);
            if (!b.ok()) return fail(b.error().message);
            batches_.push_back(std::make_shared<const arrow::RecordBatch>(std::move(b).value()));
            return true;
        }
        Result<Unit> r = gen_->generate(rng_, *state_, count, rows_);
        if (!r.ok()) return fail(r.error().message);
        return true;
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Builds the outcome and hands it to the future's loop. Row objects are made in stretches under
    // the interpreter lock; every few milliseconds the lock is let go for a moment, so the loop's
    // thread (or any other) gets its turn. Merely releasing and retaking it gives no turn: the
    // waiting thread is woken, finds the lock taken again, and the loop starved until the last row.
    void settle() {
        if (!py_.future) return;
        // Attaching to an interpreter that is finalizing is not allowed; the references are left
        // behind instead, as the interpreter is going away with them.
        auto abandon = [this] {
            py_ = PyHandles{};
            items_.clear();
            paused_ = false;
        };
        if (Py_IsFinalizing()) return abandon();
        bool convert_rows = !error_ && shape_ != AsyncShape::Arrow;
        const bool ascii = convert_rows && all_ascii(rows_.arena());
        std::size_t next = 0;
        PyGILState_STATE gil = PyGILState_Ensure();
        auto last_turn = std::chrono::steady_clock::now();
        for (;;) {
            const bool cancelled = stop_->load(std::memory_order_relaxed);
            if (convert_rows && !cancelled && next < rows_.rows()) {
                const std::size_t end = std::min(rows_.rows(), next + kRowsPerLockStretch);
                if (!paused_) {
                    pause_collector();
                    paused_ = true;
                    items_.reserve(rows_.rows());
                }
                if (!append_row_objects(schema_, rows_, shape_ == AsyncShape::Tuples, next, end, ascii, items_)) {
                    convert_error_ = Ref::steal(PyErr_GetRaisedException());
                    convert_rows = false;
                }
                next = end;
                if (convert_rows && next < rows_.rows()) {
                    const auto now = std::chrono::steady_clock::now();
                    if (now - last_turn >= kTurnEvery) {
                        // A thread waiting for the lock is woken when it is let go, but only takes
                        // it if this one does not take it straight back: it gets a moment to do so.
                        PyThreadState* own = PyEval_SaveThread();
                        std::this_thread::sleep_for(kTurnPause);
                        if (Py_IsFinalizing()) return abandon();
                        PyEval_RestoreThread(own);
                        last_turn = std::chrono::steady_clock::now();
                    }
                    continue;
                }
            }
            if (!cancelled) deliver();
            if (paused_) {
                resume_collector();
                paused_ = false;
            }
            for (PyObject* o : items_) Py_DECREF(o);
            items_.clear();
            convert_error_ = Ref();
            py_.release();
            PyGILState_Release(gil);
            // The drawn rows hold no Python object: they are freed without the lock, which
            // unmapping hundreds of megabytes would otherwise keep from other threads.
            rows_ = RowBlock();
            batches_.clear();
            return;
        }
    }

    void deliver() {
        Ref outcome;
        bool ok = false;
        if (error_) {
            outcome = Ref::steal(PyObject_CallFunction(PyExc_ValueError, "s", ("Schema error: " + *error_).c_str()));
        } else if (convert_error_) {
            outcome = std::move(convert_error_);
        } else {
            outcome = build_result();
            ok = static_cast<bool>(outcome);
        }
        if (!outcome) {
            ok = false;
            outcome = Ref::steal(PyErr_GetRaisedException());
        }
        Ref r = Ref::steal(PyObject_CallMethod(py_.helper, "deliver", "OOOOO", py_.loop, py_.future, py_.context,
                                               ok ? Py_True : Py_False, outcome ? outcome.get() : Py_None));
        if (!r) PyErr_WriteUnraisable(py_.future);
    }

    Ref build_result() {
        if (shape_ != AsyncShape::Arrow) {
            Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(items_.size())));
            if (!list) return list;
            for (std::size_t i = 0; i < items_.size(); ++i) PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), items_[i]);
            items_.clear();
            return list;
        }
        if (batches_.size() == 1) return Ref::steal(to_py(ArrowBatchResult{std::move(batches_.front())}));
        Ref list = Ref::steal(PyList_New(0));
        if (!list) return Ref();
        for (auto& b : batches_) {
            Ref obj = Ref::steal(to_py(ArrowBatchResult{std::move(b)}));
            if (!obj || PyList_Append(list.get(), obj.get()) < 0) return Ref();
        }
        batches_.clear();
        return Ref::steal(PyObject_CallMethod(py_.helper, "join_batches", "OK", list.get(),
                                              static_cast<unsigned long long>(n_)));
    }

    AsyncShape shape_;
    VantrelRng rng_;
    Locale locale_;
    CustomProviders custom_;
    Schema schema_;
    std::uint64_t n_;
    std::uint64_t chunk_;
    std::shared_ptr<CancelFlag> stop_;
    PyHandles py_;

    bool started_ = false;
    std::uint64_t done_ = 0;
    std::optional<GenerationState> state_;
    std::optional<RowGenerator> gen_;
    RowBlock rows_;
    std::vector<std::shared_ptr<const arrow::RecordBatch>> batches_;
    std::optional<std::string> error_;
    std::vector<PyObject*> items_;  // finished row objects, owned
    Ref convert_error_;
    bool paused_ = false;
};

Result<Ref> start_task(FakerState& f, std::uint64_t n, SchemaArg schema_arg, std::optional<std::uint64_t> chunk,
                       AsyncShape shape) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    Schema schema;
    if (!parse_py_schema_with_custom(schema_arg.dict, f.custom_providers, schema)) return Ref();

    Ref helper = Ref::steal(PyImport_ImportModule("vantrel._async"));
    if (!helper) return Ref();
    // Raises the event-loop error when no loop runs in this thread.
    Ref started = Ref::steal(PyObject_CallMethod(helper.get(), "start", nullptr));
    if (!started) return Ref();
    PyObject* loop = PyTuple_GET_ITEM(started.get(), 0);
    PyObject* future = PyTuple_GET_ITEM(started.get(), 1);
    PyObject* context = PyTuple_GET_ITEM(started.get(), 2);

    auto stop = std::make_shared<CancelFlag>(false);
    auto* owned_flag = new std::shared_ptr<CancelFlag>(stop);
    Ref capsule = Ref::steal(PyCapsule_New(owned_flag, kFlagCapsule, &free_flag_capsule));
    if (!capsule) {
        delete owned_flag;
        return Ref();
    }
    Ref hook = Ref::steal(PyCFunction_New(&kMarkDoneDef, capsule.get()));
    if (!hook) return Ref();
    Ref added = Ref::steal(PyObject_CallMethod(future, "add_done_callback", "O", hook.get()));
    if (!added) return Ref();

    PyHandles handles{Py_NewRef(helper.get()), Py_NewRef(loop), Py_NewRef(future), Py_NewRef(context)};
    spawn_task(std::make_unique<RecordsTask>(shape, f.rng, f.locale, f.custom_providers, std::move(schema), n,
                                             chunk.value_or(kDefaultAsyncChunk), std::move(stop), handles));
    return Ref::steal(Py_NewRef(future));
}

Result<Ref> records_async(FakerState& f, std::uint64_t n, SchemaArg schema, std::optional<std::uint64_t> chunk) {
    return start_task(f, n, schema, chunk, AsyncShape::Dicts);
}
Result<Ref> records_tuples_async(FakerState& f, std::uint64_t n, SchemaArg schema, std::optional<std::uint64_t> chunk) {
    return start_task(f, n, schema, chunk, AsyncShape::Tuples);
}
Result<Ref> records_arrow_async(FakerState& f, std::uint64_t n, SchemaArg schema, std::optional<std::uint64_t> chunk) {
    return start_task(f, n, schema, chunk, AsyncShape::Arrow);
}

constexpr auto kRecordsAsync = method("records_async", S, &records_async,
                                      "Generate records asynchronously based on a schema.\n"
                                      "\n"
                                      "Returns an awaitable resolving to the list of dicts records() would give\n"
                                      "for the current random state. Generation runs on background threads in\n"
                                      "chunks of chunk_size records (default: 10,000), so the event loop is not\n"
                                      "blocked; the Faker's own state is not advanced.",
                                      req("n"), req("schema"), opt("chunk_size", std::optional<std::uint64_t>{}));

constexpr auto kRecordsTuplesAsync =
    method("records_tuples_async", S, &records_tuples_async,
           "Generate records as tuples asynchronously based on a schema.\n"
           "\n"
           "Returns an awaitable resolving to a list of tuples with values in alphabetical\n"
           "order of the schema keys, as records_tuples() would give for the current state.",
           req("n"), req("schema"), opt("chunk_size", std::optional<std::uint64_t>{}));

constexpr auto kRecordsArrowAsync =
    method("records_arrow_async", S, &records_arrow_async,
           "Generate records as a PyArrow RecordBatch asynchronously.\n"
           "\n"
           "Returns an awaitable resolving to a RecordBatch. Columns are generated chunk by\n"
           "chunk, so for n larger than chunk_size the values differ from records_arrow().",
           req("n"), req("schema"), opt("chunk_size", std::optional<std::uint64_t>{}));

constexpr MethodEntry kTable[] = {entry<kRecordsAsync>(), entry<kRecordsTuplesAsync>(), entry<kRecordsArrowAsync>()};

}  // namespace

std::span<const MethodEntry> async_methods() { return kTable; }

}  // namespace vantrel::py
