"""The random walk of bench/default_chart.hpp: y starts at 100 and moves by a uniform step in
[-1, 1) each point, drawn from the same linear congruential generator, so every peer charts the
values tickmark charts."""

import numpy as np


def random_walk(points):
    """The y values of the walk, as float64."""
    states = np.empty(points, dtype=np.uint64)
    a, c, state = 1664525, 1013904223, 1
    for k in range(points):
        state = (state * a + c) % (1 << 32)
        states[k] = state
    steps = (states >> np.uint64(8)).astype(np.float64) / 8388608.0 - 1.0
    return 100.0 + np.cumsum(steps)


def write_data(points, path):
    """Writes 'x y' lines (x = 0, 1, ...) for gnuplot; y printed with 17 significant digits."""
    y = random_walk(points)
    np.savetxt(path, np.column_stack((np.arange(points, dtype=np.float64), y)), fmt="%.17g")
