/*
 * Picks the source of an axis's ticks and draws the grid lines that belong to them. Tick choice is
 * a chain of early returns: explicit ticks, then the concrete type of the range, then the kind of
 * formatter, and last the plain continuous generator. Grid lines take ticks as input, so the ticks
 * have to be settled first. No state is kept here between calls.
 */
#include "tickmark/axis/internal/axis_common.hpp"

#include "tickmark/axis/calendar_ticks.hpp"
#include "tickmark/axis/log_ticks.hpp"
#include "tickmark/axis/market_calendar_ticks.hpp"
#include "tickmark/axis/round_ticks.hpp"

namespace tickmark::internal {
namespace {

// Time series hand their axis TimeValueFormatter itself.
bool IsTimeFormatter(const ValueFormatter& vf) {
  using Function = std::string (*)(const FormatValue&);
  // target gives a pointer only when the wrapper holds exactly this function pointer type, so a
  // lambda that calls TimeValueFormatter is not recognised as a time formatter.
  const Function* f = vf.target<Function>();
  return f != nullptr && *f == &TimeValueFormatter;
}

absl::TimeZone LabelZoneOr(const TickOptions& options, absl::TimeZone fallback) {
  return options.LabelZone.empty() ? fallback : LoadZone(options.LabelZone);
}

}  // namespace

std::vector<Tick> AxisTicks(const std::vector<Tick>& explicitTicks, Renderer& r, const Range& ra,
                            bool isVertical, const Style& defaults, const Style& axisStyle,
                            const ValueFormatter& vf, const TickOptions& options,
                            const ValueFormatter& axisVf) {
  if (!explicitTicks.empty()) return explicitTicks;
  const Style style = axisStyle.InheritFrom(defaults);
  if (const auto* log = dynamic_cast<const LogRange*>(&ra)) {
    return GenerateLogTicks(r, *log, isVertical, style, axisVf);
  }
  // Tested before TicksProvider, which would otherwise win for a range that is both.
  const auto* market = dynamic_cast<const MarketHoursRange*>(&ra);
  if (market != nullptr && options.Calendar) {
    return GenerateMarketCalendarTicks(r, *market, style, axisVf,
                                       LabelZoneOr(options, market->GetTimezone()));
  }
  if (const auto* tp = dynamic_cast<const TicksProvider*>(&ra)) {
    if (options.LabelZone.empty()) return tp->GetTicks(r, defaults, vf);
    return tp->GetTicks(r, defaults, TimesInZone(vf, LoadZone(options.LabelZone)));
  }
  // A time axis never reaches the Round branch: without Calendar it ends in continuous ticks
  // whatever options.Round says.
  if (IsTimeFormatter(vf)) {
    if (options.Calendar) {
      return GenerateCalendarTicks(r, ra, style, axisVf,
                                   LabelZoneOr(options, absl::LocalTimeZone()));
    }
    if (!options.LabelZone.empty()) {
      return GenerateContinuousTicks(r, ra, isVertical, style,
                                     TimesInZone(vf, LoadZone(options.LabelZone)));
    }
  } else if (options.Round) {
    return GenerateRoundTicks(r, ra, isVertical, style, axisVf, options.Thousands);
  }
  return GenerateContinuousTicks(r, ra, isVertical, style, vf);
}

std::vector<GridLine> AxisGridLines(const std::vector<GridLine>& explicitLines,
                                    const std::vector<Tick>& ticks, const Style& majorStyle,
                                    const Style& minorStyle) {
  if (!explicitLines.empty()) return explicitLines;
  return GenerateGridLines(ticks, majorStyle, minorStyle);
}

void RenderGridLines(Renderer& r, const Box& canvasBox, const Range& ra, bool isVertical,
                     const std::vector<GridLine>& explicitLines, const std::vector<Tick>& ticks,
                     const Style& majorStyle, const Style& minorStyle) {
  // With both kinds hidden there is nothing to draw, so no lines are generated.
  if (!majorStyle.Show && !minorStyle.Show) return;
  for (const auto& gl : AxisGridLines(explicitLines, ticks, majorStyle, minorStyle)) {
    const Style& kind = gl.IsMinor ? minorStyle : majorStyle;
    if (!kind.Show) continue;
    // Render lays gl.Style over the defaults it is given, so the kind's style has to be merged
    // into those defaults to fill the fields the line leaves unset.
    gl.Render(r, canvasBox, ra, isVertical, gl.Style.InheritFrom(kind));
  }
}

}  // namespace tickmark::internal
