"""Spark local mode: vantrel's partitioned records against columns built from Spark's own functions.

Both sides make ``--rows`` rows of eight columns shaped like the S8 schema (uuid, name, email, age,
city, date, score, active) in ``--partitions`` partitions on ``local[--cores]``, and write them
twice: to Spark's "noop" sink (generation alone, every row made and dropped) and to Parquet. The
Spark side draws with ``uuid()`` and ``rand(seed)``: names and cities picked from small arrays, the
email glued from the picks, so its values are far less varied than vantrel's (which come from the
locale's full name and place lists); the figures compare the cost of making random columns, not
their realism.

    python bench/partitioned_spark.py [--rows N] [--partitions P] [--cores C] [--rounds R]
"""

from __future__ import annotations

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

import vantrel.spark
from partitioned import SEED  # the same seed as the Dask bench beside this file
from schemas import S8

FIRST = ["James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael", "Linda", "David", "Susan"]
LAST = ["Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Lopez", "Wilson"]
CITIES = ["Springfield", "Riverside", "Franklin", "Greenville", "Bristol", "Clinton", "Fairview", "Salem"]


def spark_native(spark, rows: int, parts: int):
    from pyspark.sql import functions as F

    def pick(values, seed):
        arr = F.array(*[F.lit(v) for v in values])
        return F.element_at(arr, (F.floor(F.rand(seed) * len(values)) + 1).cast("int"))

    first, last = pick(FIRST, 1), pick(LAST, 2)
    return spark.range(0, rows, 1, parts).select(
        F.expr("uuid()").alias("id"),
        F.concat_ws(" ", first, last).alias("name"),
        F.lower(F.concat(first, F.lit("."), last, F.lit("@example.com"))).alias("email"),
        (F.floor(F.rand(3) * 73) + 18).cast("long").alias("age"),
        pick(CITIES, 4).alias("city"),
        F.date_add(F.lit("1970-01-01").cast("date"), F.floor(F.rand(5) * 20000).cast("int")).alias("joined"),
        (F.rand(6) * 100).alias("score"),
        (F.rand(7) < 0.5).alias("active"),
    )


def timed(fn) -> float:
    t0 = time.perf_counter()
    fn()
    return time.perf_counter() - t0


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rows", type=int, default=20_000_000)
    ap.add_argument("--partitions", type=int, default=16)
    ap.add_argument("--cores", type=int, default=2)
    ap.add_argument("--rounds", type=int, default=1)
    args = ap.parse_args()

    from pyspark.sql import SparkSession

    # Spark's Python workers must run this interpreter (the one vantrel is installed in).
    os.environ.setdefault("PYSPARK_PYTHON", sys.executable)
    spark = (SparkSession.builder.master(f"local[{args.cores}]").appName("vantrel-bench")
             .config("spark.ui.enabled", "false").config("spark.ui.showConsoleProgress", "false")
             .config("spark.sql.shuffle.partitions", str(args.partitions))
             .config("spark.driver.memory", "4g").getOrCreate())
    spark.sparkContext.setLogLevel("ERROR")
    scratch = Path(tempfile.mkdtemp(prefix="vantrel-spark-bench-"))
    rows, parts = args.rows, args.partitions
    sides = {
        "vantrel.spark.records": lambda: vantrel.spark.records(spark, rows, S8, num_partitions=parts, seed=SEED),
        "Spark rand()/uuid() columns": lambda: spark_native(spark, rows, parts),
    }
    try:
        # Untimed warm-up: JVM code paths, Python workers importing vantrel and pyarrow.
        vantrel.spark.records(spark, 10_000, S8, num_partitions=args.cores, seed=SEED).write.format("noop").mode("overwrite").save()
        spark_native(spark, 10_000, args.cores).write.format("noop").mode("overwrite").save()
        times: dict[tuple[str, str], list[float]] = {}
        for _ in range(args.rounds):
            for label, make in sides.items():
                times.setdefault((label, "noop"), []).append(
                    timed(lambda: make().write.format("noop").mode("overwrite").save()))
                out = scratch / label.split()[0].replace(".", "_")
                times.setdefault((label, "parquet"), []).append(
                    timed(lambda: make().write.mode("overwrite").parquet(str(out))))
        print(f"{rows:,} rows of 8 columns in {parts} partitions, Spark local[{args.cores}]")
        print(f"{'side':<30}{'sink':<10}{'seconds':>10}{'rows/s':>14}")
        for (label, sink), ts in times.items():
            med = statistics.median(ts)
            print(f"{label:<30}{sink:<10}{med:>10.2f}{rows / med:>14,.0f}")
        return 0
    finally:
        spark.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    raise SystemExit(main())
