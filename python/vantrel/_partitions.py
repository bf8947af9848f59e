"""Tables split into independently generated partitions.

A table of ``n`` rows in ``p`` partitions is cut into contiguous row ranges whose sizes differ by at
most one (the first ``n % p`` partitions hold one row more). Partition ``i`` is the record batch
``Faker(locale).records_arrow(rows_i, schema)`` of a generator seeded with
``partition_seed(seed, i)``, so its rows depend only on the seed, the schema, the locale, the
partition number and its size: never on the machine, the worker or the order in which partitions
are made. The Dask and Spark front ends (``vantrel.dask``, ``vantrel.spark``) both build on
:func:`records_partition`, so the same seed and layout give the same rows on either.
"""

from __future__ import annotations

# Kept cheap to import, since `import vantrel` loads this module: typing is needed by type checkers
# only, and hashlib is loaded by the first partition seed.
TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any

_U64 = 1 << 64
# Domain separation of the hash: other uses of keyed blake2b over the same seed give other words.
_PERSON = b"vantrel.part.v1"


def _check_u64(value: Any, what: str) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{what} must be an integer, got {type(value).__name__}")
    if not 0 <= value < _U64:
        raise OverflowError(f"{what} must be in [0, 2**64), got {value}")
    return value


def partition_seed(seed: int, i: int) -> int:
    """Return the 64-bit seed of partition ``i`` of a table seeded with ``seed``.

    The value is the first 8 bytes, read little-endian, of BLAKE2b with an 8-byte digest, keyed with
    ``seed`` as 8 little-endian bytes, personalised with ``b"vantrel.part.v1"``, over ``i`` as 8
    little-endian bytes. A keyed cryptographic hash is used rather than an additive mixer such as
    SplitMix64 over ``seed + i``: with an additive scheme, neighbouring seeds share most of their
    partition seeds (seed s, partition i+1 and seed s+1, partition i start from the same state when
    the stride is 1), so two tables with close seeds would repeat each other's partitions. Here any
    two distinct (seed, i) pairs collide only by chance (about 2**-64), the derivation is available
    in every Python's standard library, and it costs about a microsecond per partition.

    Both arguments must be integers in [0, 2**64): TypeError otherwise, OverflowError when out of
    range. The derivation is fixed: changing it would change every partitioned table.
    """
    import hashlib

    key = _check_u64(seed, "seed").to_bytes(8, "little")
    data = _check_u64(i, "partition index").to_bytes(8, "little")
    digest = hashlib.blake2b(data, digest_size=8, key=key, person=_PERSON).digest()
    return int.from_bytes(digest, "little")


def partition_layout(n: int, npartitions: int) -> list[tuple[int, int]]:
    """Return ``(first_row, rows)`` of each of ``npartitions`` partitions of an ``n``-row table.

    Sizes differ by at most one: the first ``n % npartitions`` partitions hold one row more.
    ``n`` must be at least 1 and ``npartitions`` between 1 and ``n`` (no partition is empty).
    """
    if isinstance(n, bool) or not isinstance(n, int):
        raise TypeError(f"n must be an integer, got {type(n).__name__}")
    if isinstance(npartitions, bool) or not isinstance(npartitions, int):
        raise TypeError(f"npartitions must be an integer, got {type(npartitions).__name__}")
    if n < 1:
        raise ValueError(f"n must be at least 1, got {n}")
    if not 1 <= npartitions <= n:
        raise ValueError(f"npartitions must be between 1 and n ({n}), got {npartitions}")
    base, extra = divmod(n, npartitions)
    layout = []
    first = 0
    for i in range(npartitions):
        rows = base + (1 if i < extra else 0)
        layout.append((first, rows))
        first += rows
    return layout


def _offset_sequences(spec: Any, first_row: int) -> Any:
    """The field specification with every sequence it holds moved on by ``first_row``."""
    if spec == "sequence":
        return ("sequence", 1 + first_row)
    if isinstance(spec, tuple) and spec:
        tag = spec[0]
        if tag == "sequence" and len(spec) == 2 and isinstance(spec[1], int) and not isinstance(spec[1], bool):
            return ("sequence", spec[1] + first_row)
        if tag == "nullable" and len(spec) == 3:
            return ("nullable", _offset_sequences(spec[1], first_row), spec[2])
    return spec


