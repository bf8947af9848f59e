// Record batches handed to pyarrow through the Arrow PyCapsule interface.
#pragma once

#include <memory>

#include "python/ref.hpp"
#include "records/arrow.hpp"

namespace vantrel::py {

// A finished batch on its way to Python.
struct ArrowBatchResult {
    std::shared_ptr<const arrow::RecordBatch> batch;
};

// Imports pyarrow (an import failure propagates unchanged) and returns pyarrow.record_batch() of an
// object exposing __arrow_c_schema__ and __arrow_c_array__ for the batch.
PyObject* to_py(ArrowBatchResult&& r);

// Module set-up: the type of the exporting object lives in the module's state, one per interpreter.
struct ModuleState {
    PyObject* arrow_export_type;
};
int init_arrow_export(PyObject* module, ModuleState& state);

}  // namespace vantrel::py
