/*
 * Draws a pie chart by giving the shared RenderChart template a set of pie-specific steps:
 * validation, layout, body, title and the context for extra elements. Layout yields the canvas box
 * and the slices, whose values are by then shares of a turn (0.25 is a quarter) and not the
 * caller's numbers. The body walks those slices twice, first for the shapes and then for the
 * labels, with a running total that turns shares into start angles. The rest resolves the palette
 * and the chart box that these steps read.
 */
#include "tickmark/chart/pie_chart.hpp"

#include <algorithm>
#include <numbers>

#include "tickmark/chart/internal/pie_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

using internal::Pixels;

// The pie chart's part of the render frame.
struct PieChartKind {
  const PieChart& record;

  void Validate() const { internal::ValidatePieChart(record); }

  [[nodiscard]] internal::LayoutOrError<internal::PieChartLayout> LayOut(
      const internal::RenderContext& context, const internal::PieChartSettings& settings) const {
    // Without a reserved title the layout works from the record alone and the title may overlap
    // the pie; otherwise the canvas starts from what BelowTitle leaves of the box.
    if (settings.TitleRule != internal::TitleRule::Reserved)
      return internal::LayOutPieChart(record);
    const Box box = record.Box();
    return internal::LayOutPieChart(
        record, internal::BelowTitle(box, record.Title, settings.TitleStyle,
                                     internal::ValuesChartTitleBottom(context, record.Title,
                                                                      settings.TitleStyle, box)));
  }

  void DrawBody(const internal::RenderContext& context,
                const internal::PieChartSettings& /*settings*/,
                const internal::PieChartLayout& layout) const {
    Renderer& r = context.R;
    const Box& canvasBox = layout.Canvas;
    const Values& values = layout.Slices;
    Draw::Box(r, canvasBox,
              record.Canvas.InheritFrom(internal::PieChartCanvasDefaults(context.Palette)));

    const auto [cx64, cy64] = canvasBox.Center();
    const int cx = Pixels{cx64}.ToInt();
    const int cy = Pixels{cy64}.ToInt();
    // The circle fits the shorter side: a 1014 by 590 canvas gives radius 295. The shift rounds an
    // odd diameter down.
    const std::int64_t diameter = std::min(canvasBox.Width(), canvasBox.Height());
    const auto radius = static_cast<double>(diameter >> 1);
    const double labelRadius = (radius * 2.0) / 3.0;

    double total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const Value& v = values[i];
      v.Style.InheritFrom(sliceStyle(context, i)).WriteToRenderer(r);
      const double rads = util::Math::PercentToRadians(total);
      const double delta = util::Math::PercentToRadians(v.Value);
      // A slice of a whole turn is the disc itself: without the two radii its stroke leaves no seam
      // from the centre to 3 o'clock.
      const bool wholeTurn = delta >= util::Math::kTwoPi;
      if (!wholeTurn) r.MoveTo(cx, cy);
      r.ArcTo(cx, cy, radius, radius, rads, delta);
      if (!wholeTurn) r.LineTo(cx, cy);
      r.Close();
      r.FillStroke();
      // The next slice starts where this one ended, so the sum has to grow after the angles are
      // taken.
      total += v.Value;
    }

    // Labels go on top of every slice.
    total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const Value& v = values[i];
      // The first pass left the last slice's style on the renderer, and both measuring and drawing
      // the text depend on the font set here.
      v.Style.InheritFrom(sliceStyle(context, i)).WriteToRenderer(r);
      if (!v.Label.empty()) {
        // The middle of the slice, turned from clockwise-from-3-o'clock into the
        // clockwise-from-12-o'clock angle that CirclePoint takes.
        const double middle = util::Math::RadianAdd(
            util::Math::PercentToRadians(total + v.Value / 2.0), std::numbers::pi / 2);
        // A first slice of 0.2127 has its middle 38.3 degrees past 3 o'clock, which is 128.3 from
        // 12 o'clock; with centre 512 and label radius 338 the point is about (777, 721).
        const auto [px, py] = util::Math::CirclePoint(cx, cy, labelRadius, middle);
        const Box tb = r.MeasureText(v.Label);
        // Text is placed by its left end and bottom, so the label moves left by half its width and
        // down by half its height to sit centred on the point.
        const Pixels lx = Pixels{px} - Pixels{tb.Width()}.Half();
        const Pixels ly = Pixels{py} + Pixels{tb.Height()}.Half();
        r.Text(v.Label, lx.ToInt(), ly.ToInt());
      }
      // This stays outside the label check: a slice without a label still pushes the later labels
      // round.
      total += v.Value;
    }
    r.ResetStyle();
  }

  void DrawTitle(const internal::RenderContext& context,
                 const internal::PieChartSettings& settings) const {
    internal::DrawValuesChartTitle(context, record.Title, settings.TitleStyle, record.Box());
  }

  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::PieChartSettings& /*settings*/,
                                        const internal::PieChartLayout& layout) const {
    return internal::BaseElementContext(context, layout.Canvas, record.Box());
  }

  // The index counts the slices that layout kept, so a dropped value uses up no palette colour.
  [[nodiscard]] Style sliceStyle(const internal::RenderContext& context, std::size_t i) const {
    return internal::PieChartSliceStyle(record, context.Palette, context.Font,
                                        internal::PaletteIndex(i));
  }
};

}  // namespace

void PieChart::Render(const RendererProvider& rp, std::ostream& w) const {
  internal::RenderChart<PieChartKind>(*this, rp, w);
}

const tickmark::ColorPalette& PieChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *AlternateColorPalette;
}

tickmark::Box PieChart::Box() const noexcept {
  const tickmark::Box& padding = Background.Padding;
  const tickmark::Box& unset = DefaultBackgroundPadding;
  // Right and bottom are measured back from the image edges: a right padding of 30 on a 1024 wide
  // chart ends the box at 994.
  return {padding.GetTop(unset.Top), padding.GetLeft(unset.Left),
          (Pixels{GetWidth()} - padding.GetRight(unset.Right)).Value(),
          (Pixels{GetHeight()} - padding.GetBottom(unset.Bottom)).Value(), false};
}

}  // namespace tickmark
