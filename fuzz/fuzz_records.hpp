#pragma once
// Decoders of chart records from fuzz bytes, shared by the chart and text targets: styles, value
// formatters (caller patterns, and one that throws), ticks and grid lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.hpp"
#include "tickmark/axis/grid_line.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/backend/text_enums.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark::fuzz {

// What a caller's callback throws: not a tickmark::Error, and it must come back out unchanged.
struct CallerFailure {};

inline drawing::Color PickColor(FuzzInput& in) {
  if (in.Bool()) return {};
  return {in.Byte(), in.Byte(), in.Byte(), in.Byte()};
}

inline Box PickPadding(FuzzInput& in) {
  if (in.Choice(4) != 0) return {};
  const auto side = [&] {
    return in.Choice(8) == 0 ? in.Raw<std::int64_t>() : in.Int<std::int64_t>(-50, 200);
  };
  Box b;
  b.Top = side();
  b.Left = side();
  b.Right = side();
  b.Bottom = side();
  b.IsSet = in.Bool();
  return b;
}

// A style with each field set or not; numbers may be NaN, infinite, negative or huge.
inline Style PickStyle(FuzzInput& in) {
  Style s;
  const std::uint8_t set = in.Byte();
  s.Show = (set & 1) != 0;
  if ((set & 2) == 0) return s;
  if (in.Bool()) s.StrokeWidth = in.Choice(4) == 0 ? in.Double() : in.Fraction(0, 8);
  s.StrokeColor = PickColor(in);
  if (in.Choice(4) == 0) {
    const std::size_t n = in.Choice(6);
    for (std::size_t i = 0; i < n; ++i)
      s.StrokeDashArray.push_back(in.Choice(3) == 0 ? in.Double() : in.Fraction(0, 20));
  }
  s.FillColor = PickColor(in);
  s.DotColor = PickColor(in);
  if (in.Bool()) s.DotWidth = in.Choice(4) == 0 ? in.Double() : in.Fraction(0, 10);
  if (in.Bool()) s.FontSize = in.Choice(4) == 0 ? in.Double() : in.Fraction(0, 40);
  s.FontColor = PickColor(in);
  s.Padding = PickPadding(in);
  s.TextHorizontalAlign = static_cast<TextHorizontalAlign>(in.Int<int>(0, 4));
  s.TextVerticalAlign = static_cast<TextVerticalAlign>(in.Int<int>(0, 6));
  s.TextWrap = static_cast<TextWrap>(in.Int<int>(0, 4));
  if (in.Choice(4) == 0)
    s.TextLineSpacing = in.Choice(4) == 0 ? in.Raw<int>() : in.Int<int>(-10, 30);
  if (in.Choice(4) == 0)
    s.TextRotationDegrees = in.Choice(3) == 0 ? in.Double() : in.Fraction(-360, 360);
  if (in.Choice(8) == 0) {
    s.DotWidthProvider = [w = in.Double()](const Range&, const Range&, int, double, double) {
      return w;
    };
  }
  if (in.Choice(8) == 0) {
    s.DotColorProvider = [c = PickColor(in)](const Range&, const Range&, int, double, double) {
      return c;
    };
  }
  return s;
}

// No formatter, the float or time formatter with a caller pattern (which may be invalid), or one
// that throws the caller's own exception, or one giving a fixed label (up to 4 kB: it labels up
// to a thousand ticks, each measured twice).
inline ValueFormatter PickFormatter(FuzzInput& in) {
  switch (in.Choice(8)) {
    case 1:
      return FloatValueFormatter;
    case 2:
      return TimeValueFormatter;
    case 3:
      return
          [p = in.String(16)](const FormatValue& v) { return FloatValueFormatterWithFormat(v, p); };
    case 4:
      return
          [p = in.String(16)](const FormatValue& v) { return TimeValueFormatterWithFormat(v, p); };
    case 5:
      return [](const FormatValue&) -> std::string { throw CallerFailure{}; };
    case 6:
      return [label = in.String(64, 4000)](const FormatValue&) { return label; };
    default:
      return {};
  }
}

// Now and then a list just past the library's limit of 10,000 entries (the render must refuse it
// before any work): shorter long lists would only be thousands of labels to draw, which the
// sanitizers make too slow for the per-input time limit.
template <class T>
void MaybePastTheLimit(FuzzInput& in, std::vector<T>& list) {
  if (list.empty() || in.Choice(16) != 0) return;
  const std::size_t n = list.size(), total = 10'001 + in.Choice(64);
  while (list.size() < total)
    list.push_back(list[list.size() % n]);
}

inline std::vector<Tick> PickTicks(FuzzInput& in) {
  std::vector<Tick> ticks;
  if (in.Choice(3) != 0) return ticks;
  const std::size_t n = in.Choice(8);
  for (std::size_t i = 0; i < n; ++i)
    ticks.push_back({in.Double(), in.String(24, 4000)});
  MaybePastTheLimit(in, ticks);
  return ticks;
}

inline std::vector<GridLine> PickGridLines(FuzzInput& in) {
  std::vector<GridLine> lines;
  if (in.Choice(4) != 0) return lines;
  const std::size_t n = in.Choice(6);
  for (std::size_t i = 0; i < n; ++i)
    lines.push_back({in.Bool(), PickStyle(in), in.Double()});
  MaybePastTheLimit(in, lines);
  return lines;
}

}  // namespace tickmark::fuzz