def partition_schema(schema: dict[str, Any], first_row: int, *, sequence_offsets: bool) -> dict[str, Any]:
    """The schema a partition starting at ``first_row`` is generated with.

    With ``sequence_offsets`` every ("sequence", start) field, bare or inside ("nullable", ...),
    starts at ``start + first_row``, so the sequence runs on across partitions as in one table.
    """
    if not isinstance(schema, dict):
        raise TypeError(f"schema must be a dict, got {type(schema).__name__}")
    if not sequence_offsets or first_row == 0:
        return schema
    return {name: _offset_sequences(spec, first_row) for name, spec in schema.items()}


def _partition_column(batch: Any, name: str, index: int) -> Any:
    import pyarrow as pa

    if name in batch.schema.names:
        raise ValueError(f"partition column '{name}' is already a field of the schema")
    column = pa.repeat(pa.scalar(index, pa.int64()), batch.num_rows) if batch.num_rows else pa.array([], pa.int64())
    return batch.append_column(pa.field(name, pa.int64(), nullable=False), column)


def records_partition(
    n: int,
    schema: dict[str, Any],
    *,
    npartitions: int,
    index: int,
    seed: int,
    locale: str = "en_US",
    sequence_offsets: bool = False,
    partition_column: str | None = None,
) -> Any:
    """Return partition ``index`` of an ``n``-row table in ``npartitions`` parts as a record batch.

    The batch is ``Faker(locale).records_arrow(rows, schema)`` of a generator seeded with
    ``partition_seed(seed, index)``, where ``rows`` is the partition's size from
    :func:`partition_layout`. ``sequence_offsets`` continues sequences from the partition's first
    row (see :func:`partition_schema`); ``partition_column`` names an int64 column appended after the
    generated ones that holds ``index`` in every row (it draws nothing, so the other columns are
    unchanged), which with a ("unique", ...) field makes a key unique across the whole table.
    """
    from vantrel._vantrel import Faker

    layout = partition_layout(n, npartitions)
    if isinstance(index, bool) or not isinstance(index, int):
        raise TypeError(f"partition index must be an integer, got {type(index).__name__}")
    if not 0 <= index < npartitions:
        raise ValueError(f"partition index must be between 0 and {npartitions - 1}, got {index}")
    first_row, rows = layout[index]
    faker = Faker(locale)
    faker.seed(partition_seed(seed, index))
    batch = faker.records_arrow(rows, partition_schema(schema, first_row, sequence_offsets=sequence_offsets))
    if partition_column is not None:
        batch = _partition_column(batch, partition_column, index)
    return batch


def empty_batch(
    schema: dict[str, Any], *, locale: str = "en_US", partition_column: str | None = None
) -> Any:
    """A 0-row batch with the columns and types of the table's partitions."""
    from vantrel._vantrel import Faker

    batch = Faker(locale).records_arrow(0, schema)
    if partition_column is not None:
        batch = _partition_column(batch, partition_column, 0)
    return batch


class PartitionMaker:
    """Picklable recipe of a partitioned table, shipped to the workers that make its partitions."""

    def __init__(self, n, schema, npartitions, seed, locale, sequence_offsets, partition_column):
        self.n = n
        self.schema = schema
        self.npartitions = npartitions
        self.seed = seed
        self.locale = locale
        self.sequence_offsets = sequence_offsets
        self.partition_column = partition_column

    def batch(self, index: int) -> Any:
        """Partition ``index`` as a record batch (:func:`records_partition` of the recipe)."""
        return records_partition(
            self.n, self.schema, npartitions=self.npartitions, index=index, seed=self.seed,
            locale=self.locale, sequence_offsets=self.sequence_offsets,
            partition_column=self.partition_column,
        )
