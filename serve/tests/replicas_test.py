"""Three tickmark-serve replicas behind HAProxy on loopback: the throughput of three against one,
and a replica killed under load costing no request the balancer can retry elsewhere.

Usage: replicas_test.py path/to/tickmark-serve
The throughput ratio is measured and printed; it is asserted (above 2.4) only when
TICKMARK_SERVE_BENCH is set and the machine has the idle cores for it (at least six: three
replicas and the load generator), since a timing fails on a busy machine or a sanitizer build.
"""

import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from serve_process import Served, wait_until

SERVE = None
# A 1,000-point line chart at 1024 x 400, as the benchmarks draw.
CHART = {"Series": [{"Kind": "ContinuousSeries", "XValues": list(range(1000)),
                     "YValues": [((i * 7919) % 1000) / 10 for i in range(1000)]}]}



def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Balancer:
    """HAProxy in front of the given ports, checking /readyz and retrying failed requests on
    another replica."""

    def __init__(self, ports, folder):
        self.port = free_port()
        servers = "\n".join(
            f"  server r{i} 127.0.0.1:{p} check inter 200ms fall 2 rise 1"
            for i, p in enumerate(ports))
        config = os.path.join(folder, f"haproxy-{self.port}.cfg")
        with open(config, "w") as f:
            f.write(f"""global
  maxconn 1000
defaults
  mode http
  timeout connect 1s
  timeout client 30s
  timeout server 30s
  # A health check answered late on a loaded machine is not a dead replica.
  timeout check 2s
  retries 3
  option redispatch 1
  retry-on all-retryable-errors
  # A request is retried only when HAProxy still holds all of it: wait for the whole body first.
  option http-buffer-request
frontend charts
  bind 127.0.0.1:{self.port}
  default_backend replicas
backend replicas
  balance roundrobin
  option httpchk GET /readyz
{servers}
""")
        self.process = subprocess.Popen(["haproxy", "-db", "-f", config],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def serves():
            conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=1)
            try:
                conn.request("GET", "/healthz")
                return conn.getresponse().status == 200
            except OSError:
                return False
            finally:
                conn.close()
        if not wait_until(serves):
            raise RuntimeError("haproxy did not start")
        time.sleep(0.5)  # every replica's first health checks

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def load(port, seconds, connections, folder):
    """wrk's figures for POSTing CHART to port: (requests per second, failed requests)."""
    script = os.path.join(folder, "post.lua")
    with open(script, "w") as f:
        f.write('wrk.method = "POST"\n'
                'wrk.headers["Content-Type"] = "application/json"\n'
                f"wrk.body = {json.dumps(json.dumps(CHART))}\n")
    out = subprocess.run(
        ["wrk", "-t", str(min(connections, 4)), "-c", str(connections), "-d", f"{seconds}s",
         "--timeout", "20s", "-s", script, f"http://127.0.0.1:{port}/render"],
        capture_output=True, text=True, check=True).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    failed = sum(int(n) for n in re.findall(r"(?:connect|read|write|timeout) (\d+)", out))
    non2xx = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    failed += int(non2xx.group(1)) if non2xx else 0
    if failed:
        print(out, file=sys.stderr)
    return rate, failed


class Replicas(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.replicas = [Served(SERVE, "--renders", "1") for _ in range(3)]

    def tearDown(self):
        for r in self.replicas:
            r.__exit__()
        self.folder.cleanup()

    def test_three_replicas_serve_more_than_one(self):
        one = Balancer([self.replicas[0].port], self.folder.name)
        three = Balancer([r.port for r in self.replicas], self.folder.name)
        try:
            single, failed1 = load(one.port, 2, 6, self.folder.name)
            triple, failed3 = load(three.port, 2, 6, self.folder.name)
        finally:
            one.stop()
            three.stop()
        ratio = triple / single
        print(f"one replica {single:.0f}/s, three {triple:.0f}/s: {ratio:.2f}x", file=sys.stderr)
        self.assertEqual((failed1, failed3), (0, 0))
        idle = len(os.sched_getaffinity(0)) - os.getloadavg()[0]
        if idle >= 6 and os.environ.get("TICKMARK_SERVE_BENCH"):
            self.assertGreater(ratio, 2.4)
        else:
            print(f"(ratio not asserted: about {idle:.0f} idle cores)", file=sys.stderr)

    def test_a_replica_killed_under_load_loses_no_request(self):
        balancer = Balancer([r.port for r in self.replicas], self.folder.name)
        try:
            victim = self.replicas[1]
            killer = threading.Timer(1.0, lambda: victim.process.send_signal(signal.SIGKILL))
            killer.start()
            rate, failed = load(balancer.port, 3, 8, self.folder.name)
            killer.join()
        finally:
            balancer.stop()
        self.assertIsNotNone(victim.process.poll())
        print(f"{rate:.0f}/s with a replica killed after 1 s, {failed} failed", file=sys.stderr)
        # A request whose answer the replica had begun to send when it died cannot be retried by
        # any balancer; with one render slot the replica sends one answer at a time, so at most
        # one such request exists. Every other request is retried on another replica.
        self.assertLessEqual(failed, 1)


if __name__ == "__main__":
    SERVE = sys.argv.pop(1)
    unittest.main()
