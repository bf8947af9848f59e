"""Records as a Dask DataFrame whose partitions are generated where they are computed.

Needs ``pip install vantrel[dask]``. Dask is imported when :func:`records` is called, so
``import vantrel`` works without it.
"""

from __future__ import annotations

from typing import Any

from vantrel._partitions import PartitionMaker, empty_batch, partition_layout, partition_seed

__all__ = ["records"]


class _MakePartition(PartitionMaker):
    """Maker of partition ``i`` as a pandas frame with Arrow-backed columns."""

    def __call__(self, part: tuple[int, int, int]) -> Any:
        import pandas as pd

        index, first_row, rows = part
        frame = self.batch(index).to_pandas(types_mapper=pd.ArrowDtype)
        frame.index = pd.RangeIndex(first_row, first_row + rows)
        return frame


def records(
    n: int,
    schema: dict[str, Any],
    *,
    npartitions: int,
    seed: int,
    locale: str = "en_US",
    sequence_offsets: bool = False,
    partition_column: str | None = None,
) -> Any:
    """Return ``n`` records as a Dask DataFrame of ``npartitions`` partitions.

    Partition ``i`` holds rows ``first_i .. first_i + rows_i - 1`` (sizes as even as possible, the
    first ``n % npartitions`` one row longer) and is ``records_arrow(rows_i, schema)`` of a
    ``Faker(locale)`` seeded with ``vantrel.partition_seed(seed, i)``, converted to pandas with
    Arrow-backed dtypes. Its index is a RangeIndex of its row numbers, so divisions are known.
    The rows are the same whichever scheduler or worker makes each partition, and the same as
    ``vantrel.spark.records`` gives for the same arguments.

    Sequences and unique fields are per partition: a sequence starts again in every partition and a
    ("unique", ...) field is unique within a partition only. ``sequence_offsets=True`` makes
    sequences run on from each partition's first row (one sequence over the whole table);
    ``partition_column="part"`` appends an int64 column holding the partition number, so
    (part, unique field) is a key unique over the whole table.
    """
    import dask.dataframe as dd

    layout = partition_layout(n, npartitions)
    partition_seed(seed, 0)  # refuses a bad seed here rather than on a worker
    meta = empty_batch(schema, locale=locale, partition_column=partition_column)
    import pandas as pd

    meta_frame = meta.to_pandas(types_mapper=pd.ArrowDtype)
    meta_frame.index = pd.RangeIndex(0, 0)
    maker = _MakePartition(n, schema, npartitions, seed, locale, sequence_offsets, partition_column)
    parts = [(i, first, rows) for i, (first, rows) in enumerate(layout)]
    divisions = tuple(first for first, _ in layout) + (n - 1,)
    return dd.from_map(maker, parts, meta=meta_frame, divisions=divisions, label="vantrel-records",
                       enforce_metadata=False)
