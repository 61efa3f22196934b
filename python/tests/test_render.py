"""Charts built in Python render the bytes the command line's reader gives for the same chart."""

import json
import math

import numpy as np
import pandas as pd
import pytest

import tickmark
from conftest import decode_png, parse_svg

QUICK_START = {
    "Preset": "Publication", "Title": "Signal", "Width": 480, "Height": 240,
    "XAxis": {"Name": "Sample"}, "YAxis": {"Name": "Volts"},
    "Series": [{"Kind": "ContinuousSeries", "XValues": [0, 1, 2, 3, 4], "YValues": [1, 3, 2, 5, 4]}],
}


def quick_start():
    return tickmark.Chart(
        preset="publication", title="Signal", width=480, height=240,
        x_axis=tickmark.XAxis(name="Sample"), y_axis=tickmark.YAxis(name="Volts"),
        series=[tickmark.line(np.array([0, 1, 2, 3, 4.0]), np.array([1, 3, 2, 5, 4.0]))])


def test_quick_start_matches_the_command_line(tmp_path, tickmark_render):
    path = tmp_path / "signal.json"
    path.write_text(json.dumps(QUICK_START))
    chart = quick_start()
    assert chart.png() == tickmark_render(path)
    assert chart.svg() == tickmark_render(path, "--format", "svg", "--self-contained").decode()
    assert chart.svg(self_contained=False) == tickmark_render(path, "--format", "svg").decode()
    image = decode_png(chart.png())
    assert image.size == (480, 240)
    assert parse_svg(chart.svg()).get("viewBox") == "0 0 480 240"


def inline(text, data):
    """The description with every data reference replaced by the values written out, so that the
    reader copies them into the library's own series instead of reading the arrays in place."""

    def values(array):
        if isinstance(array, tuple):
            ticks, unit = array
            return [str(np.datetime_as_string(np.datetime64(int(t) * unit, "ns"))) + "Z" for t in ticks]
        return [float(v) for v in np.asarray(array, dtype=np.float64)]

    def walk(node):
        if isinstance(node, dict):
            if set(node) == {"Data"}:
                return values(data[node["Data"]])
            return {k: walk(v) for k, v in node.items()}
        if isinstance(node, list):
            return [walk(v) for v in node]
        return node

    return walk(json.loads(text))


rng = np.random.default_rng(7)
ys = np.cumsum(rng.normal(size=400)) + 50
xs = np.arange(400, dtype=np.float64)
days = pd.date_range("2024-01-02", periods=400, freq="D")
shown = {"x_axis": tickmark.XAxis(style=tickmark.Style(show=True)),
         "y_axis": tickmark.YAxis(style=tickmark.Style(show=True))}


def with_inner(make):
    price = tickmark.line(xs, ys, name="price")
    return tickmark.Chart(series=[price, make(price)], **shown)


CASES = {
    "float64": lambda: tickmark.Chart(series=[tickmark.line(xs, ys)], **shown),
    "float32 and int64": lambda: tickmark.Chart(
        series=[tickmark.line(xs.astype(np.int64), ys.astype(np.float32))], **shown),
    "strided and reversed views": lambda: tickmark.Chart(
        series=[tickmark.line(xs[::2], ys[::2]), tickmark.line(xs[::-1], ys)], **shown),
    "ragged lengths use the shorter": lambda: tickmark.Chart(
        series=[tickmark.line(xs, ys[:300])], **shown),
    "datetime64 in seconds": lambda: tickmark.Chart(
        series=[tickmark.line(days.to_numpy().astype("datetime64[s]"), ys)], **shown),
    "pandas series with a zone": lambda: tickmark.Chart(
        series=[tickmark.line(pd.Series(ys, index=days.tz_localize("America/New_York")))],
        preset="publication", **shown),
    "sma, ema and bollinger bands": lambda: tickmark.Chart(
        series=[price := tickmark.line(xs, ys), tickmark.sma(price, 20), tickmark.ema(price, 10),
                tickmark.bollinger_bands(price, 20, 2.0)], **shown),
    "regressions": lambda: with_inner(lambda p: tickmark.polynomial_regression(p, degree=3)),
    "histogram of macd": lambda: with_inner(lambda p: tickmark.histogram(tickmark.macd(p))),
    "macd lines": lambda: with_inner(lambda p: tickmark.macd_signal(p, signal_period=9)),
    "stacked panels": lambda: tickmark.StackedChart(panels=[
        tickmark.Panel(tickmark.Chart(series=[tickmark.line(days, ys)], **shown), weight=3),
        tickmark.Panel(tickmark.Chart(series=[tickmark.histogram(tickmark.line(days, ys - 50))],
                                      **shown))]),
}


