"""Bar chart of the benchmark table: vantrel's time beside each baseline's, on a log scale.

    python bench/plot.py [--json bench/results.json] [--out docs/benchmarks.png]

Reads the results that bench/run.py wrote; each task is one pair of bars, labelled with the
ratio baseline / vantrel (higher is better for vantrel).
"""

from __future__ import annotations

import argparse
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


# Baselines that are vantrel itself (another call, the sequential run) or a fixed budget are left
# out of the chart, as are memory figures: it compares times against other tools only.
OTHER_TOOLS = ("Faker", "Mimesis", "numpy", "DuckDB", "random", "str(uuid", "import faker")


def against_another_tool(r: dict) -> bool:
    return r.get("unit", "ms") == "ms" and any(tool in r["baseline"] for tool in OTHER_TOOLS)


def plot(results: list[dict], meta: dict, out: Path) -> None:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    labels = [f"{r['task']}\nvs {r['baseline']}" for r in results]
    ours = [r["vantrel_s"] * 1e3 for r in results]
    theirs = [r["baseline_s"] * 1e3 for r in results]
    height = 0.38
    fig, ax = plt.subplots(figsize=(11, 0.62 * len(results) + 1.6))
    ys = range(len(results))
    ax.barh([y - height / 2 for y in ys], ours, height, label="vantrel", color="#2f6db5")
    ax.barh([y + height / 2 for y in ys], theirs, height, label="baseline", color="#c8c8c8")
    for y, r in zip(ys, results):
        ax.text(max(r["vantrel_s"], r["baseline_s"]) * 1e3 * 1.15, y, f"{r['ratio']:.1f}x", va="center", fontsize=8)
    ax.set_xscale("log")
    ax.set_yticks(list(ys))
    ax.set_yticklabels(labels, fontsize=7)
    ax.invert_yaxis()
    ax.set_xlabel("median time per call, ms (log scale; shorter is faster)")
    who = f"CPython {meta.get('python', '?')}, {meta.get('cpus', '?')} CPUs, {meta.get('machine', '?')}"
    ax.set_title(f"vantrel against what users would pick instead ({who})", fontsize=10)
    ax.legend(loc="lower right")
    ax.set_xlim(right=max(ours + theirs) * 6)
    fig.tight_layout()
    out.parent.mkdir(parents=True, exist_ok=True)
    fig.savefig(out, dpi=110)
    plt.close(fig)


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--json", default=str(HERE / "results.json"))
    ap.add_argument("--out", default=str(HERE.parent / "docs" / "benchmarks.png"))
    args = ap.parse_args()
    data = json.loads(Path(args.json).read_text())
    plot([r for r in data["results"] if against_another_tool(r)], data.get("meta", {}), Path(args.out))
    print(f"wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
