"""The package's error and the place it names."""

from __future__ import annotations

from typing import NamedTuple, Optional


class ErrorLocation(NamedTuple):
    """Where a render's fault lies.

    ``path`` is the place in the description ("Series[0].YValues", a CSV "file:line:column"); for
    errors of the chart itself it is None and the series fields name the series at fault, its
    position in the chart's series, the index of its first NaN or infinite value on the failing
    axis (None when there is none) and the series' own complaint ("" when it has none); for a bar
    or pie chart series_name is the label of the value at fault and value_index its position; for
    a stacked chart panel_index is the panel (from 0).
    """

    path: Optional[str] = None
    series_name: Optional[str] = None
    series_index: Optional[int] = None
    value_index: Optional[int] = None
    series_error: Optional[str] = None
    panel_index: Optional[int] = None


class Error(ValueError):
    """A chart that cannot be rendered; ``str(e)`` is the library's message word for word.

    ``where`` is an ErrorLocation when the fault has a place, else None.
    """

    def __init__(self, message: str, where: Optional[ErrorLocation] = None) -> None:
        super().__init__(message)
        self.where = where

    def __reduce__(self):
        return (type(self), (str(self), self.where))
