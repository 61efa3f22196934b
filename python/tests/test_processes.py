"""Charts pickle, render the same bytes on many threads and in other processes, and show
themselves in Jupyter."""

import os
import pickle
import subprocess
import sys
import threading

import numpy as np
import pandas as pd
import pytest

import tickmark
from conftest import decode_png


def sample_chart(seed=1):
    rng = np.random.default_rng(seed)
    days = pd.date_range("2024-01-02", periods=1000, freq="h", tz="Europe/Paris")
    price = tickmark.line(pd.Series(100 + np.cumsum(rng.normal(size=1000)), index=days, name="p"))
    return tickmark.Chart(
        preset="publication", title="Hourly", series=[price, tickmark.sma(price, 24, name="sma")],
        elements=[tickmark.legend(placement="best")])


def test_pickled_charts_render_the_same_bytes_in_another_process():
    chart = sample_chart()
    blob = pickle.dumps(chart)
    assert pickle.loads(blob) == chart
    code = "import pickle, sys, tickmark; sys.stdout.buffer.write(pickle.loads(sys.stdin.buffer.read()).png())"
    child = subprocess.run([sys.executable, "-c", code], input=blob, capture_output=True,
                           check=True, env=dict(os.environ))
    assert child.stdout == chart.png()


def test_threads_render_the_bytes_of_a_lone_render():
    charts = [sample_chart(seed) for seed in range(8)]
    alone = [c.png() for c in charts]
    results = [None] * 8

    def work(i):
        results[i] = [charts[i].png() for _ in range(5)]

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(r == [alone[i]] * 5 for i, r in enumerate(results))


def test_jupyter_display_follows_the_switch(monkeypatch):
    chart = sample_chart()
    assert chart._repr_png_() == chart.png() and chart._repr_svg_() is None
    monkeypatch.setattr(tickmark, "inline", "svg")
    assert chart._repr_png_() is None and chart._repr_svg_() == chart.svg()
    monkeypatch.setattr(tickmark, "inline", "both")
    assert chart._repr_png_() is not None and chart._repr_svg_() is not None
    monkeypatch.setattr(tickmark, "inline", None)
    assert chart._repr_png_() is None and chart._repr_svg_() is None


def test_example_notebook_runs(source_dir, tmp_path):
    import nbformat

    notebook = source_dir / "python" / "examples" / "quick_start.ipynb"
    subprocess.run(["jupyter", "nbconvert", "--to", "notebook", "--execute",
                    "--ExecutePreprocessor.timeout=120", "--output-dir", str(tmp_path),
                    str(notebook)], check=True, capture_output=True, env=dict(os.environ))
    executed = nbformat.read(tmp_path / notebook.name, as_version=4)
    pictures = [o["data"]["image/png"] for c in executed.cells if c.cell_type == "code"
                for o in c.get("outputs", []) if "image/png" in o.get("data", {})]
    assert len(pictures) >= 2
    errors = [o for c in executed.cells for o in c.get("outputs", []) if o.get("output_type") == "error"]
    assert not errors
    import base64
    assert decode_png(base64.b64decode(pictures[0])).size == (480, 240)
