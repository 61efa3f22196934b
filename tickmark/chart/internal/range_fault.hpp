#pragma once
// Which series makes a line chart's value range unusable, for the range errors to say where.
// Internal to the library.

#include <optional>

#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/error.hpp"

namespace tickmark::internal {

// The axis whose range failed.
enum class RangeAxis { X, Y, YSecondary };

// The location of s, at index in its chart's Series, with its value at valueIndex (-1: none) at
// fault and its Validate message.
[[nodiscard]] ErrorLocation LocationOf(const Series& s, std::size_t index, int valueIndex);

// The first visible series taking part in the axis' range (every visible series for X, those on
// the axis for Y and YSecondary) with a NaN or infinite value on that axis (both bounds of banded
// series), with that value's index and the series' Validate message if it fails too; else the
// first such series that fails its Validate; else nothing.
[[nodiscard]] std::optional<ErrorLocation> LocateRangeFault(const LineChartSettings& c,
                                                            RangeAxis axis);

// err with the location of axis' fault attached, when there is one.
[[nodiscard]] Error WithRangeFault(const LineChartSettings& c, RangeAxis axis, const Error& err);

}  // namespace tickmark::internal
