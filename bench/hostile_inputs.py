#!/usr/bin/env python3
"""Times tickmark-render on hostile descriptions and data: each case's wall time and peak memory.

Usage: bench/hostile_inputs.py <tickmark-render> [--limit-seconds S] [--limit-mb M] [--check]

Every case must end, with an error or an image, within the bound the limits table of the README
promises (1 s and 1 GB by default); a case past it is marked "!" (with --check it also makes the
exit status 1: wall time on a busy machine can pass the bound without a fault). Large
files are sparse, so the cases take no disk space and start at once. The peak memory comes from
/usr/bin/time: a child of this script would count the script's own pages too.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

CSV = "x,y\n0,1\n1,3\n2,2\n"


def line_chart(column_file="d.csv", x="x", y="y"):
    return {"Series": [{"Kind": "ContinuousSeries",
                        "XValues": {"File": column_file, "Column": x},
                        "YValues": {"File": column_file, "Column": y}}]}


def sized(chart, width, height):
    return dict(chart, Width=width, Height=height)


def sparse(path, start, size):
    """A file of `start` followed by zero bytes up to `size` bytes, most of it a hole."""
    with open(path, "wb") as f:
        f.write(start)
        f.truncate(size)


def write_cases(d):
    """The files of every case in folder d, and the cases: (name, arguments, shell input)."""
    with open(os.path.join(d, "d.csv"), "w") as f:
        f.write(CSV)
    sparse(os.path.join(d, "one_field.csv"), b"a" * 200_000, 200_000_000)
    sparse(os.path.join(d, "field_on_line_2.csv"), b"x,y\n" + b"a" * 200_000, 200_000_000)
    sparse(os.path.join(d, "too_large.csv"), b"x,y\n", 300_000_000)
    with open(os.path.join(d, "sep2001.csv"), "w") as f:
        f.write("time,price\n")
        for day in [4, 5, 6, 7, 10, 17, 18, 19, 20, 21, 24]:
            for hour in range(10, 16):
                f.write(f"2001-09-{day:02d}T{hour:02d}:00:00-04:00,{100 + hour % 4}\n")
    descriptions = {
        "one_field": line_chart("one_field.csv", 1, 1),
        "field_on_line_2": line_chart("field_on_line_2.csv"),
        "too_large": line_chart("too_large.csv"),
        "column_200000000": line_chart("d.csv", 200_000_000, 1),
        "column_2147483647": line_chart("d.csv", 2_147_483_647, 1),
        "title_10mb": dict(line_chart(), Title="a" * 10_000_000, TitleStyle={"Show": True}),
        "huge_format": dict(line_chart(), YAxis={
            "Style": {"Show": True},
            "ValueFormatter": {"Kind": "FloatValueFormatter", "Format": "%999999999.999999999f"}}),
        "stacked_1x268435456": sized({"Kind": "StackedChart", "Panels": [
            {"Chart": line_chart()}, {"Chart": line_chart()}]}, 1, 268_435_456),
        "bars_268435456x1": sized({"Kind": "BarChart", "Bars": {
            "File": "d.csv", "Label": "x", "Value": "y"}}, 268_435_456, 1),
        "pie_131072x2048": sized({"Kind": "PieChart", "Values": [
            {"Label": "a", "Value": 1}, {"Label": "b", "Value": 2}]}, 131_072, 2048),
        "september_2001": {
            "XAxis": {"Style": {"Show": True},
                      "Range": {"Kind": "MarketHoursRange",
                                "HolidayProvider": "NYSECalendar::IsHoliday"}},
            "Series": [{"Kind": "TimeSeries",
                        "XValues": {"File": "sep2001.csv", "Column": "time",
                                    "TimeZone": "America/New_York"},
                        "YValues": {"File": "sep2001.csv", "Column": "price"}}]},
    }
    for name, chart in descriptions.items():
        with open(os.path.join(d, name + ".json"), "w") as f:
            json.dump(chart, f)
    os.mkfifo(os.path.join(d, "out.fifo"))
    cases = []
    for name in descriptions:
        for ext, extra in [("png", []), ("svg", ["--self-contained"])]:
            cases.append((f"{name} {ext}", [f"{name}.json", "-o", f"out.{ext}"] + extra, None))
    cases += [
        ("/dev/zero as the description", ["/dev/zero", "-o", "out.png"], None),
        ("/dev/zero on standard input", ["-", "-o", "out.png"], "/dev/zero"),
        ("\"{\" and zeros on standard input", ["-", "-o", "out.png"], "brace"),
        ("output to a FIFO", ["september_2001.json", "-o", "out.fifo", "--format", "png"], "fifo"),
        ("output to /dev/null", ["september_2001.json", "-o", "/dev/null", "--format", "png"],
         None),
    ]
    return cases


def run(render, d, args, special):
    """Runs one case in d; returns (seconds, peak MB, exit status, first line of stderr)."""
    stdin = None
    feeder = None
    reader = None
    if special == "/dev/zero":
        stdin = open("/dev/zero", "rb")
    elif special == "brace":
        # "{" and then zeros without end, through a pipe.
        feeder = subprocess.Popen(["sh", "-c", "printf '{'; exec cat /dev/zero"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        stdin = feeder.stdout
    peak = os.path.join(d, "peak.txt")
    start = time.monotonic()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak, render] + args, cwd=d,
                             stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if special == "fifo":
        reader = subprocess.Popen(["cat", os.path.join(d, "out.fifo")],
                                  stdout=subprocess.DEVNULL)
    err = child.stderr.read()
    status = child.wait()
    seconds = time.monotonic() - start
    for p in (feeder, reader):
        if p:
            p.kill()
            p.wait()
    if stdin:
        stdin.close()
    first = err.decode("utf-8", "replace").strip().split("\n")[0]
    with open(peak) as f:
        kilobytes = int(f.read().strip().split("\n")[-1])
    return seconds, kilobytes / 1024, status, first


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("render")
    parser.add_argument("--limit-seconds", type=float, default=1.0)
    parser.add_argument("--limit-mb", type=float, default=1024)
    parser.add_argument("--check", action="store_true")
    options = parser.parse_args()
    render = os.path.abspath(options.render)
    failed = 0
    with tempfile.TemporaryDirectory(prefix="tickmark-hostile-") as d:
        for name, args, special in write_cases(d):
            seconds, mb, status, message = run(render, d, args, special)
            over = seconds > options.limit_seconds or mb > options.limit_mb
            failed += over
            print(f"{'!' if over else ' '} {name:<36} {seconds:6.2f} s {mb:8.1f} MB  "
                  f"exit {status}  {message[:90]}")
    sys.exit(1 if failed and options.check else 0)


if __name__ == "__main__":
    main()
