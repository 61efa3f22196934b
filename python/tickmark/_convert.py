"""Python records to the renderer's chart description, led by the description's JSON Schema.

Fields are written in Python spelling (``x_axis``, ``stroke_width``) and enumeration values in any
case (``"publication"``, ``"best_or_outside"``); the schema of the description format, which the
renderer writes from its own field tables, says what each becomes (``XAxis``, ``StrokeWidth``,
``"Publication"``, ``"BestOrOutside"``). Every record and kind the renderer reads is therefore
reachable from Python without a table of its own here. Arrays become ``{"Data": name}`` references
to data the renderer reads in place.
"""

from __future__ import annotations

import datetime as _dt
import functools
import json
import math
from typing import Any, Dict, List, Optional

import numpy as np

from . import _data
from ._tickmark import schema as _schema_text


class Record:
    """A record of a chart description: its kind (or None) and its fields in Python spelling.

    Fields left out, or given as None, keep the renderer's defaults.
    """

    kind: Optional[str] = None
    schema_name: Optional[str] = None  # the schema's name of a record without a kind

    def __init__(self, **fields: Any) -> None:
        self.fields: Dict[str, Any] = {k: v for k, v in fields.items() if v is not None}

    def __repr__(self) -> str:
        inner = ", ".join(f"{k}={v!r}" for k, v in self.fields.items())
        return f"{type(self).__name__}({inner})"

    def __eq__(self, other: object) -> bool:
        return (
            type(self) is type(other)
            and self.kind == other.kind  # type: ignore[attr-defined]
            and _same(self.fields, other.fields)  # type: ignore[attr-defined]
        )

    __hash__ = None  # type: ignore[assignment]

    def replace(self, **fields: Any) -> "Record":
        """A copy with the given fields changed (None removes a field)."""
        copy = object.__new__(type(self))
        copy.__dict__.update(self.__dict__)
        merged = dict(self.fields)
        merged.update(fields)
        copy.fields = {k: v for k, v in merged.items() if v is not None}
        return copy


def _same(a: Any, b: Any) -> bool:
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(_same(a[k], b[k]) for k in a)
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(_same(x, y) for x, y in zip(a, b))
    if _data.is_array(a) or _data.is_array(b):
        return bool(np.array_equal(np.asarray(a), np.asarray(b)))
    return bool(a == b)


def _norm(name: str) -> str:
    return name.replace("_", "").lower()


class Schema:
    """The description format's schema, with what conversion needs looked up once."""

    def __init__(self, document: Dict[str, Any]) -> None:
        self.defs: Dict[str, Any] = document.get("$defs", {})
        self.root = document

    def branches(self, schema: Dict[str, Any], name: Optional[str] = None):
        """The alternatives of schema, references followed: (definition name, schema) pairs."""
        while "$ref" in schema:
            name = schema["$ref"].rsplit("/", 1)[-1]
            schema = self.defs[name]
        if "oneOf" in schema:
            for branch in schema["oneOf"]:
                yield from self.branches(branch, name)
        else:
            yield name, schema


@functools.lru_cache(maxsize=1)
def schema() -> Schema:
    """The renderer's schema, read once."""
    return Schema(json.loads(_schema_text()))


class Context:
    """One conversion: the data arrays named so far and the series of the chart being written."""

    def __init__(self) -> None:
        self.data: Dict[str, Any] = {}
        self._names: Dict[int, str] = {}
        self._keep: List[Any] = []  # the values named, alive while their ids are keys
        self.series_positions: List[Dict[int, int]] = []
        self.zones: List[Optional[str]] = []  # per chart: the zone of its time series' x values
        self.publication = False  # inside a stacked chart with the publication preset

    def array(self, value: Any, path: str) -> Dict[str, str]:
        """A {"Data": name} reference to value, named once however often it is used."""
        name = self._names.get(id(value))
        if name is None:
            prepared = _data.prepare(value)
            name = str(len(self.data))
            self.data[name] = prepared.array
            self._names[id(value)] = name
            self._keep.append(value)
            if prepared.is_time and self.zones and self.zones[-1] is None:
                self.zones[-1] = prepared.zone
        return {"Data": name}


class ConversionError(ValueError):
    """A value that has no form in the description; carries the path where it was given."""

    def __init__(self, path: str, message: str) -> None:
        super().__init__(f"{path or 'the top level'}: {message}")
        self.path = path or "the top level"


def _child(path: str, key: str) -> str:
    return f"{path}.{key}" if path else key


def _object_branch(
    sch: Schema, schema: Dict[str, Any], kind: Optional[str], name: Optional[str]
) -> Optional[Dict[str, Any]]:
    candidates = [
        (n, b) for n, b in sch.branches(schema) if b.get("type") == "object" and "properties" in b
    ]
    if kind is not None:
        return next((b for _, b in candidates if kind in _kinds(b)), None)
    if name is not None:
        for n, b in candidates:
            if n == name:
                return b
    plain = [b for _, b in candidates if "Data" not in b["properties"] and "File" not in b["properties"]]
    return (plain or [b for _, b in candidates] or [None])[0]


def _kinds(branch: Dict[str, Any]) -> List[str]:
    kind = branch.get("properties", {}).get("Kind", {})
    return [kind["const"]] if "const" in kind else list(kind.get("enum", ()))


