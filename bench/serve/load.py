"""The load test of tickmark-serve, beside ECharts' server-side SVG in Node: renders per second and
p50/p99 latency of the default 1,000-point chart at 1, 4 and 15 connections, memory after 1,000
and 100,000 requests, and cold start to the first answer. Writes a Markdown table to stdout.

Usage: load.py tickmark-serve beast_server echarts-folder   (the folder holds node_modules/echarts)
beast_server is the same render service behind Boost.Beast, for the choice of HTTP library.
"""

import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "peers"))
from random_walk import random_walk  # noqa: E402  (the walk every peer charts)

# The default chart of the benchmarks: 1024 x 400, both axes shown, the 1,000-point walk.
CHART = {"Width": 1024, "Height": 400, "XAxis": {"Style": {"Show": True}},
         "YAxis": {"Style": {"Show": True}},
         "Series": [{"Kind": "ContinuousSeries", "XValues": list(range(1000)),
                     "YValues": [float(y) for y in random_walk(1000)]}]}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(port, path, body):
    """Seconds until the first answer of POST path."""
    start = time.monotonic()
    while True:
        try:
            req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=body,
                                         headers={"Content-Type": "application/json"})
            urllib.request.urlopen(req, timeout=5).read()
            return time.monotonic() - start
        except OSError:
            time.sleep(0.001)


def wrk(port, path, connections, seconds, script):
    out = subprocess.run(
        ["wrk", "--latency", "-t", str(min(connections, 4)), "-c", str(connections), "-d",
         f"{seconds}s", "-s", script, f"http://127.0.0.1:{port}{path}"],
        capture_output=True, text=True, check=True).stdout

    def ms(label):
        m = re.search(label + r"\s+([\d.]+)(us|ms|s)\b", out)
        value, unit = float(m.group(1)), m.group(2)
        return value / 1000 if unit == "us" else value * 1000 if unit == "s" else value
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    assert not errors, out
    return rate, ms("50%"), ms("99%")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))


def requests(port, path, count, rate, script):
    """Sends about count requests with wrk at 4 connections, given the rate they run at; returns
    how many it sent."""
    out = subprocess.run(["wrk", "-t", "2", "-c", "4", "-d", f"{max(1, round(count / rate))}s",
                          "-s", script, f"http://127.0.0.1:{port}{path}"],
                         capture_output=True, text=True, check=True).stdout
    return int(re.search(r"(\d+) requests in", out).group(1))


def main():
    serve, beast, echarts_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    body = json.dumps(CHART).encode()
    folder = tempfile.mkdtemp()
    scripts = {}
    for fmt in ["png", "svg"]:
        scripts[fmt] = os.path.join(folder, f"{fmt}.lua")
        with open(scripts[fmt], "w") as f:
            f.write('wrk.method = "POST"\nwrk.headers["Content-Type"] = "application/json"\n'
                    f"wrk.body = {json.dumps(body.decode())}\n")
    load_before = os.getloadavg()[0]
    rows = []
    port = free_port()
    start = time.monotonic()
    server = subprocess.Popen([serve, "--port", str(port)], stderr=subprocess.DEVNULL)
    cold = wait_for(port, "/render", body)
    for fmt in ["png", "svg"]:
        for c in [1, 4, 15]:
            rows.append(("tickmark-serve", fmt, c) + wrk(port, f"/render?format={fmt}", c, 5,
                                                         scripts[fmt]))
    svg_rate = next(r[3] for r in rows if r[1] == "svg" and r[2] == 4)
    sent = requests(port, "/render?format=svg", 1000, svg_rate, scripts["svg"])
    after1k = rss_kib(server.pid)
    sent += requests(port, "/render?format=svg", 100000, svg_rate, scripts["svg"])
    after100k = rss_kib(server.pid)
    server.terminate()
    server.wait()

    bport = free_port()
    other = subprocess.Popen([beast, str(bport)], stderr=subprocess.DEVNULL)
    wait_for(bport, "/render", body)
    for fmt in ["png", "svg"]:
        for c in [1, 4, 15]:
            rows.append(("same service, Boost.Beast", fmt, c) +
                        wrk(bport, f"/render?format={fmt}", c, 5, scripts[fmt]))
    other.terminate()
    other.wait()

    eport = free_port()
    node = subprocess.Popen(["node", os.path.join(HERE, "echarts_server.js"), str(eport)],
                            cwd=echarts_dir, env=dict(os.environ, NODE_PATH=os.path.join(
                                echarts_dir, "node_modules")), stderr=subprocess.DEVNULL)
    ecold = wait_for(eport, "/", body)
    for c in [1, 4, 15]:
        rows.append(("ECharts SSR (Node)", "svg", c) + wrk(eport, "/", c, 5, scripts["svg"]))
    node.terminate()
    node.wait()

    print("| server | format | connections | renders/s | p50 ms | p99 ms |")
    print("|---|---|---:|---:|---:|---:|")
    for name, fmt, c, rate, p50, p99 in rows:
        print(f"| {name} | {fmt} | {c} | {rate:,.0f} | {p50:.2f} | {p99:.2f} |")
    print()
    print(f"tickmark-serve: cold start to the first answer {cold * 1000:.0f} ms (ECharts "
          f"{ecold * 1000:.0f} ms); memory after about 1,000 requests {after1k / 1024:.1f} MiB, "
          f"after {sent:,} {after100k / 1024:.1f} MiB ({(after100k / after1k - 1) * 100:+.1f}%); "
          f"load average before the run {load_before:.1f}.")


if __name__ == "__main__":
    main()
