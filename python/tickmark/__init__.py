"""tickmark: charts from numpy and pandas data to PNG and SVG.

    import numpy as np, tickmark
    chart = tickmark.Chart(
        preset="publication", title="Signal", width=480, height=240,
        x_axis=tickmark.XAxis(name="Sample"), y_axis=tickmark.YAxis(name="Volts"),
        series=[tickmark.line([0, 1, 2, 3, 4], [1, 3, 2, 5, 4])])
    chart.save("signal.png")          # or chart.png() -> bytes, chart.svg() -> str

Records mirror the C++ ones, with fields in Python spelling (``x_axis``, ``stroke_width``) and
enumeration values in any case (``"publication"``, ``"best_or_outside"``). numpy arrays and pandas
values are read in place while a chart renders; the GIL is released meanwhile. Charts pickle, so
they can be built in one process and rendered in another. In Jupyter a chart shows itself as PNG;
set ``tickmark.inline = "svg"``, ``"both"`` or ``None`` to change that.
"""

from __future__ import annotations

import os
from typing import Any, Mapping, Optional, Sequence, Union

import numpy as np

from . import _convert, _data
from ._convert import Record
from ._errors import Error, ErrorLocation
from ._tickmark import render as _render

__all__ = [
    "Annotation", "BarChart", "Box", "Candle", "Chart", "Error", "ErrorLocation", "GridLine",
    "Panel", "PieChart", "Record", "StackedChart", "Style", "Tick", "TickOptions", "Value",
    "XAxis", "YAxis", "annotations", "bollinger_bands", "candlesticks", "continuous_range",
    "ema", "float_formatter", "histogram", "inline", "legend", "line", "linear_regression",
    "log_range", "macd", "macd_line", "macd_signal", "market_hours_range",
    "polynomial_regression", "render", "schema", "series", "sma", "time_formatter",
]

#: What charts show in Jupyter: "png", "svg" (self-contained), "both", or None for their repr.
inline: Optional[str] = "png"

_FORMATS = {"png": "png", "svg": "svg-self-contained"}


def _render_text(text: str, data: Mapping[str, Any], fmt: str, data_dir: Optional[str]) -> bytes:
    return _render(text, dict(data), fmt, data_dir or "", Error, ErrorLocation)


def _output(fmt: str, self_contained: bool) -> str:
    if fmt not in _FORMATS:
        raise ValueError(f"unknown format {fmt!r}; expected 'png' or 'svg'")
    return "svg" if fmt == "svg" and not self_contained else _FORMATS[fmt]


class _Chart(Record):
    """What every chart can do: render, save, show itself in Jupyter, give its description."""

    def description(self) -> tuple:
        """(description, data): the JSON text of the chart and the arrays it names, as
        ``tickmark.render(json.loads(description), data=data)`` takes them."""
        try:
            return _convert.description(self)
        except _convert.ConversionError as e:
            raise Error(str(e), ErrorLocation(path=e.path)) from None

    def render(self, format: str = "png", *, self_contained: bool = True) -> bytes:
        """The chart as PNG or SVG bytes. Raises tickmark.Error."""
        text, data = self.description()
        return _render_text(text, data, _output(format, self_contained), None)

    def png(self) -> bytes:
        """The chart as PNG bytes. Raises tickmark.Error."""
        return self.render("png")

    def svg(self, self_contained: bool = True) -> str:
        """The chart as an SVG document: text drawn as glyph outlines (the PNG's picture in any
        viewer), or as ``<text>`` elements when self_contained is False."""
        return self.render("svg", self_contained=self_contained).decode("utf-8")

    def save(self, path: Union[str, os.PathLike], *, self_contained: bool = True) -> None:
        """Writes the chart to path, as PNG or SVG by its extension (.png, .svg)."""
        ext = os.path.splitext(os.fspath(path))[1].lower()
        if ext not in (".png", ".svg"):
            raise ValueError(f"cannot tell the format of {os.fspath(path)!r}: expected .png or .svg")
        data = self.render(ext[1:], self_contained=self_contained)
        with open(path, "wb") as f:
            f.write(data)

    def _repr_png_(self) -> Optional[bytes]:
        return self.png() if inline in ("png", "both") else None

    def _repr_svg_(self) -> Optional[str]:
        return self.svg() if inline in ("svg", "both") else None


# Charts ---------------------------------------------------------------------------------------


class Chart(_Chart):
    """A line or time-series chart: ``series`` drawn over ``x_axis``, ``y_axis`` and
    ``y_axis_secondary``, with ``elements`` (legends) on top."""

    kind = "Chart"


class _ValuesChart(_Chart):
    """A chart of labelled values, given in its values field as a list of Value records,
    (label, value) pairs, a mapping of labels to values, or a pandas Series (its index gives the
    labels)."""

    values_field = ""

    def __init__(self, **fields: Any) -> None:
        if self.values_field in fields:
            fields[self.values_field] = _values(fields[self.values_field])
        super().__init__(**fields)


class BarChart(_ValuesChart):
    """A bar chart of its ``bars``."""

    kind = "BarChart"
    values_field = "bars"


