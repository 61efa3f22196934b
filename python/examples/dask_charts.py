"""One chart per ticker of a price frame, rendered on a Dask cluster.

    python3 dask_charts.py                       # a LocalCluster of 4 single-thread processes
    python3 dask_charts.py tcp://scheduler:8786  # the same code on a running cluster

The frame is split into batches of whole tickers; each batch goes to a worker, which groups it by
ticker and renders each group's chart (numpy arrays read in place, no shared state), and the PNG
bytes come back. Workers need tickmark installed and this module importable
(``client.upload_file("dask_charts.py")`` sends it).
"""

import sys
import time

import numpy as np
import pandas as pd

import tickmark


def chart_of(ticker, prices):
    """The chart of one ticker's rows (columns date and close)."""
    close = tickmark.line(prices["date"].to_numpy(), prices["close"].to_numpy(), name=ticker)
    return tickmark.Chart(preset="publication", title=ticker, width=480, height=240,
                          series=[close, tickmark.sma(close, 20)])


def render_group(frame):
    """(ticker, PNG bytes) for every ticker of a batch."""
    return [(ticker, chart_of(ticker, rows).png()) for ticker, rows in frame.groupby("ticker", sort=False)]


def batches(frame, count):
    """The frame split into count batches of whole tickers."""
    tickers = frame["ticker"].unique()
    return [frame[frame["ticker"].isin(part)] for part in np.array_split(tickers, count) if len(part)]


def render_all(client, frame, count=None):
    """{ticker: PNG bytes} of every ticker, rendered by the client's workers."""
    count = count or 10 * max(1, len(client.scheduler_info()["workers"]))
    futures = client.map(render_group, client.scatter(batches(frame, count)))
    return {ticker: png for part in client.gather(futures) for ticker, png in part}


def sample_frame(tickers=2000, days=250, seed=0):
    """A long frame of daily closes: columns ticker, date, close."""
    rng = np.random.default_rng(seed)
    dates = pd.bdate_range("2024-01-02", periods=days)
    close = 100 + rng.normal(size=(tickers, days)).cumsum(axis=1)
    return pd.DataFrame({"ticker": np.repeat([f"T{i:04d}" for i in range(tickers)], days),
                         "date": np.tile(dates.to_numpy(), tickers), "close": close.ravel()})


def main(address=None):
    from dask.distributed import Client, LocalCluster

    frame = sample_frame()
    cluster = None if address else LocalCluster(n_workers=4, threads_per_worker=1, processes=True)
    with Client(address or cluster) as client:
        client.upload_file(__file__)
        start = time.perf_counter()
        charts = render_all(client, frame)
        print(f"{len(charts)} charts in {time.perf_counter() - start:.2f} s")
    if cluster is not None:
        cluster.close()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else None)
