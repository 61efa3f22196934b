"""Starting and stopping tickmark-serve processes for the tests: each on a free loopback port."""

import http.client
import json
import re
import signal
import subprocess
import threading
import time


class Served:
    """A running tickmark-serve; its access log is kept in `log`."""

    def __init__(self, binary, *args):
        self.process = subprocess.Popen(
            [binary, "--port", "0", *args], stderr=subprocess.PIPE, text=True)
        line = self.process.stderr.readline()
        match = re.search(r"listening on [^:]+:(\d+)", line)
        if not match:
            self.process.kill()
            raise RuntimeError("tickmark-serve did not start: " + line)
        self.port = int(match.group(1))
        # The access log is drained as it comes, so a busy server never blocks on a full pipe.
        self.log = []
        self._drain = threading.Thread(target=self._read_log, daemon=True)
        self._drain.start()

    def _read_log(self):
        for line in self.process.stderr:
            self.log.append(line.rstrip("\n"))

    def request(self, method, path, body=None, headers=None, timeout=30):
        """(status, headers dict with lower-case names, body bytes) of one request."""
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            conn.request(method, path, body=body, headers=headers or {})
            response = conn.getresponse()
            return (response.status, {k.lower(): v for k, v in response.getheaders()},
                    response.read())
        finally:
            conn.close()

    def render(self, description, query="", headers=None):
        return self.request("POST", "/render" + query, json.dumps(description), headers)

    def stop(self, sig=signal.SIGTERM, timeout=10):
        """Signals the server and waits for it; returns its exit status."""
        if self.process.poll() is None:
            self.process.send_signal(sig)
        status = self.process.wait(timeout)
        self._drain.join()
        return status

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._drain.join()
        self.process.stderr.close()


def wait_until(predicate, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.01)
    return False
