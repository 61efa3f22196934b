"""The default chart drawn with matplotlib, for the peer comparison: a 1024 x 400 figure (100 dpi),
both axes, the random walk of bench/default_chart.hpp as one line, saved as PNG (Agg), SVG or PDF
to a memory buffer. With --finance, the stacked finance chart of bench/finance_chart.hpp instead:
a 1024 x 768 figure of three panels sharing the x axis (POINTS daily candles, volume bars, MACD
with its signal line and histogram), one slot a trading day as on a market-hours axis. Each render
makes a new figure and plots the data, untimed, then times savefig (which lays out and draws the
whole figure, then encodes it); prints each savefig's wall time in milliseconds, a line each.

With --scatter it draws the dense scatter chart instead: the same points as 4 pixel circles
without edges, coloured by their y values through viridis (ax.scatter).

Usage: matplotlib_chart.py [--finance|--scatter] POINTS png|svg|pdf RENDERS [OUTPUT_FILE]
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


def timed_save(fig, fmt):
    """The figure's saved bytes and the time savefig took, in milliseconds; closes the figure."""
    buf = io.BytesIO()
    start = time.perf_counter()
    fig.savefig(buf, format=fmt)
    took = (time.perf_counter() - start) * 1000
    plt.close(fig)
    return buf.getvalue(), took


def render(x, y, fmt, scatter):
    """The saved bytes and the time savefig took, in milliseconds."""
    fig = plt.figure(figsize=(10.24, 4.0), dpi=100)
    ax = fig.add_subplot()
    if scatter:
        size = (4 * 72 / 100) ** 2  # a 4 pixel diameter at 100 dpi, in points squared
        ax.scatter(x, y, s=size, c=y, cmap="viridis", linewidths=0)
    else:
        ax.plot(x, y, linewidth=1)
    return timed_save(fig, fmt)


def ema(values, span):
    """The exponential moving average with weight 2 / (span + 1), from the first value."""
    out = numpy.empty_like(values)
    k = 2.0 / (span + 1)
    out[0] = values[0]
    for i in range(1, len(values)):
        out[i] = values[i] * k + out[i - 1] * (1 - k)
    return out


def render_finance(count, fmt):
    """The stacked finance chart's saved bytes and the time savefig took, in milliseconds."""
    i = numpy.arange(count, dtype=numpy.float64)
    walk = lambda n: 100 + 10 * numpy.sin(n * 0.013) + 3 * numpy.sin(n * 0.41)  # noqa: E731
    opens, closes = walk(i), walk(i + 1)
    highs, lows = numpy.maximum(opens, closes) + 1, numpy.minimum(opens, closes) - 1
    volume = 1e6 * (20 + 10 * numpy.sin(i * 0.7))
    macd = ema(closes, 12) - ema(closes, 26)
    signal = ema(macd, 9)
    fig, (price, vol, osc) = plt.subplots(3, 1, sharex=True, figsize=(10.24, 7.68), dpi=100,
                                          gridspec_kw={"height_ratios": [3, 1, 1]})
    up = closes >= opens
    colors = numpy.where(up, "#2ca02c", "#d62728")
    price.vlines(i, lows, highs, colors=colors, linewidth=1)
    price.bar(i, numpy.abs(closes - opens), bottom=numpy.minimum(opens, closes), width=0.6,
              color=colors)
    vol.bar(i, volume, width=0.8, color="#6e808b")
    osc.bar(i, macd - signal, width=0.8, color="#6e808b")
    osc.plot(i, macd, linewidth=1)
    osc.plot(i, signal, linewidth=1)
    return timed_save(fig, fmt)


def main():
    args = sys.argv[1:]
    finance = bool(args) and args[0] == "--finance"
    scatter = bool(args) and args[0] == "--scatter"
    if finance or scatter:
        args = args[1:]
    if len(args) not in (3, 4) or args[1] not in ("png", "svg", "pdf"):
        sys.exit("usage: matplotlib_chart.py [--finance|--scatter] POINTS png|svg|pdf RENDERS "
                 "[OUTPUT_FILE]")
    points, fmt, renders = int(args[0]), args[1], int(args[2])
    y = random_walk(points)
    x = numpy.arange(points, dtype=numpy.float64)
    for _ in range(renders):
        data, took = render_finance(points, fmt) if finance else render(x, y, fmt, scatter)
        print("%.4f" % took, flush=True)
    if len(args) == 4:
        with open(args[3], "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
