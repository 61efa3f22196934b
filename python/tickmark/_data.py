"""numpy and pandas values as the arrays the renderer reads in place."""

from __future__ import annotations

import datetime as _dt
from typing import Any, NamedTuple, Optional

import numpy as np

try:  # pandas is optional: without it, numpy arrays and lists still work
    import pandas as pd
except ImportError:  # pragma: no cover - Debian's package list installs pandas
    pd = None

# Nanoseconds per count of the datetime64 units that are a fixed length of time.
_UNIT_NANOS = {
    "W": 7 * 86_400_000_000_000,
    "D": 86_400_000_000_000,
    "h": 3_600_000_000_000,
    "m": 60_000_000_000,
    "s": 1_000_000_000,
    "ms": 1_000_000,
    "us": 1_000,
    "ns": 1,
}


class Prepared(NamedTuple):
    """An array ready for the renderer, and what the value it came from says about itself."""

    array: Any  # a 1-dimensional float64/float32 array, a (int64 array, unit) tuple, or as given
    is_time: bool
    zone: Optional[str]  # for times: the zone of a pandas value with one, "UTC" for naive ones
    name: Optional[str]  # a pandas Series' name


def is_array(value: Any) -> bool:
    """Whether value is data the renderer reads as an array (not a plain list of a few values)."""
    if isinstance(value, np.ndarray):
        return True
    return pd is not None and isinstance(value, (pd.Series, pd.Index))


def _times(values: np.ndarray) -> tuple:
    unit, count = np.datetime_data(values.dtype)
    if unit not in _UNIT_NANOS:  # months and years vary in length; finer than ns do not fit
        values, unit, count = values.astype("datetime64[ns]"), "ns", 1
    if values.dtype.byteorder not in "=|":
        values = values.astype(values.dtype.newbyteorder("="))
    return (values.view(np.int64), _UNIT_NANOS[unit] * count)


def _numbers(values: np.ndarray) -> Any:
    kind, size = values.dtype.kind, values.dtype.itemsize
    if kind == "f" and size in (4, 8) and values.dtype.isnative:
        return values  # read in place
    if kind in "fiub":
        return values.astype(np.float64)  # integers, booleans and unusual floats become float64
    return values  # refused by the reader, which names the dtype


def prepare(value: Any) -> Prepared:
    """The renderer's form of a numpy array, pandas Series or Index, or a list of numbers or times."""
    name = None
    zone = None
    if pd is not None and isinstance(value, (pd.Series, pd.Index)):
        if isinstance(value, pd.Series) and value.name is not None:
            name = str(value.name)
        if isinstance(value.dtype, pd.DatetimeTZDtype):
            zone = str(value.dtype.tz)
            stamps = value.array if isinstance(value, pd.Series) else value
            return Prepared((np.asarray(stamps.asi8), 1), True, zone, name)
        value = value.to_numpy()
    values = np.asarray(value)
    if values.dtype == object and values.size and isinstance(values.flat[0], (_dt.date, np.datetime64)):
        # datetime and Timestamp objects (with or without zones) as the times they are
        if pd is not None:
            return prepare(pd.DatetimeIndex(values))
        values = values.astype("datetime64[ns]")
    if values.dtype.kind == "M":
        return Prepared(_times(values), True, "UTC", name)
    return Prepared(_numbers(values), False, None, name)
