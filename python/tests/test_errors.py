"""Bad data gets the library's own messages, as tickmark.Error carrying where the fault is."""

import pickle

import numpy as np
import pytest

import tickmark

nan = float("nan")
x = np.arange(5, dtype=np.float64)

CASES = [
    # (y values, message, where)
    (np.array([1, 2, nan, 4, 5.0]), "nan y-range delta",
     tickmark.ErrorLocation(series_name="s", series_index=0, value_index=2, series_error="")),
    (np.array([1, 2, np.inf, 4, 5.0]), "infinite y-range delta",
     tickmark.ErrorLocation(series_name="s", series_index=0, value_index=2, series_error="")),
    (np.zeros(0), "infinite x-range delta",
     tickmark.ErrorLocation(series_name="s", series_index=0, value_index=None,
                            series_error="continuous series must have yvalues set")),
    (np.array(["a", "b"]), "Series[0].YValues: expected numbers or times, got data of type <U1",
     tickmark.ErrorLocation(path="Series[0].YValues")),
    (np.ones((2, 2)), "Series[0].YValues: expected numbers or times, got data of type a "
     "2-dimensional array", tickmark.ErrorLocation(path="Series[0].YValues")),
    (np.array([1 + 2j]), "Series[0].YValues: expected numbers or times, got data of type "
     "complex128", tickmark.ErrorLocation(path="Series[0].YValues")),
]


@pytest.mark.parametrize("y, message, where", CASES, ids=[c[1] for c in CASES])
def test_bad_values_raise_the_library_error(y, message, where):
    chart = tickmark.Chart(series=[tickmark.line(x, y, name="s")])
    with pytest.raises(tickmark.Error) as caught:
        chart.png()
    assert str(caught.value) == message
    assert caught.value.where == where
    assert isinstance(caught.value, ValueError)


def test_description_faults_name_their_place():
    cases = [
        (tickmark.Chart(width=-5, series=[tickmark.line(x, x)]),
         "chart width and height must be positive", None),
        (tickmark.Chart(series=[tickmark.line(x, x, style=tickmark.Style(stroke_widht=2))]),
         'Series[0].Style: unknown field "stroke_widht"; the fields here are Show, Padding, '
         "StrokeWidth,", "Series[0].Style"),
        (tickmark.Chart(series=[tickmark.line(x, x, y_axis="third")]),
         'Series[0].YAxis: expected one of "Primary", "Secondary", got a string', "Series[0].YAxis"),
        (tickmark.Chart(title=nan, series=[tickmark.line(x, x)]),
         "Title: nan is not a finite number", "Title"),
        (tickmark.Chart(series=[tickmark.line(x, x, x_value_formatter=str)]),
         "Series[0].XValueFormatter: functions have no form in a chart description",
         "Series[0].XValueFormatter"),
    ]
    for chart, message, path in cases:
        with pytest.raises(tickmark.Error) as caught:
            chart.png()
        assert str(caught.value).startswith(message), str(caught.value)
        assert (caught.value.where.path if caught.value.where else None) == path
    panel = tickmark.StackedChart(panels=[
        tickmark.Panel(tickmark.Chart(series=[tickmark.line(x, x)])),
        tickmark.Panel(tickmark.Chart(series=[tickmark.line(x, [1, 2, nan, 4, 5], name="p")]))])
    with pytest.raises(tickmark.Error) as caught:
        panel.png()
    assert caught.value.where == tickmark.ErrorLocation(
        series_name="p", series_index=0, value_index=2, series_error="", panel_index=1)
    with pytest.raises(tickmark.Error, match='no data array is named "y"'):
        tickmark.render({"Series": [{"Kind": "ContinuousSeries", "XValues": [1, 2],
                                     "YValues": {"Data": "y"}}]})
    with pytest.raises(tickmark.Error, match="not a time"):
        tickmark.render({"Series": [{"Kind": "TimeSeries", "XValues": {"Data": "t"},
                                     "YValues": [1, 2]}]},
                        data={"t": np.array(["2024-01-01", "NaT"], dtype="datetime64[s]")})


def test_errors_pickle_with_their_place():
    chart = tickmark.Chart(series=[tickmark.line(x, [1, 2, nan, 4, 5], name="s")])
    with pytest.raises(tickmark.Error) as caught:
        chart.png()
    again = pickle.loads(pickle.dumps(caught.value))
    assert (str(again), again.where) == (str(caught.value), caught.value.where)


def test_unknown_kinds_list_the_kinds_of_their_place():
    with pytest.raises(tickmark.Error) as caught:
        tickmark.Chart(series=[tickmark.series("PieSeries", x_values=x)]).png()
    assert str(caught.value).startswith(
        'Series[0].Kind: unknown kind "PieSeries"; expected one of "ContinuousSeries", "TimeSeries"')
    assert caught.value.where.path == "Series[0].Kind"
