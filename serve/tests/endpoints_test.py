"""tickmark-serve through a real HTTP client: renders, formats, limits, errors, metrics, shutdown.

Usage: endpoints_test.py path/to/tickmark-serve
"""

import json
import os
import signal
import sys
import tempfile
import threading
import unittest
import urllib.parse
import xml.etree.ElementTree as ElementTree

from serve_process import Served, wait_until

SERVE = None

LINE = {"Width": 300, "Height": 150,
        "Series": [{"Kind": "ContinuousSeries", "XValues": [1, 2, 3], "YValues": [3, 1, 2]}]}


def zigzag(points, size):
    """A chart that takes a while: every segment crosses the whole of a large image."""
    return {"Width": size, "Height": size,
            "Series": [{"Kind": "ContinuousSeries", "XValues": list(range(points)),
                        "YValues": [i % 2 for i in range(points)]}]}


def is_png(body):
    return body.startswith(b"\x89PNG\r\n\x1a\n") and body.endswith(b"IEND\xaeB`\x82")


class Renders(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = tempfile.TemporaryDirectory()
        with open(os.path.join(cls.data.name, "prices.csv"), "w") as f:
            f.write("x,y\n1,3\n2,1\n3,2\n")
        cls.server = Served(SERVE, "--data-dir", cls.data.name)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.server.__exit__()
        cls.data.cleanup()

    def test_post_json_gives_png(self):
        status, headers, body = self.server.render(LINE)
        self.assertEqual(status, 200, body)
        self.assertEqual(headers["content-type"], "image/png")
        self.assertTrue(is_png(body))

    def test_get_link_with_format_and_overrides(self):
        query = urllib.parse.urlencode(
            [("c", json.dumps(LINE)), ("format", "svg"), ("set", "Width=120")])
        status, headers, body = self.server.request("GET", "/render?" + query)
        self.assertEqual(status, 200, body)
        self.assertEqual(headers["content-type"], "image/svg+xml")
        svg = ElementTree.fromstring(body)
        self.assertEqual(svg.get("width"), "120")

    def test_format_by_accept_and_self_contained(self):
        cases = [({"Accept": "image/svg+xml"}, "", "image/svg+xml", b"<text"),
                 ({"Accept": "text/html, image/png;q=0.8"}, "", "image/png", None),
                 ({}, "?format=self-contained-svg", "image/svg+xml", None)]
        titled = dict(LINE, Title="Prices", TitleStyle={"Show": True})
        for headers, query, content_type, contains in cases:
            status, got, body = self.server.render(titled, query, headers)
            self.assertEqual((status, got["content-type"]), (200, content_type), (headers, body))
            if contains:
                self.assertIn(contains, body)
        status, _, body = self.server.render(LINE, "", {"Accept": "text/html"})
        self.assertEqual(status, 406, body)

    def test_data_folder_files_and_nothing_outside(self):
        described = {"Series": [{"Kind": "ContinuousSeries",
                                 "XValues": {"File": "prices.csv", "Column": "x"},
                                 "YValues": {"File": "prices.csv", "Column": "y"}}]}
        status, _, body = self.server.render(described)
        self.assertEqual(status, 200, body)
        for name in ["../prices.csv", "/etc/passwd"]:
            outside = json.loads(json.dumps(described).replace("prices.csv", name))
            status, _, body = self.server.render(outside)
            self.assertEqual(status, 400, body)

    def test_multipart_parts_are_the_files_the_description_names(self):
        described = {"Series": [{"Kind": "ContinuousSeries",
                                 "XValues": {"File": "mine.csv", "Column": "x"},
                                 "YValues": {"File": "mine.csv", "Column": "y"}}]}
        boundary = "tickmark-test-boundary"

        def part(name, filename, content, content_type):
            disposition = f'form-data; name="{name}"' + (
                f'; filename="{filename}"' if filename else "")
            return (f"--{boundary}\r\nContent-Disposition: {disposition}\r\n"
                    f"Content-Type: {content_type}\r\n\r\n{content}\r\n")
        body = (part("description", "", json.dumps(described), "application/json") +
                part("data", "mine.csv", "x,y\n1,5\n2,7\n3,6\n", "text/csv") + f"--{boundary}--\r\n")
        headers = {"Content-Type": f"multipart/form-data; boundary={boundary}"}
        status, got, image = self.server.request("POST", "/render?format=svg", body, headers)
        self.assertEqual(status, 200, image)
        ElementTree.fromstring(image)
        # Without the part the name is looked up in the data folder, which has no such file.
        status, _, message = self.server.render(described)
        self.assertEqual(status, 400, message)
        self.assertIn(b'no file "mine.csv"', message)

    def test_errors_are_plain_text_without_raw_control_bytes(self):
        status, headers, body = self.server.request(
            "POST", "/render", '{"Title": "\\u001b[31m", "Nope": 1}')
        self.assertEqual(status, 400)
        self.assertEqual(headers["content-type"], "text/plain; charset=utf-8")
        self.assertEqual(headers["x-content-type-options"], "nosniff")
        self.assertIn(b"Nope", body)
        self.assertNotIn(b"\x1b", body)
        self.assertEqual(self.server.request("GET", "/render")[0], 400)
        self.assertEqual(self.server.request("GET", "/nowhere")[0], 404)

    def test_operations_endpoints(self):
        self.assertEqual(self.server.request("GET", "/healthz")[0], 200)
        self.assertEqual(self.server.request("GET", "/readyz")[0], 200)
        status, _, body = self.server.request("GET", "/infoz")
        info = json.loads(body)
        self.assertEqual(set(info["limits"]), {"maxBodyBytes", "maxPixels", "maxPoints",
                                               "renderDeadlineMs", "concurrentRenders",
                                               "queueLength"})
        self.server.render(LINE)
        status, headers, body = self.server.request("GET", "/metrics")
        self.assertTrue(headers["content-type"].startswith("text/plain; version=0.0.4"))
        text = body.decode()
        self.assertRegex(text, r'tickmark_requests_total\{status="200",format="png"\} [1-9]')
        self.assertIn('tickmark_request_duration_seconds_bucket{le="+Inf"}', text)
        self.assertIn("tickmark_renders_in_flight 0", text)


class NoDataFolder(unittest.TestCase):
    def test_without_a_data_folder_no_file_is_read(self):
        with Served(SERVE) as server:
            for name in ["prices.csv", "../../etc/passwd", "/etc/passwd"]:
                status, _, body = server.render({"Series": [{
                    "Kind": "ContinuousSeries", "XValues": [1],
                    "YValues": {"File": name, "Column": 1}}]})
                self.assertEqual(status, 400, body)
                self.assertNotIn(b"root:", body)


class Limits(unittest.TestCase):
    def test_each_limit_answers_with_its_status_and_is_counted(self):
        with Served(SERVE, "--max-body-bytes", "4000", "--max-pixels", "100000",
                    "--max-points", "100") as server:
            cases = [("body", dict(LINE, Title="x" * 5000), 413),
                     ("pixels", dict(LINE, Width=1000, Height=1000), 413),
                     ("points", zigzag(101, 100), 413)]
            for limit, description, want in cases:
                status, _, body = server.render(description)
                self.assertEqual(status, want, (limit, body))
            _, _, metrics = server.request("GET", "/metrics")
            for limit, _, _ in cases:
                self.assertIn(f'tickmark_rejected_total{{limit="{limit}"}} 1', metrics.decode())
            self.assertEqual(server.stop(), 0)

    def test_deadline_and_full_queue_answer_503_with_retry_after(self):
        with Served(SERVE, "--renders", "1", "--queue", "0", "--deadline-ms", "300",
                    "--max-body-bytes", "50000000") as server:
            heavy = zigzag(300000, 3000)
            answers = []
            slow = threading.Thread(target=lambda: answers.append(server.render(heavy)))
            slow.start()
            self.assertTrue(wait_until(lambda: b"tickmark_renders_in_flight 1" in
                                       server.request("GET", "/metrics")[2]))
            status, headers, body = server.render(LINE)
            self.assertEqual((status, headers.get("retry-after")), (503, "1"), body)
            self.assertIn(b"queue is full", body)
            slow.join()
            status, headers, body = answers[0]
            self.assertEqual((status, headers.get("retry-after")), (503, "1"), body)
            self.assertIn(b"deadline", body)
            self.assertEqual(server.render(LINE)[0], 200)


class Shutdown(unittest.TestCase):
    def test_sigterm_finishes_the_request_in_flight_then_exits(self):
        with Served(SERVE, "--max-body-bytes", "50000000") as server:
            answers = []
            slow = threading.Thread(
                target=lambda: answers.append(server.render(zigzag(10000, 600))))
            slow.start()
            self.assertTrue(wait_until(lambda: b"tickmark_renders_in_flight 1" in
                                       server.request("GET", "/metrics")[2]))
            self.assertEqual(server.stop(signal.SIGTERM, timeout=60), 0)
            slow.join()
            self.assertEqual(answers[0][0], 200)
            self.assertTrue(is_png(answers[0][2]))
            lines = [json.loads(l) for l in server.log if l.startswith("{")]
            self.assertIn(("POST", "/render", 200, "png"),
                          [(l["method"], l["path"], l["status"], l["format"]) for l in lines])


if __name__ == "__main__":
    SERVE = sys.argv.pop(1)
    unittest.main()
