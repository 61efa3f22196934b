/*
 * Draws a line chart by giving the record to a frame shared with other chart kinds,
 * internal::RenderChart, which takes the steps particular to line charts from LineChartKind.
 * LayOut yields the layout that DrawBody and Elements need, so it has to come before them. LayOut
 * and DrawTitle must agree on TitleRule: when it is Reserved, the first cuts the wrapped title's
 * room off the chart box and the second draws the title there.
 */
#include "tickmark/chart/chart.hpp"

#include "tickmark/chart/internal/color_scaled_check.hpp"
#include "tickmark/chart/internal/element_room_layout.hpp"
#include "tickmark/chart/internal/line_chart_draw.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/settings.hpp"

namespace tickmark {
namespace {

// The line chart's part of the render frame.
struct LineChartKind {
  // Held by reference: the chart must outlive this object.
  const Chart& record;

  void Validate() const {
    // When both checks would fail, the error of this one is thrown, as it runs first.
    if (auto err = internal::CheckLineChartSeries(record)) throw *err;
    if (auto err = internal::CheckColorScaledSeries(record)) throw *err;
  }

  [[nodiscard]] internal::LayoutOrError<internal::LineChartLayout> LayOut(
      const internal::RenderContext& context, const internal::LineChartSettings& settings) const {
    Box chartBox = record.Box();
    if (settings.TitleRule == internal::TitleRule::Reserved) {
      chartBox = internal::BelowWrappedTitle(context, record.Title, settings.TitleStyle, chartBox);
    }
    return internal::LayOutLineChartAroundElements(settings, context, chartBox);
  }

  void DrawBody(const internal::RenderContext& context, const internal::LineChartSettings& settings,
                const internal::LineChartLayout& layout) const {
    internal::DrawLineChartBody(settings, context, layout);
  }

  void DrawTitle(const internal::RenderContext& context,
                 const internal::LineChartSettings& settings) const {
    if (settings.TitleRule == internal::TitleRule::Reserved) {
      // Takes the full box, not the one shortened in LayOut, because the title belongs in the
      // strip cut off there.
      internal::DrawWrappedTitle(context, record.Title, settings.TitleStyle, record.Box());
      return;
    }
    internal::DrawLineChartTitle(context, record.Title, settings.TitleStyle);
  }

  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::LineChartSettings& settings,
                                        const internal::LineChartLayout& layout) const {
    return internal::LineChartElementContext(settings, context, layout, record.Box());
  }
};

}  // namespace

void Chart::Render(const RendererProvider& rp, std::ostream& w) const {
  internal::RenderChart<LineChartKind>(*this, rp, w);
}

const tickmark::ColorPalette& Chart::GetColorPalette() const noexcept {
  // The reference points into a shared palette, so it is valid while that palette is owned
  // somewhere.
  return ColorPalette ? *ColorPalette : *DefaultColorPalette;
}

tickmark::Box Chart::Box() const noexcept {
  // Uses the getters so that a Width or Height of 0 becomes 1024 or 400.
  return internal::LineChartBox(Background, GetWidth(), GetHeight());
}

}  // namespace tickmark
