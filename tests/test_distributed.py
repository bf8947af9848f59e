"""Partitioned tables: the same rows whichever scheduler, worker process or engine makes them."""

import hashlib
import os
import random
import shutil
import subprocess
import sys
import textwrap

import pyarrow as pa
import pyarrow.compute  # noqa: F401
import pyarrow.dataset as ds
import pytest

import vantrel
import vantrel.dask
import vantrel.spark
from vantrel import partition_layout, partition_seed, records_partition

from conftest import S8, seeded

N, PARTS, SEED = 3001, 4, 20261213
KNOWN_SEEDS_0 = [5123220676303987132, 4482096341110990080, 2419829315241525058]
KNOWN_SEED_MAX = 11051872775147081088


def digest(table):
    """A hash of the names and values of a batch, table or pandas frame, blind to physical types."""
    if not isinstance(table, (pa.RecordBatch, pa.Table)):
        table = pa.Table.from_pandas(table, preserve_index=False)
    h = hashlib.sha256()
    for name, column in zip(table.column_names, table.columns):
        h.update(repr((name, column.to_pylist())).encode())
    return h.hexdigest()


def alone(i, n=N, parts=PARTS, seed=SEED, schema=S8, locale="en_US"):
    """Partition i made without the partition machinery: a seeded Faker and records_arrow."""
    rows = partition_layout(n, parts)[i][1]
    return seeded(partition_seed(seed, i), locale).records_arrow(rows, schema)


# --- seeds and layout ---------------------------------------------------------------------------

def test_partition_seed_known_values_and_spread():
    # Known answers pin the derivation: a change here changes every partitioned table.
    assert [partition_seed(0, i) for i in range(3)] == KNOWN_SEEDS_0
    assert partition_seed(2**64 - 1, 2**64 - 1) == KNOWN_SEED_MAX
    # The published recipe, so other languages can derive the same seeds.
    recipe = hashlib.blake2b((9).to_bytes(8, "little"), digest_size=8, key=(77).to_bytes(8, "little"),
                             person=b"vantrel.part.v1")
    assert partition_seed(77, 9) == int.from_bytes(recipe.digest(), "little")
    # Neighbouring seeds must not share partition seeds (an additive mixer would: s+1,i == s,i+1).
    seeds = {partition_seed(s, i) for s in range(64) for i in range(64)}
    assert len(seeds) == 64 * 64
    assert all(0 <= s < 2**64 for s in seeds)


@pytest.mark.parametrize(
    "seed, i, error",
    [(-1, 0, OverflowError), (2**64, 0, OverflowError), (0, -1, OverflowError), (0, 2**64, OverflowError),
     (1.5, 0, TypeError), (0, "1", TypeError), (True, 0, TypeError)],
)
def test_partition_seed_refuses_values_outside_64_bits(seed, i, error):
    with pytest.raises(error):
        partition_seed(seed, i)


@pytest.mark.parametrize(
    "n, parts, sizes",
    [(10, 3, [4, 3, 3]), (12, 4, [3, 3, 3, 3]), (7, 7, [1] * 7), (5, 1, [5]), (3001, 4, [751, 750, 750, 750])],
)
def test_layout_is_contiguous_and_as_even_as_possible(n, parts, sizes):
    layout = partition_layout(n, parts)
    assert [rows for _, rows in layout] == sizes
    assert [first for first, _ in layout] == [sum(sizes[:i]) for i in range(parts)]


@pytest.mark.parametrize("n, parts", [(0, 1), (5, 0), (5, 6), (-1, 1)])
def test_layout_refuses_empty_partitions(n, parts):
    with pytest.raises(ValueError):
        partition_layout(n, parts)


def test_partition_is_records_arrow_of_its_seeded_faker():
    for i in range(PARTS):
        batch = records_partition(N, S8, npartitions=PARTS, index=i, seed=SEED)
        assert batch.equals(alone(i))
    # Partitions of one table differ from each other and from another seed's.
    assert len({digest(alone(i)) for i in range(PARTS)} | {digest(alone(0, seed=SEED + 1))}) == PARTS + 1


def test_partition_rows_follow_locale():
    schema = {"city": "city", "name": "name"}
    for locale in ("de_DE", "ja_JP"):
        batch = records_partition(40, schema, npartitions=2, index=1, seed=7, locale=locale)
        assert batch.equals(alone(1, 40, 2, 7, schema, locale))


# --- sequences and keys across partitions ----------------------------------------------------------

