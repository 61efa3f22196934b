"""The distribution charts of bench/distribution_chart.cpp drawn with matplotlib, for the peer
comparison: a 1024 x 400 figure (100 dpi), "hist" (10,000,000 normal samples, bins="auto") or
"box" (100 categories of 10,000 samples). Each render makes a new figure, untimed, then times
hist or boxplot on the raw samples and savefig to PNG in memory; prints each render's wall time in
milliseconds, a line each.

Usage: matplotlib_distribution.py hist|box RENDERS [OUTPUT_FILE]
"""

import io
import sys
import time

import matplotlib
import numpy

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("hist", "box"):
        sys.exit("usage: matplotlib_distribution.py hist|box RENDERS [OUTPUT_FILE]")
    kind, renders = sys.argv[1], int(sys.argv[2])
    rng = numpy.random.default_rng(1)
    if kind == "hist":
        data = rng.normal(size=10000000)
    else:
        data = [k % 7 + rng.normal(size=10000) for k in range(100)]
    for _ in range(renders):
        fig = plt.figure(figsize=(10.24, 4.0), dpi=100)
        ax = fig.add_subplot()
        buf = io.BytesIO()
        start = time.perf_counter()
        if kind == "hist":
            ax.hist(data, bins="auto")
        else:
            ax.boxplot(data)
        fig.savefig(buf, format="png")
        took = (time.perf_counter() - start) * 1000
        plt.close(fig)
        print("%.4f" % took, flush=True)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "wb") as out:
            out.write(buf.getvalue())


if __name__ == "__main__":
    main()
