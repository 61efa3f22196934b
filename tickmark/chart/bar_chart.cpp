/*
 * Draws bar charts by passing a BarChartKind to internal::RenderChart, which runs its steps within
 * the shared render frame. Render first settles the form of the record: plain vertical Bars go
 * through as they are, while series, categories and horizontal bars are rewritten first. The
 * layout then holds the canvas, the bar width and spacing, the value range and its ticks. The
 * drawing steps take their positions from that one layout, which keeps bars, category ticks,
 * labels and value ticks in line.
 */
#include "tickmark/chart/bar_chart.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/chart/internal/bar_chart_layout.hpp"
#include "tickmark/chart/internal/bar_series_layout.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/horizontal_bar_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark {
namespace {

using internal::kAxisLabelMargin;
using internal::kTickLength;

using internal::Pixels;
using internal::StrokeLine;

// From the canvas' right edge to the y axis' labels.
constexpr std::int64_t kYLabelOffset = 15;

// The bar chart's part of the render frame.
struct BarChartKind {
  // Held by reference, so the record must outlive this object. It has to stay declared before
  // legendSeries, whose initialiser reads it, because members are initialised in declaration
  // order.
  const BarChart& record;
  // The legend's rows for a chart of bar series (none for a chart of Bars).
  std::vector<std::shared_ptr<Series>> legendSeries = internal::BarLegendSeries(record);

  void Validate() const { internal::ValidateBarChart(record); }

  // Both directions produce the same BarChartLayout type, so the later steps share one signature
  // and DrawBody branches only for the axes and value labels.
  [[nodiscard]] internal::LayoutOrError<internal::BarChartLayout> LayOut(
      const internal::RenderContext& context, const internal::BarChartSettings& settings) const {
    if (record.Horizontal) return internal::LayOutHorizontalBarChart(record, settings, context);
    return internal::LayOutBarChart(record, settings, context);
  }

  void DrawBody(const internal::RenderContext& context, const internal::BarChartSettings& settings,
                const internal::BarChartLayout& layout) const {
    // Bars go first, so that axis lines and labels are painted over them.
    DrawBars(context, settings, layout);
    // The axis methods below assume categories along the bottom and values on the right edge, so
    // horizontal charts use their own and stop here.
    if (record.Horizontal) {
      internal::DrawHorizontalBarAxes(context, settings, layout, record);
      return;
    }
    // With series, the record's Bars only carry category labels and have no values to print.
    if (record.Series.empty()) internal::DrawBarValueLabels(context, settings, layout, record);
    DrawXAxis(context, settings, layout);
    DrawYAxis(context, settings, layout);
  }

  void DrawTitle(const internal::RenderContext& context,
                 const internal::BarChartSettings& settings) const {
    // The title is placed in the chart's box, not in layout.Canvas, so room taken by axis labels
    // does not shift it.
    internal::DrawValuesChartTitle(context, record.Title, settings.TitleStyle,
                                   internal::BarChartBox(record));
  }

  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::BarChartSettings& /*settings*/,
                                        const internal::BarChartLayout& layout) const {
    ElementContext elements =
        internal::BaseElementContext(context, layout.Canvas, internal::BarChartBox(record));
    if (!legendSeries.empty()) {
      elements.Series = legendSeries;
      // The palette is captured by reference and must outlive the returned ElementContext.
      // Defaults come from the same function that DrawBars uses, looked up here by series index.
      elements.SeriesDefaults = [&palette = context.Palette](int index) {
        return internal::BarChartBarDefaults(palette, index);
      };
    }
    return elements;
  }

  // Walks the slots from left to right, one per bar. With a width of 50, a spacing of 100 and a
  // canvas starting at 20, slots are 150 wide and the bars cover 70 to 120, then 220 to 270.
  void DrawBars(const internal::RenderContext& context, const internal::BarChartSettings& settings,
                const internal::BarChartLayout& layout) const {
    if (!record.Series.empty()) {
      internal::DrawBarSeries(context, settings, layout, record);
      return;
    }
    const Box& canvas = layout.Canvas;
    const Pixels width{layout.Bars.Width};
    const Pixels slot = width + layout.Bars.Spacing;
    const Pixels bs2 = Pixels{layout.Bars.Spacing}.Half();
    const Pixels bottom{canvas.Bottom};
    Pixels xoffset{canvas.Left};
    // Translate counts pixels upwards from the canvas' bottom, so it is subtracted from bottom.
    // The base is the line of value 0 when bars start from zero, otherwise the canvas' bottom
    // edge.
    const Pixels base =
        internal::BarsFromZero(settings) ? bottom - layout.YRange->Translate(0) : bottom;
    for (std::size_t i = 0; i < record.Bars.size(); ++i) {
      const Value& bar = record.Bars[i];
      const Pixels bxl = xoffset + bs2;
      const Pixels bxr = bxl + width;
      const Pixels by = bottom - layout.YRange->Translate(bar.Value);
      // A value below the base gives a by greater than base; min and max keep the box upright.
      // With bottom 350 and zero 50 pixels up, base is 300, and a negative bar translating to 20
      // fills 300 to 330.
      Draw::Box(context.R,
                Box{std::min(by, base).Value(), bxl.Value(), bxr.Value(),
                    std::max(by, base).Value(), false},
                bar.Style.InheritFrom(
                    internal::BarChartBarDefaults(context.Palette, internal::PaletteIndex(i))));
      xoffset += slot;
    }
  }

