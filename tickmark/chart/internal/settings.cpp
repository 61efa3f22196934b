#include "tickmark/chart/internal/settings.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/heatmap_series.hpp"
#include "tickmark/series/indicator_line.hpp"
#include "tickmark/series/scatter_series.hpp"

namespace tickmark::internal {
namespace {

// The library's plain defaults: nothing filled in, every rule plain.
const PresetTable kDefaultTable{};

// Charts that read well without tuning: titles and names shown, axis lines, light grid lines,
// readable ticks labelled in UTC, colours safe for colour-blind readers, candles coloured by
// direction, scatter markers of 8 pixels and cividis for colour scales, oscillators between their
// usual levels; titles and names keep room of their own, the y axes swap sides, bar labels share
// their baselines and legends keep clear of the data.
const PresetTable kPublicationTable{
    .Shown = Style{.Show = true},
    .AxisLine = Style{.Show = true, .StrokeWidth = 1},
    .Grid = PresetGridStyle(),
    .Ticks = ReadableTickOptions(),
    .ColorBlindSafe = true,
    .DirectionColoredCandles = true,
    .MarkerSize = 8,
    .ColorBlindSafeMaps = true,
    .IndicatorLevels = true,
    .Title = TitleRule::Reserved,
    .SwapYAxisSides = true,
    .YNameOnItsSide = true,
    .SharedLabelBaselines = true,
    .Legend = LegendRule::KeepClearOfData,
};

// An entirely unset style takes the preset's; a style with fields set keeps them and its Show,
// and takes the preset's values for the fields it leaves unset.
Style Over(const Style& s, const std::optional<Style>& preset) {
  if (!preset) return s;
  if (s.IsZero() && !s.Show) return *preset;
  Style merged = s.InheritFrom(*preset);
  merged.Show = s.Show;
  return merged;
}

bool IsZero(const TickOptions& o) {
  return !o.Round && !o.Calendar && o.LabelZone.empty() && o.Thousands == ThousandsStyle::Grouped;
}

TickOptions TicksOver(const TickOptions& o, const std::optional<TickOptions>& preset) {
  if (!preset) return o;
  if (IsZero(o)) return *preset;
  TickOptions resolved = o;
  if (resolved.LabelZone.empty()) resolved.LabelZone = preset->LabelZone;
  return resolved;
}

Style TitleOver(const std::string& title, const Style& s, const PresetTable& preset) {
  return title.empty() ? s : Over(s, preset.Shown);
}

template <class Axis>
void ResolveAxis(Axis& a, const PresetTable& preset) {
  a.Style = Over(a.Style, preset.AxisLine);
  if (!a.Name.empty()) a.NameStyle = Over(a.NameStyle, preset.Shown);
  a.TickOptions = TicksOver(a.TickOptions, preset.Ticks);
  a.GridMajorStyle = Over(a.GridMajorStyle, preset.Grid);
}

std::shared_ptr<const ColorPalette> PaletteOver(const std::shared_ptr<const ColorPalette>& p,
                                                const PresetTable& preset) {
  return p || !preset.ColorBlindSafe ? p : ColorBlindSafePalette;
}

bool HasSeriesOn(const Chart& c, YAxisType axis) {
  return std::any_of(c.Series.begin(), c.Series.end(),
                     [axis](const auto& s) { return s && s->GetYAxis() == axis; });
}

// The series at p, or a copy with the preset's marker size and colour map where s (the same
// series) leaves them unset; only a series the preset changes is copied.
template <class S>
std::shared_ptr<Series> WithPresetScale(const std::shared_ptr<Series>& p, const S& s,
                                        const PresetTable& preset) {
  const bool map = preset.ColorBlindSafeMaps && s.ColorScale.Map.Empty();
  bool size = false;
  if constexpr (std::is_same_v<S, ScatterSeries>) size = preset.MarkerSize > 0 && s.MarkerSize == 0;
  if (!map && !size) return p;
  auto resolved = std::make_shared<S>(s);
  if (map) resolved->ColorScale.Map = Cividis();
  if constexpr (std::is_same_v<S, ScatterSeries>) {
    if (size) resolved->MarkerSize = preset.MarkerSize;
  }
  return resolved;
}

}  // namespace

const PresetTable& PresetTableOf(Preset preset) noexcept {
  return preset == Preset::Publication ? kPublicationTable : kDefaultTable;
}

LineChartSettings::LineChartSettings(const Chart& c)
    : LineChartSettings(c, PresetTableOf(c.Preset), false) {}

LineChartSettings::LineChartSettings(const Chart& c, const PresetTable& preset, bool keepPalette)
    : Elements(c.Elements),
      Canvas(c.Canvas),
      Font(c.Font),
      TitleStyle(TitleOver(c.Title, c.TitleStyle, preset)),
      ColorPalette(keepPalette ? c.ColorPalette : PaletteOver(c.ColorPalette, preset)),
      XAxis(c.XAxis),
      YAxis(c.YAxis),
      YAxisSecondary(c.YAxisSecondary),
      Series(c.Series),
      TitleRule(preset.Title),
      SwapYAxisSides(preset.SwapYAxisSides),
      YNameOnItsSide(preset.YNameOnItsSide),
      Legend(preset.Legend) {
  ResolveAxis(XAxis, preset);
  const bool primary = HasSeriesOn(c, tickmark::YAxisPrimary);
  if (primary) ResolveAxis(YAxis, preset);
  if (HasSeriesOn(c, tickmark::YAxisSecondary)) {
    ResolveAxis(YAxisSecondary, preset);
    // One set of grid lines is enough: the primary axis' when it has series.
    if (primary && preset.Grid && c.YAxisSecondary.GridMajorStyle.IsZero() &&
        !c.YAxisSecondary.GridMajorStyle.Show) {
      YAxisSecondary.GridMajorStyle = Style{};
    }
  }
  for (auto& s : Series) {
    if (const auto* cs = dynamic_cast<const CandlestickSeries*>(s.get())) {
      if (!preset.DirectionColoredCandles) continue;
      auto coloured = std::make_shared<CandlestickSeries>(*cs);
      coloured->DirectionColors = true;
      s = std::move(coloured);
    } else if (const auto* ss = dynamic_cast<const ScatterSeries*>(s.get())) {
      s = WithPresetScale(s, *ss, preset);
    } else if (const auto* hs = dynamic_cast<const HeatmapSeries*>(s.get())) {
      s = WithPresetScale(s, *hs, preset);
    } else if (const auto* il = dynamic_cast<const IndicatorLine*>(s.get())) {
      if (!preset.IndicatorLevels) continue;
      if (auto levelled = il->WithPresetLevels()) s = std::move(levelled);
    }
  }
}

YAxisType LineChartSettings::SideOf(YAxisType slot) const noexcept {
  if (!SwapYAxisSides) return slot;
  return slot == tickmark::YAxisPrimary ? tickmark::YAxisSecondary : tickmark::YAxisPrimary;
}

StackedChartSettings::StackedChartSettings(const StackedChart& c) {
  const PresetTable& preset = PresetTableOf(c.Preset);
  TitleStyle = TitleOver(c.Title, c.TitleStyle, preset);
  ColorPalette = PaletteOver(c.ColorPalette, preset);
  TitleRule = preset.Title;
  Legend = preset.Legend;
  Panels.reserve(c.Panels.size());
  // A panel without a palette of its own takes the stacked chart's, with the preset or without.
  for (const auto& p : c.Panels)
    Panels.emplace_back(p.Chart, preset, true);
}

BarChartSettings::BarChartSettings(const BarChart& c)
    : Bars(c.Bars),
      Series(c.Series),
      Stacked(c.Stacked),
      TitleStyle(c.TitleStyle),
      ColorPalette(c.ColorPalette),
      XAxis(c.XAxis),
      YAxis(c.YAxis) {
  const PresetTable& preset = PresetTableOf(c.Preset);
  TitleStyle = TitleOver(c.Title, c.TitleStyle, preset);
  ColorPalette = PaletteOver(c.ColorPalette, preset);
  XAxis = Over(c.XAxis, preset.AxisLine);
  YAxis.Style = Over(c.YAxis.Style, preset.AxisLine);
  YAxis.TickOptions = TicksOver(c.YAxis.TickOptions, preset.Ticks);
  TitleRule = preset.Title;
  SharedLabelBaselines = preset.SharedLabelBaselines;
}

PieChartSettings::PieChartSettings(const PieChart& c) {
  const PresetTable& preset = PresetTableOf(c.Preset);
  TitleStyle = TitleOver(c.Title, c.TitleStyle, preset);
  ColorPalette = PaletteOver(c.ColorPalette, preset);
  TitleRule = preset.Title;
}

}  // namespace tickmark::internal
