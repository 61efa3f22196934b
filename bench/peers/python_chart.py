"""The default chart from a numpy array to PNG or SVG bytes in one Python process: with tickmark's
Python package (the chart built and rendered: Chart, line, png()), or with matplotlib the same way
(figure, plot, savefig to a memory buffer, all timed). Prints, a line for each render, its wall
time in milliseconds and the minor page faults it took (memory first touched during the render:
a copy of the data would show as its size in pages).

Usage: python_chart.py tickmark|matplotlib POINTS png|svg RENDERS
"""

import io
import os
import resource
import sys
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from random_walk import random_walk  # noqa: E402


def tickmark_render(x, y, fmt):
    import tickmark

    chart = tickmark.Chart(width=1024, height=400,
                           x_axis=tickmark.XAxis(style=tickmark.Style(show=True)),
                           y_axis=tickmark.YAxis(style=tickmark.Style(show=True)),
                           series=[tickmark.line(x, y)])
    return chart.png() if fmt == "png" else chart.svg(self_contained=False).encode()


def matplotlib_render(x, y, fmt):
    import matplotlib.pyplot as plt

    fig = plt.figure(figsize=(10.24, 4.0), dpi=100)
    ax = fig.add_subplot()
    ax.plot(x, y, linewidth=1)
    buf = io.BytesIO()
    fig.savefig(buf, format=fmt)
    plt.close(fig)
    return buf.getvalue()


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("tickmark", "matplotlib"):
        sys.exit("usage: python_chart.py tickmark|matplotlib POINTS png|svg RENDERS")
    peer, points, fmt, renders = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
    if peer == "matplotlib":
        import matplotlib

        matplotlib.use("Agg")
    render = tickmark_render if peer == "tickmark" else matplotlib_render
    y = random_walk(points)
    x = numpy.arange(points, dtype=numpy.float64)
    for _ in range(renders):
        faults = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
        start = time.perf_counter()
        render(x, y, fmt)
        took = (time.perf_counter() - start) * 1000
        print("%.4f %d" % (took, resource.getrusage(resource.RUSAGE_SELF).ru_minflt - faults),
              flush=True)


if __name__ == "__main__":
    main()