  void DrawXAxis(const internal::RenderContext& context, const internal::BarChartSettings& settings,
                 const internal::BarChartLayout& layout) const {
    if (!settings.XAxis.Show) return;
    Renderer& r = context.R;
    const Box& canvas = layout.Canvas;
    const Style axisStyle =
        settings.XAxis.InheritFrom(internal::BarChartAxesDefaults(context.Palette, context.Font));
    axisStyle.WriteToRenderer(r);
    const Pixels slot = Pixels{layout.Bars.Width} + layout.Bars.Spacing;
    const Pixels bottom{canvas.Bottom};
    const Pixels left{canvas.Left};

    StrokeLine(r, left, bottom, Pixels{canvas.Right}, bottom);
    // This tick opens the first slot; the loop adds one between neighbouring bars and none after
    // the last, so three bars get three ticks.
    StrokeLine(r, left, bottom, left, bottom + kTickLength);

    // Shared baselines hang every label's lines from one set of baselines.
    const bool oneBaseline = settings.SharedLabelBaselines;
    // Measured once over all labels at the slot's width, so every label gets the same line height;
    // 0 is never read when baselines are not shared.
    const std::int64_t lineHeight =
        oneBaseline ? internal::TallestLabelLine(r, record.Bars, slot.Value(), axisStyle) : 0;
    Pixels cursor = left;
    for (std::size_t i = 0; i < record.Bars.size(); ++i) {
      const Pixels right = cursor + slot;
      // A label may use its bar's whole slot, gap included, and reaches down to the image's bottom
      // edge.
      const Box barLabelBox{(bottom + kAxisLabelMargin).Value(), cursor.Value(), right.Value(),
                            context.Height, false};
      const std::string& label = record.Bars[i].Label;
      if (!label.empty() && oneBaseline) {
        internal::TextOnBaselines(r, label, barLabelBox, axisStyle, lineHeight);
      } else if (!label.empty()) {
        Draw::TextWithin(r, label, barLabelBox, axisStyle);
      }
      // Drawing the label can leave other settings in the renderer, so the axis style is written
      // again before the next tick is stroked.
      axisStyle.WriteToRenderer(r);
      if (i + 1 < record.Bars.size()) StrokeLine(r, right, bottom, right, bottom + kTickLength);
      cursor = right;
    }
  }

  void DrawYAxis(const internal::RenderContext& context, const internal::BarChartSettings& settings,
                 const internal::BarChartLayout& layout) const {
    if (!settings.YAxis.Style.Show) return;
    Renderer& r = context.R;
    const Box& canvas = layout.Canvas;
    const Style axisStyle = settings.YAxis.Style.InheritFrom(
        internal::BarChartAxesDefaults(context.Palette, context.Font));
    axisStyle.WriteToRenderer(r);
    const Pixels right{canvas.Right};
    const Pixels bottom{canvas.Bottom};

    StrokeLine(r, right, Pixels{canvas.Top}, right, bottom);
    StrokeLine(r, right, bottom, right + kTickLength, bottom);

    const Style strokeOptions = axisStyle.GetStrokeOptions();
    const Style textOptions = axisStyle.GetTextOptions();
    for (const auto& t : layout.YTicks) {
      // The same formula as for the bars' tops, so a bar whose value equals a tick ends level with
      // it.
      const Pixels ty = bottom - layout.YRange->Translate(t.Value);
      strokeOptions.WriteToRenderer(r);
      StrokeLine(r, right, ty, right + kTickLength, ty);
      // The text settings must be in the renderer before MeasureText, which measures with the
      // current font.
      textOptions.WriteToRenderer(r);
      const Box tb = r.MeasureText(t.Label);
      // Half the text's height is added to centre the label on its tick: a tick at 200 and a
      // height of 10 give 205.
      Draw::Text(r, t.Label, (right + kYLabelOffset).Value(),
                 (ty + Pixels{tb.Height()}.Half()).Value(), axisStyle);
    }
  }
};

}  // namespace

// The try covers the whole body, including the copies of the record made below, so running out of
// memory anywhere in it ends in the same handler.
void BarChart::Render(const RendererProvider& rp, std::ostream& w) const try {
  if (Series.empty() && Categories.empty() && !Horizontal) {
    internal::RenderChart<BarChartKind>(*this, rp, w);
    return;
  }
  // Series are drawn over label-only bars, one per category, which the bar layout places as it
  // places any bars; horizontal bars are drawn as series, Bars becoming one series over their
  // labels (after the checks of a chart of Bars, so that it fails as the vertical one does).
  internal::CheckRecordLimits(*this);
  const bool ofBars = Series.empty() && Categories.empty();
  if (ofBars) internal::ValidateBarChart(*this);
  // The rewriting works on a copy, so the caller's record keeps its Bars and Series. Validation of
  // the series comes next, before WithCategoryBars builds on them.
  const BarChart series = ofBars ? internal::AsOneSeries(*this) : *this;
  internal::ValidateBarSeries(series);
  internal::RenderChart<BarChartKind>(internal::WithCategoryBars(series), rp, w);
} catch (const std::bad_alloc&) {
  internal::ThrowOutOfMemory();
}

// Returns a reference without sharing ownership, so it must not be kept beyond the life of the
// palette it refers to.
const tickmark::ColorPalette& BarChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *AlternateColorPalette;
}

}  // namespace tickmark
