"""Renders of the 1,000-point default chart with tickmark's Python package on 1, 2, 4 and 8
Python threads at once: the GIL is released while a chart renders, so the rate should grow with
the threads, as far as the machine has free cores. Prints one line per thread count.

Usage: python_threads.py [SECONDS_PER_COUNT]
"""

import os
import sys
import threading
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from python_chart import tickmark_render  # noqa: E402
from random_walk import random_walk  # noqa: E402


def rate(threads, seconds, x, y):
    """Charts per second on that many threads."""
    done = [0] * threads
    stop = time.perf_counter() + seconds

    def work(i):
        while time.perf_counter() < stop:
            tickmark_render(x, y, "png")
            done[i] += 1

    start = time.perf_counter()
    workers = [threading.Thread(target=work, args=(i,)) for i in range(threads)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    return sum(done) / (time.perf_counter() - start)


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 2.0
    y = random_walk(1000)
    x = numpy.arange(1000, dtype=numpy.float64)
    tickmark_render(x, y, "png")
    one = None
    print("| threads | charts/s | × one thread |\n|---|---|---|")
    for threads in (1, 2, 4, 8):
        r = rate(threads, seconds, x, y)
        one = one or r
        print("| %d | %.0f | %.2f |" % (threads, r, r / one), flush=True)


if __name__ == "__main__":
    main()
