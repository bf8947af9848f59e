"""Parquet files written from record batches by pyarrow's own Parquet writer."""

import io

import pyarrow as pa
import pyarrow.parquet as pq

# The writer's own default cap, stated so that a change of default cannot change our files.
ROW_GROUP_ROWS = 1024 * 1024


def write_batch(batch: pa.RecordBatch) -> bytes:
    """The complete bytes of an uncompressed Parquet file holding ``batch``.

    The Arrow schema is stored under the "ARROW:schema" key so that readers restore the exact
    types; no other key/value metadata is written. The file grows inside a BytesIO, whose value
    is handed over as the bytes object itself rather than copied once more.
    """
    sink = io.BytesIO()
    with pq.ParquetWriter(sink, batch.schema, compression="none", store_schema=True) as writer:
        writer.write_batch(batch, row_group_size=ROW_GROUP_ROWS)
    return sink.getvalue()