def whole(schema, n=20, parts=3, **kw):
    return pa.Table.from_batches(
        [records_partition(n, schema, npartitions=parts, index=i, seed=5, **kw) for i in range(parts)]
    )


def test_sequences_restart_per_partition_unless_offset():
    schema = {"a": "sequence", "b": ("sequence", 100), "c": ("nullable", ("sequence", -5), 0.3), "v": "uuid"}
    plain = whole(schema)
    assert plain.column("a").to_pylist() == list(range(1, 8)) + list(range(1, 8)) + list(range(1, 7))
    moved = whole(schema, sequence_offsets=True)
    assert moved.column("a").to_pylist() == list(range(1, 21))
    assert moved.column("b").to_pylist() == list(range(100, 120))
    nullable = [v for v in moved.column("c").to_pylist() if v is not None]
    assert len(set(nullable)) == len(nullable) and all(-5 <= v < 15 for v in nullable)
    # Offsets change only the sequences: the drawn columns are the same.
    assert moved.column("v").equals(plain.column("v"))


def test_partition_column_makes_unique_values_a_table_wide_key():
    schema = {"u": ("unique", ("int", 0, 30)), "w": "name"}
    table = whole(schema, n=60, parts=3, partition_column="part")
    assert table.column_names == ["u", "w", "part"]
    assert table.column("part").to_pylist() == [0] * 20 + [1] * 20 + [2] * 20
    pairs = list(zip(table.column("part").to_pylist(), table.column("u").to_pylist()))
    assert len(set(pairs)) == 60
    assert len(set(table.column("u").to_pylist())) < 60  # unique per partition only
    plain = whole(schema, n=60, parts=3)
    assert table.drop_columns(["part"]).equals(plain)
    with pytest.raises(ValueError, match="already a field"):
        records_partition(10, schema, npartitions=2, index=0, seed=1, partition_column="w")


@pytest.mark.parametrize("index", [-1, 4, "0"])
def test_partition_index_out_of_layout(index):
    with pytest.raises((ValueError, TypeError)):
        records_partition(N, S8, npartitions=PARTS, index=index, seed=SEED)


def test_core_imports_without_dask_or_spark():
    code = textwrap.dedent(
        """
        import sys
        for name in ("dask", "pyspark", "distributed"):
            sys.modules[name] = None
        import vantrel, vantrel.dask, vantrel.spark
        assert vantrel.records_partition(5, {"a": "name"}, npartitions=2, index=1, seed=3).num_rows == 2
        for call in (lambda: vantrel.dask.records(5, {"a": "name"}, npartitions=2, seed=1),
                     lambda: vantrel.spark.records(None, 5, {"a": "name"}, num_partitions=2, seed=1)):
            try:
                call()
            except ImportError:
                pass
            else:
                raise AssertionError("no ImportError")
        """
    )
    subprocess.run([sys.executable, "-c", code], check=True, env=os.environ.copy())


# --- Dask ----------------------------------------------------------------------------------------------

dd = pytest.importorskip("dask.dataframe")


def test_dask_frame_layout_types_and_errors():
    import pandas as pd

    ddf = vantrel.dask.records(N, S8, npartitions=PARTS, seed=SEED)
    assert ddf.npartitions == PARTS and ddf.known_divisions
    assert ddf.divisions == (0, 751, 1501, 2251, 3000)
    assert all(isinstance(t, pd.ArrowDtype) for t in ddf.dtypes)
    assert list(ddf.columns) == sorted(S8)
    assert len(ddf) == N
    # A label lookup goes to one partition through the divisions and finds the right row.
    row = ddf.loc[1501].compute(scheduler="sync")
    assert row["id"].tolist() == alone(2).column("id").to_pylist()[:1]
    with pytest.raises(ValueError):
        vantrel.dask.records(3, S8, npartitions=4, seed=1)
    with pytest.raises(OverflowError):
        vantrel.dask.records(3, S8, npartitions=2, seed=-1)
    with pytest.raises(ValueError):
        vantrel.dask.records(3, {"a": "no such type"}, npartitions=2, seed=1)


def test_dask_sync_scheduler_in_shuffled_order_matches_partitions_made_alone():
    ddf = vantrel.dask.records(N, S8, npartitions=PARTS, seed=SEED)
    order = list(range(PARTS))
    random.Random(3).shuffle(order)
    for i in order:
        frame = ddf.partitions[i].compute(scheduler="sync")
        first, rows = partition_layout(N, PARTS)[i]
        assert list(frame.index) == list(range(first, first + rows))
        assert digest(frame) == digest(alone(i))