class PieChart(_ValuesChart):
    """A pie chart of its ``values``."""

    kind = "PieChart"
    values_field = "values"


class StackedChart(_Chart):
    """Line charts stacked over one x axis: ``panels`` is a list of Panel records."""

    kind = "StackedChart"


class Panel(Record):
    """One panel of a stacked chart: a Chart and its weight (its share of the height)."""

    schema_name = "Panel"

    def __init__(self, chart: Optional[Chart] = None, weight: Optional[float] = None, **fields: Any):
        super().__init__(chart=chart, weight=weight, **fields)


def _values(values: Any) -> list:
    """Labelled values as Value records."""
    if _data.pd is not None and isinstance(values, _data.pd.Series):
        values = list(zip(values.index, values.to_numpy()))
    elif isinstance(values, Mapping):
        values = list(values.items())
    out = []
    for v in values:
        if isinstance(v, (Record, dict)):
            out.append(v)
        else:
            label, value = v
            out.append(Value(label=str(label), value=float(value)))
    return out


# Records without a kind -----------------------------------------------------------------------


def _plain(name: str, doc: str) -> type:
    return type(name, (Record,), {"__doc__": doc, "schema_name": name, "__module__": __name__})


Style = _plain("Style", "How something is drawn: show, stroke_width, stroke_color, fill_color, "
               "dot_width, font_size, padding (a Box), ...")
XAxis = _plain("XAxis", "The x axis: name, style, range, ticks, tick_options, grid lines, ...")
YAxis = _plain("YAxis", "A y axis: name, style, range, ticks, tick_options, grid lines, ...")
TickOptions = _plain("TickOptions", "Round and calendar ticks, the label zone, thousands style.")
Tick = _plain("Tick", "An explicit tick: value and label.")
GridLine = _plain("GridLine", "An explicit grid line: value, style, is_minor.")
Box = _plain("Box", "Top, left, right and bottom, in pixels.")
Value = _plain("Value", "A labelled value of a bar or pie chart: label, value, style.")
Annotation = _plain("Value2", "An annotation at a data point: x_value, y_value, label, style.")
Annotation.__name__ = Annotation.__qualname__ = "Annotation"
Candle = _plain("CandleValue", "One candle: timestamp, open, high, low, close.")
Candle.__name__ = Candle.__qualname__ = "Candle"


class _Kinded(Record):
    def __init__(self, kind: str, **fields: Any) -> None:
        super().__init__(**fields)
        self.kind = kind


def series(kind: str, **fields: Any) -> Record:
    """A series of any kind the renderer knows, by its class name ("SMASeries") and fields."""
    return _Kinded(kind, **fields)


def _named(values: Any, name: Optional[str]) -> Optional[str]:
    if name is not None:
        return name
    if _data.pd is not None and isinstance(values, _data.pd.Series) and values.name is not None:
        return str(values.name)
    return None


def _is_time(values: Any) -> bool:
    if _data.is_array(values):
        return values.dtype.kind == "M" or isinstance(values.dtype, getattr(_data.pd, "DatetimeTZDtype", ()))
    return _data.prepare(values).is_time


# Series ---------------------------------------------------------------------------------------


def line(x: Any, y: Any = None, *, name: Optional[str] = None, **fields: Any) -> Record:
    """A line of y against x: a ContinuousSeries, or a TimeSeries when x holds times
    (datetime64, a pandas DatetimeIndex with or without a zone). ``line(s)`` with one pandas
    Series draws it against its index; a Series' name is the series name unless one is given."""
    if y is None:
        if _data.pd is None or not isinstance(x, _data.pd.Series):
            raise TypeError("line(y) needs a pandas Series (its index is x); else give x and y")
        x, y = x.index, x
    kind = "TimeSeries" if _is_time(x) else "ContinuousSeries"
    return series(kind, name=_named(y, name), x_values=x, y_values=y, **fields)


def sma(inner: Record, period: Optional[int] = None, **fields: Any) -> Record:
    """Simple moving average of an inner series over period points."""
    return series("SMASeries", inner_series=inner, period=period, **fields)


def ema(inner: Record, period: Optional[int] = None, **fields: Any) -> Record:
    """Exponential moving average of an inner series."""
    return series("EMASeries", inner_series=inner, period=period, **fields)


def bollinger_bands(inner: Record, period: Optional[int] = None, k: Optional[float] = None,
                    **fields: Any) -> Record:
    """Bollinger bands: k standard deviations around the moving average of period points."""
    return series("BollingerBandsSeries", inner_series=inner, period=period, k=k, **fields)


def macd_line(inner: Record, **fields: Any) -> Record:
    """The MACD line of an inner series (primary_period, secondary_period)."""
    return series("MACDLineSeries", inner_series=inner, **fields)


def macd_signal(inner: Record, **fields: Any) -> Record:
    """The MACD signal line (primary_period, secondary_period, signal_period)."""
    return series("MACDSignalSeries", inner_series=inner, **fields)


def macd(inner: Record, **fields: Any) -> Record:
    """The MACD values (line minus signal): the inner series of a histogram, not drawn alone."""
    return series("MACDSeries", inner_series=inner, **fields)


