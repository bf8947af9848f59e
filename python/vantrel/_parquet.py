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


class RowGroupWriter:
    """A Parquet file written batch after batch to an open file descriptor.

    Batches wait until a full row group of ``ROW_GROUP_ROWS`` rows is there, so row groups are
    cut at the same rows whatever the size of the batches handed in. The descriptor stays open.
    """

    def __init__(self, fd: int, schema: pa.Schema) -> None:
        self._file = open(fd, "wb", buffering=8192, closefd=False)
        self._writer = pq.ParquetWriter(self._file, schema, compression="none", store_schema=True)
        self._pending: list[pa.RecordBatch] = []
        self._rows = 0

    def write(self, batch: pa.RecordBatch) -> None:
        self._pending.append(batch)
        self._rows += batch.num_rows
        while self._rows >= ROW_GROUP_ROWS:
            table = pa.Table.from_batches(self._pending)
            self._writer.write_table(table.slice(0, ROW_GROUP_ROWS), row_group_size=ROW_GROUP_ROWS)
            rest = table.slice(ROW_GROUP_ROWS)
            self._pending = rest.to_batches()
            self._rows = rest.num_rows

    def close(self) -> None:
        if self._rows:
            table = pa.Table.from_batches(self._pending)
            self._writer.write_table(table, row_group_size=ROW_GROUP_ROWS)
        self._pending = []
        self._rows = 0
        self._writer.close()
        self._file.flush()