@pytest.mark.parametrize("case", CASES, ids=list(CASES))
def test_arrays_read_in_place_render_as_copies(case):
    chart = CASES[case]()
    text, data = chart.description()
    assert data, "the chart names its arrays"
    copied = inline(text, data)
    assert chart.png() == tickmark.render(copied)
    assert chart.svg() == tickmark.render(copied, format="svg")


def test_times_are_instants_labelled_in_their_zone():
    zoned = days.tz_localize("America/New_York") + pd.Timedelta(hours=23)  # a day later in UTC
    as_utc = zoned.tz_convert("UTC").tz_localize(None)
    chart = tickmark.Chart(series=[tickmark.line(zoned, ys)], **shown)
    same = tickmark.Chart(series=[tickmark.line(as_utc.to_numpy(), ys)], x_axis=tickmark.XAxis(
        style=tickmark.Style(show=True),
        tick_options=tickmark.TickOptions(label_zone="America/New_York")), y_axis=shown["y_axis"])
    assert chart.png() == same.png()
    naive_s = tickmark.Chart(series=[tickmark.line(as_utc.to_numpy().astype("datetime64[s]"), ys)],
                             **shown)
    naive_ns = tickmark.Chart(series=[tickmark.line(list(as_utc), ys)], **shown)
    assert naive_s.png() == naive_ns.png()
    assert naive_s.png() != chart.png()  # New York labels differ from UTC ones


def test_pandas_names_and_values():
    s = pd.Series(ys, index=days, name="ACME")
    chart = tickmark.Chart(series=[tickmark.line(s)], elements=[tickmark.legend()], **shown)
    explicit = tickmark.Chart(series=[tickmark.line(days, ys, name="ACME")],
                              elements=[tickmark.legend()], **shown)
    assert chart.png() == explicit.png()
    sales = pd.Series([42.5, 17.25, 36.0], index=["North", "South", "West"])
    bars = tickmark.BarChart(bars=sales, y_axis=tickmark.YAxis(style=tickmark.Style(show=True)))
    assert bars.png() == tickmark.render({
        "Kind": "BarChart", "YAxis": {"Style": {"Show": True}},
        "Bars": [{"Label": "North", "Value": 42.5}, {"Label": "South", "Value": 17.25},
                 {"Label": "West", "Value": 36}]})
    assert tickmark.PieChart(values=dict(sales)).png() == tickmark.PieChart(
        values=list(sales.items())).png()


def test_candles_and_annotations_from_frames():
    frame = pd.DataFrame({"Open": ys, "High": ys + 1, "Low": ys - 1, "Close": ys[::-1]},
                         index=pd.date_range("2024-01-02 12:00", periods=400, freq="D"))
    chart = tickmark.Chart(series=[tickmark.candlesticks(frame[:60]),
                                   tickmark.annotations(frame.index[:2], ys[:2], ["a", "b"])],
                           **shown)
    text, data = chart.description()
    described = json.loads(text)
    candle = described["Series"][0]["CandleValues"][0]
    assert candle == {"Timestamp": "2024-01-02T12:00:00.000000000Z", "Open": ys[0],
                      "High": ys[0] + 1, "Low": ys[0] - 1, "Close": ys[-1]}
    assert described["Series"][1]["Annotations"][1]["XValue"] == frame.index[1].value
    decode_png(chart.png())


def test_examples_render_as_the_command_does(source_dir, tickmark_render):
    examples = sorted((source_dir / "examples" / "json").glob("*.json"))
    assert examples
    for path in examples:
        described = json.loads(path.read_text())
        assert tickmark.render(described, data_dir=path.parent) == tickmark_render(path), path.name


def test_render_reads_named_data():
    frame = pd.DataFrame({"t": xs, "y": ys})
    described = {"Series": [{"Kind": "ContinuousSeries", "XValues": {"Data": "t"},
                             "YValues": {"Data": "y"}}]}
    expected = tickmark.Chart(series=[tickmark.line(xs, ys)]).png()
    assert tickmark.render(described, data=frame) == expected
    assert tickmark.render(described, data={"t": xs, "y": list(ys)}) == expected


def test_save_chooses_the_format_by_extension(tmp_path):
    chart = quick_start()
    chart.save(tmp_path / "a.png")
    chart.save(tmp_path / "a.SVG")
    assert (tmp_path / "a.png").read_bytes() == chart.png()
    assert (tmp_path / "a.SVG").read_text() == chart.svg()
    with pytest.raises(ValueError, match="expected .png or .svg"):
        chart.save(tmp_path / "a.pdf")


def test_records_are_values():
    assert quick_start() == quick_start()
    assert quick_start() != quick_start().replace(title="Other")
    assert "title='Signal'" in repr(quick_start())
    assert tickmark.schema()["$defs"]["Style"]["properties"]["StrokeWidth"] == {"type": "number"}
