#include "tickmark/chart/internal/preset.hpp"

#include <algorithm>
#include <memory>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark::internal {
namespace {

// Between a title's bottom and the plot.
constexpr std::int64_t kTitleGap = 10;

constexpr Color kGridColor{225, 225, 225, 255};

bool IsZero(const TickOptions& o) {
  return !o.Round && !o.Calendar && o.LabelZone.empty() && o.Thousands == ThousandsStyle::Grouped;
}

TickOptions ReadableUnlessSet(const TickOptions& o) {
  if (IsZero(o)) return ReadableTickOptions();
  TickOptions resolved = o;
  if (resolved.LabelZone.empty()) resolved.LabelZone = "UTC";
  return resolved;
}

Style ShownUnlessSet(const Style& s) {
  return s.IsZero() && !s.Show ? StyleShow() : s;
}

Style AxisLineUnlessSet(const Style& s) {
  return s.IsZero() && !s.Show ? Style{.Show = true, .StrokeWidth = 1} : s;
}

template <class Axis>
void ResolveAxis(Axis& a) {
  a.Style = AxisLineUnlessSet(a.Style);
  if (!a.Name.empty()) a.NameStyle = ShownUnlessSet(a.NameStyle);
  a.TickOptions = ReadableUnlessSet(a.TickOptions);
  if (a.GridMajorStyle.IsZero() && !a.GridMajorStyle.Show && a.GridLines.empty()) {
    a.GridMajorStyle = PresetGridStyle();
  }
}

std::shared_ptr<const ColorPalette> PaletteUnlessSet(const std::shared_ptr<const ColorPalette>& p) {
  return p ? p : ColorBlindSafePalette;
}

bool HasSeriesOn(const Chart& c, YAxisType axis) {
  return std::any_of(c.Series.begin(), c.Series.end(),
                     [axis](const auto& s) { return s && s->GetYAxis() == axis; });
}

}  // namespace

Style PresetGridStyle() {
  return {.Show = true, .StrokeWidth = 1, .StrokeColor = kGridColor};
}

Chart WithPublicationDefaults(const Chart& c) {
  Chart r = c;
  if (!r.Title.empty()) r.TitleStyle = ShownUnlessSet(r.TitleStyle);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  ResolveAxis(r.XAxis);
  if (HasSeriesOn(c, YAxisPrimary)) ResolveAxis(r.YAxis);
  if (HasSeriesOn(c, YAxisSecondary)) {
    ResolveAxis(r.YAxisSecondary);
    // One set of grid lines is enough: the primary axis' when it has series.
    if (HasSeriesOn(c, YAxisPrimary) && c.YAxisSecondary.GridMajorStyle.IsZero()) {
      r.YAxisSecondary.GridMajorStyle = Style{};
    }
  }
  for (auto& s : r.Series) {
    const auto* cs = dynamic_cast<const CandlestickSeries*>(s.get());
    if (cs == nullptr) continue;
    auto coloured = std::make_shared<CandlestickSeries>(*cs);
    coloured->DirectionColors = true;
    s = std::move(coloured);
  }
  return r;
}

BarChart WithPublicationDefaults(const BarChart& c) {
  BarChart r = c;
  if (!r.Title.empty()) r.TitleStyle = ShownUnlessSet(r.TitleStyle);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  r.XAxis = AxisLineUnlessSet(r.XAxis);
  r.YAxis.Style = AxisLineUnlessSet(r.YAxis.Style);
  r.YAxis.TickOptions = ReadableUnlessSet(r.YAxis.TickOptions);
  return r;
}

PieChart WithPublicationDefaults(const PieChart& c) {
  PieChart r = c;
  if (!r.Title.empty()) r.TitleStyle = ShownUnlessSet(r.TitleStyle);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  return r;
}

YAxisType YAxisSide(const Chart& c, YAxisType slot) noexcept {
  if (c.Preset != Preset::Publication) return slot;
  return slot == YAxisPrimary ? YAxisSecondary : YAxisPrimary;
}

Box BelowTitle(const Box& bounds, const std::string& title, const Style& titleStyle,
               std::int64_t titleBottom) {
  if (title.empty() || !titleStyle.Show) return bounds;
  Box b = bounds;
  b.Top = std::max(b.Top, util::Math::AddSaturating(titleBottom, kTitleGap));
  return b;
}

std::int64_t LineChartTitleBottom(const RenderContext& context, const Chart& c,
                                  std::int64_t titleTop, double fontSize) {
  Renderer& r = context.R;
  r.ClearTextRotation();
  r.SetFont(c.TitleStyle.GetFont(context.Font));
  r.SetFontSize(c.TitleStyle.GetFontSize(fontSize));
  const Box textBox = r.MeasureText(c.Title);
  return util::Math::AddSaturating(c.TitleStyle.Padding.GetTop(titleTop), textBox.Height());
}

std::int64_t ValuesChartTitleBottom(const RenderContext& context, const std::string& title,
                                    const Style& titleStyle, const Box& box) {
  Renderer& r = context.R;
  const Style style = titleStyle.InheritFrom(TitleDefaults(
      context.Palette, context.Font, TitleFontSize(std::min(context.Width, context.Height))));
  style.GetTextOptions().WriteToRenderer(r);
  const std::vector<std::string> lines = Text::WrapFit(r, title, box.Width(), style);
  return util::Math::AddSaturating(box.Top, Text::MeasureLines(r, lines, style).Height());
}

}  // namespace tickmark::internal
