"""Times the default chart (1024 x 400, both axes, one random-walk series) rendered by tickmark and
by its peers at several point counts, the same points as a dense scatter against matplotlib's
scatter, a histogram and box plots from raw samples against matplotlib's hist and boxplot, and PDF
of the 1,000-point chart and of the stacked finance chart (500 daily candles over volume and MACD,
bench/finance_chart.hpp), in one interleaved run pinned to one processor, and
writes a Markdown report with medians, min-max, ratios and (for PDF) file sizes, plus a bar chart of
the ratios drawn with tickmark (bench/peers/ratio_chart.cpp).

tickmark, matplotlib and Cairo are timed inside their process (a warm render: the first render of
each process is left out); gnuplot is timed as a whole process, and so is a one-render tickmark
process to compare it with.

Usage: compare.py BENCH_BIN_DIR OUT_DIR [--cpu N] [--rounds N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from random_walk import write_data  # noqa: E402

POINTS = (1000, 100000, 1000000)
# The dense scatter chart (markers coloured by value) is timed at these counts.
SCATTER_POINTS = (100000, 1000000)
# Renders per process for the in-process timings; the first of each is not counted.
RENDERS = {1000: 6, 100000: 4, 1000000: 3}


FINANCE_CANDLES = 500
# The charts from raw samples, timed against matplotlib's hist and boxplot on the same data sizes.
DISTRIBUTIONS = {"hist": "histogram of 10M samples", "box": "box plots, 100 × 10k samples"}
DISTRIBUTION_RENDERS = 3


def label(points):
    if points in DISTRIBUTIONS:
        return points
    return {1000: "1k", 100000: "100k", 1000000: "1M", FINANCE_CANDLES: "finance"}[points]


class Case:
    """One peer and output at one point count: how to run it and the times it took (ms). A case
    with keep writes its output once more, into that file, whose size the report gives."""

    def __init__(self, peer, output, timing, points, argv, baseline, keep=None):
        self.peer, self.output, self.timing, self.points = peer, output, timing, points
        self.argv, self.baseline, self.times, self.keep = argv, baseline, [], keep
        self.faults = []

    def size(self):
        """The bytes of the output, written by one more render of the same program."""
        subprocess.run(self.argv[:-1] + ["1", self.keep], stdout=subprocess.DEVNULL, check=True)
        return os.path.getsize(self.keep)

    def key(self):
        return (self.peer, self.output, self.points)

    def run(self, cpu):
        argv = ["taskset", "-c", str(cpu)] + self.argv
        start = time.perf_counter()
        done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        wall = (time.perf_counter() - start) * 1000
        if done.returncode != 0:
            sys.exit("compare: %s failed: %s" % (" ".join(argv), done.stderr.decode(errors="replace")))
        if self.timing == "process":
            self.times.append(wall)
        else:
            rows = [line.split() for line in done.stdout.decode().split("\n")[1:] if line.strip()]
            self.times += [float(row[0]) for row in rows]
            self.faults += [int(row[1]) for row in rows if len(row) > 1]


def make_cases(bin_dir, out_dir):
    python = "/usr/bin/python3"  # Debian's, where Debian's matplotlib is installed
    cases = []
    for n in POINTS:
        r = str(RENDERS[n])
        data = os.path.join(out_dir, "walk-%d.txt" % n)
        write_data(n, data)
        script = os.path.join(out_dir, "gnuplot-%d.gp" % n)
        with open(script, "w") as f:
            f.write("set terminal pngcairo size 1024,400\n")
            f.write("set output '%s'\n" % os.path.join(out_dir, "gnuplot-%d.png" % n))
            f.write("plot '%s' using 1:2 with lines notitle\n" % data)
        tm = [os.path.join(bin_dir, "render_chart"), str(n)]
        mpl = [python, os.path.join(HERE, "matplotlib_chart.py"), str(n)]
        # The Python package of the same build, and matplotlib timed the same way in Python.
        pyenv = ["env", "PYTHONPATH=" + os.path.join(os.path.dirname(bin_dir), "python"), python,
                 os.path.join(HERE, "python_chart.py")]
        py_png = ("tickmark Python", "PNG", n)
        png = ("tickmark", "PNG", n)
        svg = ("tickmark", "SVG", n)
        process = ("tickmark", "PNG, whole process", n)
        cases += [
            Case("tickmark", "PNG", "in process", n, tm + ["png", r], None),
            Case("tickmark", "SVG", "in process", n, tm + ["svg", r], None),
            Case("tickmark", "PNG, whole process", "process", n, tm + ["png", "1"], None),
            Case("matplotlib (Agg)", "PNG", "in process", n, mpl + ["png", r], png),
            Case("matplotlib", "SVG", "in process", n, mpl + ["svg", r], svg),
            Case("Cairo", "PNG", "in process", n,
                 [os.path.join(bin_dir, "cairo_chart"), str(n), "png", r], png),
            Case("gnuplot (pngcairo)", "PNG, whole process", "process", n, ["gnuplot", script], process),
            Case("tickmark Python", "PNG", "in process", n, pyenv + ["tickmark", str(n), "png", r], png),
            Case("matplotlib (Agg), figure to bytes", "PNG", "in process", n,
                 pyenv + ["matplotlib", str(n), "png", r], py_png),
        ]
        if n in SCATTER_POINTS:
            scatter = ("tickmark", "PNG, scatter", n)
            cases += [
                Case("tickmark", "PNG, scatter", "in process", n,
                     [tm[0], "--scatter", str(n), "png", r], None),
                Case("matplotlib (Agg)", "PNG, scatter", "in process", n,
                     [python, mpl[1], "--scatter", str(n), "png", r], scatter),
            ]
    # PDF: the 1,000-point chart and the stacked finance chart.
    for n, flag in ((1000, []), (FINANCE_CANDLES, ["--finance"])):
        r = str(RENDERS[1000])
        keep = lambda name: os.path.join(out_dir, "%s-%s.pdf" % (name, label(n)))  # noqa: E731
        pdf = ("tickmark", "PDF", n)
        cases += [
            Case("tickmark", "PDF", "in process", n,
                 [os.path.join(bin_dir, "render_chart")] + flag + [str(n), "pdf", r], None,
                 keep("tickmark")),
            Case("matplotlib", "PDF", "in process", n,
                 [python, os.path.join(HERE, "matplotlib_chart.py")] + flag + [str(n), "pdf", r],
                 pdf, keep("matplotlib")),
            Case("Cairo", "PDF", "in process", n,
                 [os.path.join(bin_dir, "cairo_chart")] + flag + [str(n), "pdf", r], pdf,
                 keep("cairo")),
        ]
    r = str(DISTRIBUTION_RENDERS)
    for kind in DISTRIBUTIONS:
        own = ("tickmark", "PNG from samples", kind)
        cases += [
            Case("tickmark", "PNG from samples", "in process", kind,
                 [os.path.join(bin_dir, "distribution_chart"), kind, r], None),
            Case("matplotlib (Agg)", "PNG from samples", "in process", kind,
                 [python, os.path.join(HERE, "matplotlib_distribution.py"), kind, r], own),
        ]
    return cases


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin_dir")
    ap.add_argument("out_dir")
    ap.add_argument("--cpu", type=int, default=2)
    ap.add_argument("--rounds", type=int, default=5)
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    cases = make_cases(args.bin_dir, args.out_dir)
    load_before = os.getloadavg()
    for round_ in range(args.rounds):
        print("compare: round %d of %d" % (round_ + 1, args.rounds), flush=True)
        for case in cases:  # interleaved: every case once per round
            case.run(args.cpu)
    load_after = os.getloadavg()

    by_key = {c.key(): c for c in cases}
    lines = [
        "# The default chart: tickmark and its peers",
        "",
        "1024 x 400, both axes, one random-walk series; %d interleaved rounds pinned to CPU %d."
        % (args.rounds, args.cpu),
        "Load average (1, 5, 15 min) before: %.2f %.2f %.2f; after: %.2f %.2f %.2f."
        % (load_before + load_after),
        "In-process times leave out each process's first render; matplotlib's is savefig of a",
        "freshly built figure. Ratio: the peer's median over tickmark's for the same output",
        "(gnuplot against a whole tickmark process). hist and box: %s and %s, from the raw samples"
        % (DISTRIBUTIONS["hist"], DISTRIBUTIONS["box"]),
        "(binning or quartiles included), matplotlib's hist or boxplot and savefig.",
        "",
        "\"tickmark Python\" builds the chart from numpy arrays and renders it (ratio: over the C++",
        "render); \"figure to bytes\" times matplotlib's figure, plot and savefig together (ratio: over",
        "tickmark Python). Fresh MB: memory first touched during a render (minor page faults), where",
        "the program reports it; a copy of the data would add 16 MB at 1M points.",
        "",
        "| points | program | output | timing | median ms | min–max ms | ratio | bytes | fresh MB |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    bars = []
    for c in cases:
        med = statistics.median(c.times)
        ratio = ""
        if c.baseline is not None:
            r = med / statistics.median(by_key[c.baseline].times)
            ratio = "%.2f×" % r
            short = c.peer.replace("tickmark Python", "py").split(" ")[0].replace("matplotlib", "mpl")
            short += "/py" if c.baseline[0] == "tickmark Python" else ""
            out = "scatter" if "scatter" in c.output else c.output.split(",")[0]
            bars.append("%s %s %s=%.4f" % (short, out, label(c.points), r))
        size = "%d" % c.size() if c.keep else ""
        fresh = "%.1f" % (statistics.median(c.faults) * 4096 / 2**20) if c.faults else ""
        lines.append("| %s | %s | %s | %s | %.2f | %.2f–%.2f | %s | %s | %s |" % (
            label(c.points), c.peer, c.output, c.timing, med, min(c.times), max(c.times), ratio,
            size, fresh))
    lines += ["", "![Peer time over tickmark time](peers.png)", ""]
    report = os.path.join(args.out_dir, "peers.md")
    with open(report, "w") as f:
        f.write("\n".join(lines))
    subprocess.run([os.path.join(args.bin_dir, "ratio_chart"), os.path.join(args.out_dir, "peers.png"),
                    "Peer time / tickmark time (median)"] + bars, check=True)
    print("\n".join(lines))
    print("compare: wrote %s and peers.png" % report)


if __name__ == "__main__":
    main()
