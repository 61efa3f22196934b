"""The Dask recipe renders one chart per ticker on worker processes, byte for byte as a local
render. With TICKMARK_DASK_BENCH set (scripts/bench-peers sets it) and four free cores, it also
measures four single-thread workers against one and expects at least 3.2 times the throughput: a
timing, so it is not part of the test run."""

import os
import sys
import time

import pytest

distributed = pytest.importorskip("distributed")

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "examples")
sys.path.insert(0, EXAMPLES)
import dask_charts  # noqa: E402


def idle_cores(seconds=0.5):
    """Cores idle over the last moment, from /proc/stat."""

    def sample():
        with open("/proc/stat") as f:
            fields = [int(v) for v in f.readline().split()[1:]]
        return sum(fields), fields[3] + fields[4]  # all time; idle and waiting

    total, idle = sample()
    time.sleep(seconds)
    total2, idle2 = sample()
    return os.cpu_count() * (idle2 - idle) / max(1, total2 - total)


def free_cores():
    """Cores this process may use that nothing else is using, by the load average and by a
    moment's idle time, whichever is fewer."""
    usable = len(os.sched_getaffinity(0))
    return min(usable - os.getloadavg()[0], usable, idle_cores())


def timed_render(workers, frame):
    with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        client.upload_file(dask_charts.__file__)
        client.run(lambda: dask_charts.chart_of("warm", dask_charts.sample_frame(1, 30)).png())
        start = time.perf_counter()
        charts = dask_charts.render_all(client, frame, count=40)
        return charts, time.perf_counter() - start


def test_charts_per_ticker_on_a_local_cluster():
    frame = dask_charts.sample_frame(tickers=2000, days=250)
    charts, _ = timed_render(4, frame)
    assert len(charts) == 2000
    assert charts == dict(dask_charts.render_group(frame))


@pytest.mark.skipif(not os.environ.get("TICKMARK_DASK_BENCH"),
                    reason="a throughput measurement, run by scripts/bench-peers")
def test_throughput_of_four_workers_is_four_times_one():
    if free_cores() < 4:
        pytest.skip(f"needs 4 free cores to compare throughputs; this machine has "
                    f"{free_cores():.1f} (the charts are still checked byte for byte above)")
    frame = dask_charts.sample_frame(tickers=2000, days=250)
    # The best of two interleaved runs each: other work on the machine only ever slows a run.
    times = {4: [], 1: []}
    for workers in (4, 1, 4, 1):
        times[workers].append(timed_render(workers, frame)[1])
    four, one = min(times[4]), min(times[1])
    print(f"4 workers: {one / four:.2f}x the throughput of 1 ({one:.2f} s / {four:.2f} s)")
    assert one / four >= 3.2