def linear_regression(inner: Record, **fields: Any) -> Record:
    """The least-squares line through an inner series (limit, offset)."""
    return series("LinearRegressionSeries", inner_series=inner, **fields)


def polynomial_regression(inner: Record, degree: Optional[int] = None, **fields: Any) -> Record:
    """The least-squares polynomial of degree through an inner series (limit, offset)."""
    return series("PolynomialRegressionSeries", inner_series=inner, degree=degree, **fields)


def histogram(inner: Record, **fields: Any) -> Record:
    """Bars from zero to each value of an inner series."""
    return series("HistogramSeries", inner_series=inner, **fields)


def candlesticks(frame: Any = None, *, time: Any = None, open: Any = None, high: Any = None,
                 low: Any = None, close: Any = None, **fields: Any) -> Record:
    """Candles from a pandas DataFrame with open, high, low and close columns (any case) and a
    DatetimeIndex, or from the five arrays."""
    if frame is not None:
        columns = {str(c).lower(): c for c in frame.columns}
        time = frame.index if time is None else time
        open, high, low, close = (frame[columns[c]] for c in ("open", "high", "low", "close"))
    stamps = _data.prepare(time)
    if not stamps.is_time:
        raise Error("candles need times", ErrorLocation(path="CandleValues"))
    ticks, unit = stamps.array
    candles = [
        Candle(timestamp=np.datetime64(int(t) * unit, "ns"), open=o, high=h, low=lo, close=c)
        for t, o, h, lo, c in zip(ticks, *(np.asarray(v, dtype=np.float64) for v in (open, high, low, close)))
    ]
    return series("CandlestickSeries", candle_values=candles, **fields)


def annotations(x: Any, y: Any, labels: Sequence[str], **fields: Any) -> Record:
    """Callouts with labels at the points (x, y); times in x as nanoseconds, as time series."""
    xs = _data.prepare(x)
    xv = xs.array[0] * xs.array[1] if xs.is_time else np.asarray(xs.array, dtype=np.float64)
    notes = [Annotation(x_value=float(a), y_value=float(b), label=str(t))
             for a, b, t in zip(xv, np.asarray(y, dtype=np.float64), labels)]
    return series("AnnotationSeries", annotations=notes, **fields)


# Ranges, formatters, elements -----------------------------------------------------------------


def continuous_range(**fields: Any) -> Record:
    """A linear range (min, max, descending); bounds left out come from the data."""
    return _Kinded("ContinuousRange", **fields)


def log_range(**fields: Any) -> Record:
    """A log10 range; every value on it must be positive."""
    return _Kinded("LogRange", **fields)


def market_hours_range(**fields: Any) -> Record:
    """A time range that skips closed hours (market_open, market_close, holiday_provider such as
    "NYSECalendar::IsHoliday", early_close_provider "NYSECalendar::EarlyClose")."""
    return _Kinded("MarketHoursRange", **fields)


def float_formatter(format: Optional[str] = None, divisor: Optional[float] = None) -> Record:
    """Number labels by a printf pattern ("%.0fM"), the value divided by divisor first."""
    return _Kinded("FloatValueFormatter", format=format, divisor=divisor)


def time_formatter(format: Optional[str] = None) -> Record:
    """Time labels by an strftime-style layout ("%b %d")."""
    return _Kinded("TimeValueFormatter", format=format)


def legend(placement: Optional[str] = None, style: Optional[Record] = None) -> Record:
    """A legend of the chart's named series, placed "top_left", "top_right", "bottom_left",
    "bottom_right", "outside_right", "below", "best" or "best_or_outside"."""
    return _Kinded("Legend", placement=placement, style=style)


# Descriptions ---------------------------------------------------------------------------------


def render(description: Mapping[str, Any], data: Any = None, *, format: str = "png",
           self_contained: bool = True, data_dir: Optional[Union[str, os.PathLike]] = None) -> Union[bytes, str]:
    """Renders a description in the format of ``tickmark-render`` (a dict of its JSON), whose
    ``{"Data": "name"}`` values name the arrays of data: a mapping of names to numpy arrays or
    pandas values, or a DataFrame (its columns, and its index as "index"). CSV files are read
    relative to data_dir (default: the working directory). PNG as bytes, SVG as str."""
    import json

    arrays = {}
    if data is not None:
        if _data.pd is not None and isinstance(data, _data.pd.DataFrame):
            items = [("index", data.index)] + [(str(c), data[c]) for c in data.columns]
        else:
            items = list(data.items())
        arrays = {str(k): _data.prepare(v).array for k, v in items}
    try:
        text = json.dumps(description, allow_nan=False)
    except (TypeError, ValueError) as e:
        raise Error(f"the description is not JSON: {e}", ErrorLocation(path="the description")) from None
    out = _render_text(text, arrays, _output(format, self_contained),
                       os.fspath(data_dir) if data_dir is not None else None)
    return out.decode("utf-8") if format == "svg" else out


def schema() -> dict:
    """The JSON Schema of descriptions."""
    return _convert.schema().root
