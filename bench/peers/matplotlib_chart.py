"""The default chart drawn with matplotlib, for the peer comparison: a 1024 x 400 figure (100 dpi),
both axes, the random walk of bench/default_chart.hpp as one line, saved as PNG (Agg) or SVG to a
memory buffer. Each render makes a new figure and plots the line, untimed, then times savefig (which
lays out and draws the whole figure, then encodes it); prints each savefig's wall time in
milliseconds, a line each.

Usage: matplotlib_chart.py POINTS png|svg RENDERS [OUTPUT_FILE]
"""

import io
import os
import sys
import time

import matplotlib
import numpy

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from random_walk import random_walk  # noqa: E402


def render(x, y, fmt):
    """The saved bytes and the time savefig took, in milliseconds."""
    fig = plt.figure(figsize=(10.24, 4.0), dpi=100)
    ax = fig.add_subplot()
    ax.plot(x, y, linewidth=1)
    buf = io.BytesIO()
    start = time.perf_counter()
    fig.savefig(buf, format=fmt)
    took = (time.perf_counter() - start) * 1000
    plt.close(fig)
    return buf.getvalue(), took


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[2] not in ("png", "svg"):
        sys.exit("usage: matplotlib_chart.py POINTS png|svg RENDERS [OUTPUT_FILE]")
    points, fmt, renders = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    y = random_walk(points)
    x = numpy.arange(points, dtype=numpy.float64)
    for _ in range(renders):
        data, took = render(x, y, fmt)
        print("%.4f" % took, flush=True)
    if len(sys.argv) == 5:
        with open(sys.argv[4], "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