def _time_text(value: Any) -> str:
    if isinstance(value, _dt.datetime) and value.tzinfo is not None:
        value = value.astimezone(_dt.timezone.utc).replace(tzinfo=None)
    stamp = np.datetime64(value, "ns")
    return str(np.datetime_as_string(stamp, unit="ns")) + "Z"


def _is_scalar(value: Any) -> bool:
    return isinstance(value, (int, float, np.number, _dt.datetime, _dt.date, np.datetime64)) and not isinstance(
        value, bool
    )


def _enum(schema_branches, text: str) -> str:
    for _, b in schema_branches:
        for option in b.get("enum", ()):
            if isinstance(option, str) and _norm(option) == _norm(text):
                return option
    return text


def convert(value: Any, schema_node: Dict[str, Any], path: str, ctx: Context) -> Any:
    """value as the description's JSON at path, where the schema expects schema_node."""
    sch = schema()
    branches = list(sch.branches(schema_node))
    if isinstance(value, Record):
        return _record(value.kind, value.schema_name, value, value.fields, schema_node, path, ctx)
    if isinstance(value, dict):
        fields = dict(value)
        kind = fields.pop("kind", fields.pop("Kind", None))
        return _record(kind, None, value, fields, schema_node, path, ctx)
    takes_data = any("Data" in b.get("properties", {}) for _, b in branches)
    if _data.is_array(value):
        if takes_data:
            return ctx.array(value, path)
        return convert(list(np.asarray(value).tolist()), schema_node, path, ctx)
    if isinstance(value, (str, np.str_)):
        return _enum(branches, str(value))
    if isinstance(value, (bool, np.bool_)):
        return bool(value)
    if isinstance(value, (int, np.integer)):
        return int(value)
    if isinstance(value, (float, np.floating)):
        f = float(value)
        if not math.isfinite(f):
            raise ConversionError(path, f"{f} is not a finite number")
        return f
    if isinstance(value, (_dt.datetime, _dt.date, np.datetime64)):
        return _time_text(value)
    if isinstance(value, (list, tuple)):
        if value and takes_data and all(_is_scalar(v) for v in value):
            return ctx.array(np.asarray(value), path)  # lists of numbers or times as arrays
        item = next((b["items"] for _, b in branches if b.get("type") == "array" and "items" in b), {})
        return [convert(v, item, f"{path}[{i}]", ctx) for i, v in enumerate(value)]
    if callable(value):
        raise ConversionError(path, "functions have no form in a chart description")
    raise ConversionError(path, f"cannot use a value of type {type(value).__name__} here")


def _record(kind, name, original, fields, schema_node, path, ctx: Context) -> Any:
    sch = schema()
    # A series of the chart being written, given again where a series is read (an inner series),
    # is referred to by its position rather than written twice.
    if ctx.series_positions and id(original) in ctx.series_positions[-1]:
        if any(b.get("type") == "integer" for _, b in sch.branches(schema_node)):
            return ctx.series_positions[-1][id(original)]
    branch = _object_branch(sch, schema_node, kind, name)
    if branch is None:
        if kind is None:
            raise ConversionError(path, "expected a value here, not a record")
        kinds = [k for _, b in sch.branches(schema_node) for k in _kinds(b)]
        raise ConversionError(_child(path, "Kind"), f'unknown kind "{kind}"; expected one of '
                              + ", ".join(f'"{k}"' for k in kinds))
    properties = branch["properties"]
    keys = {_norm(k): k for k in properties}
    out: Dict[str, Any] = {}
    if kind is not None:
        out["Kind"] = kind
    charts = "Series" in properties
    stacked = "Panels" in properties
    publication = ctx.publication
    if stacked:
        preset = fields.get("preset", fields.get("Preset"))
        ctx.publication = isinstance(preset, str) and _norm(preset) == "publication"
    if charts:
        series = fields.get("series", fields.get("Series")) or []
        ctx.series_positions.append({id(s): i for i, s in enumerate(series)})
        ctx.zones.append(None)
    try:
        for key, value in fields.items():
            if value is None:
                continue
            json_key = keys.get(_norm(key), key)
            out[json_key] = convert(value, properties.get(json_key, {}), _child(path, json_key), ctx)
    finally:
        ctx.publication = publication
        if charts:
            ctx.series_positions.pop()
            zone = ctx.zones.pop()
    if charts and zone is not None and _has_key(sch, properties.get("XAxis", {}), "TickOptions"):
        _label_zone(out, zone, ctx.publication or out.get("Preset") == "Publication")
    return out


def _has_key(sch: Schema, schema_node: Dict[str, Any], key: str) -> bool:
    return any(key in b.get("properties", {}) for _, b in sch.branches(schema_node))


def _label_zone(chart: Dict[str, Any], zone: str, publication: bool) -> None:
    """Time labels in the zone of the chart's times (UTC for times without one), unless the chart
    names a zone itself. Under the publication preset, unset tick options are its readable ones."""
    axis = chart.setdefault("XAxis", {})
    if "TickOptions" not in axis and publication:
        axis["TickOptions"] = {"Round": True, "Calendar": True}
    axis.setdefault("TickOptions", {}).setdefault("LabelZone", zone)


def description(chart: Record) -> tuple:
    """(JSON text, data arrays) of a chart record."""
    ctx = Context()
    document = convert(chart, schema().root, "", ctx)
    return json.dumps(document, separators=(",", ":"), allow_nan=False), ctx.data
