"""The asyncio side of background record generation: futures on the caller's loop and delivery."""

import asyncio
import contextvars


def start():
    """The running loop (the event-loop error when there is none), a future on it, the context."""
    loop = asyncio.get_running_loop()
    return loop, loop.create_future(), contextvars.copy_context()


def _settle(future, ok, value):
    if future.done():
        return
    if ok:
        future.set_result(value)
    else:
        future.set_exception(value)


def deliver(loop, future, context, ok, value):
    """Hands the outcome to the future on its loop's thread; a closed loop has nobody waiting."""
    try:
        loop.call_soon_threadsafe(_settle, future, ok, value, context=context)
    except RuntimeError:
        pass


def join_batches(batches, n):
    """One record batch from the chunks' batches, column by column, in order."""
    import pyarrow as pa

    try:
        schema = batches[0].schema
        if len(schema) == 0:
            return pa.RecordBatch.from_struct_array(pa.array([{}] * n, type=pa.struct([])))
        table = pa.Table.from_batches(batches, schema=schema).combine_chunks()
        return table.to_batches()[0]
    except (pa.ArrowException, ValueError, TypeError) as e:
        raise ValueError(f"Schema error: Failed to concatenate Arrow batches: {e}") from None
