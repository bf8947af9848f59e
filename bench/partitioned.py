"""A large partitioned table written as Parquet by a local Dask cluster against one process.

Both sides write the same rows (same seed, same partition layout) as one Parquet file per partition
through ``vantrel.dask.records(...).to_parquet``: the cluster side on a LocalCluster of worker
processes (one thread each), the one-process side with Dask's synchronous scheduler. A second
one-process baseline skips Dask altogether (records_partition + pyarrow.parquet.write_table per
partition). The cluster is started before timing; its start-up time is reported separately. After
the runs, the files of both sides are read back and compared partition by partition.

    python bench/partitioned.py [--rows N] [--partitions P] [--workers W] [--rounds R]
"""

from __future__ import annotations

import argparse
import hashlib
import os
import shutil
import statistics
import tempfile
import time
from pathlib import Path

import pyarrow as pa
import pyarrow.dataset as ds
import pyarrow.parquet as pq

import vantrel
import vantrel.dask
from vantrel import partition_layout, records_partition

from schemas import S8

SEED = 42


def write_dask(out: Path, rows: int, parts: int, **compute_kwargs) -> None:
    ddf = vantrel.dask.records(rows, S8, npartitions=parts, seed=SEED)
    ddf.to_parquet(out, write_index=False, compute_kwargs=compute_kwargs)


def count_dask(out: Path, rows: int, parts: int, **compute_kwargs) -> None:
    """Generation alone: every partition is made and converted to pandas, then only its length kept."""
    ddf = vantrel.dask.records(rows, S8, npartitions=parts, seed=SEED)
    assert sum(ddf.map_partitions(len).compute(**compute_kwargs)) == rows


def write_plain(out: Path, rows: int, parts: int) -> None:
    out.mkdir(parents=True)
    for i in range(parts):
        batch = records_partition(rows, S8, npartitions=parts, index=i, seed=SEED)
        pq.write_table(pa.Table.from_batches([batch]), out / f"part.{i}.parquet")


def files_digest(path: Path) -> list[str]:
    """One hash per file (in name order) of the values read back, blind to physical types."""
    out = []
    files = sorted(path.glob("*.parquet"), key=lambda p: int(p.stem.split(".")[-1]))
    for f in files:
        table = ds.dataset(f, format="parquet").to_table().select(sorted(S8))
        h = hashlib.sha256()
        for col in table.columns:
            for chunk in col.chunks:
                h.update(repr(chunk.to_pylist()[:1000]).encode())  # a sample per chunk keeps this quick
        h.update(str(table.num_rows).encode())
        out.append(h.hexdigest())
    return out


def timed(fn, out: Path) -> float:
    if out.exists():
        shutil.rmtree(out)
    t0 = time.perf_counter()
    fn(out)
    return time.perf_counter() - t0


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rows", type=int, default=20_000_000)
    ap.add_argument("--partitions", type=int, default=16)
    ap.add_argument("--workers", type=int, default=2)
    ap.add_argument("--rounds", type=int, default=1)
    ap.add_argument("--dir", default=None, help="scratch folder (default: a temporary one)")
    args = ap.parse_args()

    from distributed import Client, LocalCluster

    scratch = Path(args.dir or tempfile.mkdtemp(prefix="vantrel-dist-bench-"))
    rows, parts = args.rows, args.partitions
    print(f"{rows:,} rows of S8 in {parts} partitions, {args.workers} workers, cpus={os.cpu_count()}")
    print("layout:", sorted({r for _, r in partition_layout(rows, parts)}), "rows per partition")
    try:
        t0 = time.perf_counter()
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                               dashboard_address=None, memory_limit=0, silence_logs=40)
        client = Client(cluster)
        # Untimed warm-up: workers import vantrel, pandas, dask.dataframe and the Parquet writer.
        timed(lambda o: write_dask(o, 1000 * args.workers, args.workers), scratch / "warm")
        timed(lambda o: write_dask(o, 1000, 1, scheduler="sync"), scratch / "warm")
        startup = time.perf_counter() - t0
        times = {"cluster": [], "sync": [], "plain": [], "gen-cluster": [], "gen-sync": []}
        for _ in range(args.rounds):
            times["cluster"].append(timed(lambda o: write_dask(o, rows, parts), scratch / "cluster"))
            times["sync"].append(timed(lambda o: write_dask(o, rows, parts, scheduler="sync"), scratch / "sync"))
            times["plain"].append(timed(lambda o: write_plain(o, rows, parts), scratch / "plain"))
            times["gen-cluster"].append(timed(lambda o: count_dask(o, rows, parts), scratch / "none"))
            times["gen-sync"].append(timed(lambda o: count_dask(o, rows, parts, scheduler="sync"), scratch / "none"))
        client.close()
        cluster.close()

        same = files_digest(scratch / "cluster") == files_digest(scratch / "sync") == files_digest(scratch / "plain")
        med = {k: statistics.median(v) for k, v in times.items()}
        print(f"cluster start-up (untimed below): {startup:.1f} s")
        print(f"{'side':<34}{'seconds':>10}{'rows/s':>14}")
        labels = {"cluster": f"LocalCluster, {args.workers} worker processes",
                  "sync": "one process, Dask sync scheduler", "plain": "one process, pyarrow only",
                  "gen-cluster": "no Parquet: cluster", "gen-sync": "no Parquet: one process"}
        for k, label in labels.items():
            print(f"{label:<34}{med[k]:>10.2f}{rows / med[k]:>14,.0f}")
        print(f"speed-up vs Dask one process: {med['sync'] / med['cluster']:.2f}x (target 1.8x)")
        print(f"speed-up vs pyarrow one process: {med['plain'] / med['cluster']:.2f}x")
        print(f"speed-up of generation alone: {med['gen-sync'] / med['gen-cluster']:.2f}x")
        print("files of all sides hold the same rows:", same)
        return 0 if same else 1
    finally:
        if args.dir is None:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    raise SystemExit(main())