@pytest.fixture(scope="module", params=[1, 2, 3], ids=["1-worker", "2-workers", "3-workers"])
def cluster_client(request):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(
        n_workers=request.param, threads_per_worker=1, processes=True, dashboard_address=None,
        memory_limit=0, silence_logs=40,
    ) as cluster, distributed.Client(cluster) as client:
        yield client


def test_dask_cluster_processes_give_the_same_rows(cluster_client):
    pids = set(cluster_client.run(os.getpid).values())
    assert os.getpid() not in pids  # the partitions really are made in other processes
    ddf = vantrel.dask.records(N, S8, npartitions=PARTS, seed=SEED)
    order = list(range(PARTS))
    random.Random(len(pids)).shuffle(order)
    frames = cluster_client.gather(cluster_client.compute([ddf.partitions[i] for i in order]))
    for i, frame in zip(order, frames):
        assert digest(frame) == digest(alone(i))
    # The whole frame computed at once on the cluster, in partition order.
    table = pa.Table.from_pandas(ddf.compute(), preserve_index=False)
    assert digest(table) == digest(pa.Table.from_batches([alone(i) for i in range(PARTS)]))


def test_dask_to_parquet_writes_one_file_per_partition(tmp_path):
    ddf = vantrel.dask.records(N, S8, npartitions=PARTS, seed=SEED, sequence_offsets=True)
    ddf.to_parquet(tmp_path / "table", write_index=False, compute_kwargs={"scheduler": "sync"})
    files = sorted((tmp_path / "table").glob("*.parquet"))
    assert len(files) == PARTS
    # pyarrow reads the dataset back (files in partition order) with the rows of the partitions.
    read = ds.dataset(tmp_path / "table", format="parquet").to_table()
    assert digest(read.select(sorted(S8))) == digest(pa.Table.from_batches([alone(i) for i in range(PARTS)]))


# --- Spark -----------------------------------------------------------------------------------------------

def _spark_unavailable():
    try:
        import pyspark  # noqa: F401
    except ImportError as e:
        return f"pyspark cannot be imported: {e}"
    if shutil.which("java") is None and not os.environ.get("JAVA_HOME"):
        return "no Java runtime (java not on PATH, JAVA_HOME unset)"
    return None


@pytest.fixture(scope="module")
def spark():
    reason = _spark_unavailable()
    if reason:
        pytest.skip(reason)
    from pyspark.sql import SparkSession

    # The Python workers must run this interpreter (with this run's PYTHONPATH), not "python3".
    saved = os.environ.get("PYSPARK_PYTHON")
    os.environ["PYSPARK_PYTHON"] = sys.executable
    session = (
        SparkSession.builder.master("local[2]").appName("vantrel-tests")
        .config("spark.ui.enabled", "false").config("spark.ui.showConsoleProgress", "false")
        .config("spark.sql.shuffle.partitions", "2").config("spark.sql.session.timeZone", "UTC")
        .getOrCreate()
    )
    yield session
    session.stop()
    if saved is None:
        os.environ.pop("PYSPARK_PYTHON", None)
    else:
        os.environ["PYSPARK_PYTHON"] = saved


def test_spark_gives_the_rows_of_dask_partition_by_partition(spark):
    from pyspark.sql import functions as F

    sdf = vantrel.spark.records(spark, N, S8, num_partitions=PARTS, seed=SEED, partition_column="part")
    assert sdf.rdd.getNumPartitions() == PARTS
    assert [f.name for f in sdf.schema.fields] == sorted(S8) + ["part"]
    rows = sdf.withColumn("task", F.spark_partition_id()).toArrow()
    # Spark partition i holds vantrel partition i.
    assert rows.column("task").to_pylist() == rows.column("part").to_pylist()
    ddf = vantrel.dask.records(N, S8, npartitions=PARTS, seed=SEED)
    for i in range(PARTS):
        mine = rows.filter(pa.compute.equal(rows.column("part"), i)).select(sorted(S8))
        assert digest(mine) == digest(ddf.partitions[i].compute(scheduler="sync")) == digest(alone(i))


def test_spark_sequence_offsets_give_one_table_wide_sequence(spark):
    sdf = vantrel.spark.records(spark, 50, {"id": ("sequence", 10), "n": "name"}, num_partitions=3, seed=2,
                                sequence_offsets=True)
    assert sdf.toArrow().column("id").to_pylist() == list(range(10, 60))
