/*
 * Draws a stack of line charts as one image by supplying the steps that the shared RenderChart
 * template works with. Validation turns a bad record into a thrown error, layout returns either an
 * error or a StackedChartLayout, and the drawing steps read that layout without changing it. The
 * record's own elements get a context merged from all panels, while each panel's elements get
 * their own.
 */
#include "tickmark/chart/stacked_chart.hpp"

#include "tickmark/chart/internal/line_chart_draw.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/stacked_chart_layout.hpp"

namespace tickmark {
namespace {

// The stacked chart's part of the render frame: each panel drawn as a line chart in its box.
struct StackedChartKind {
  // Held by reference, so the chart must outlive this object.
  const StackedChart& record;

  void Validate() const {
    if (auto err = internal::CheckStackedChart(record)) throw *err;
  }

  [[nodiscard]] internal::LayoutOrError<internal::StackedChartLayout> LayOut(
      const internal::RenderContext& context,
      const internal::StackedChartSettings& settings) const {
    return internal::LayOutStackedChart(record, settings, context);
  }

  void DrawBody(const internal::RenderContext& context,
                const internal::StackedChartSettings& /*settings*/,
                const internal::StackedChartLayout& layout) const {
    // Panels, Layouts and Boxes are parallel: index i means the same panel in all three.
    for (std::size_t i = 0; i < layout.Panels.size(); ++i) {
      const internal::LineChartSettings& panel = layout.Panels[i];
      const internal::RenderContext panelContext = internal::PanelContext(context, panel);
      internal::DrawLineChartBody(panel, panelContext, layout.Layouts[i]);
      // Drawn after this panel's body, so they lie over its series.
      internal::DrawElements(panel.Elements, context.R,
                             internal::LineChartElementContext(panel, panelContext,
                                                               layout.Layouts[i], layout.Boxes[i]));
    }
  }

  void DrawTitle(const internal::RenderContext& context,
                 const internal::StackedChartSettings& settings) const {
    if (settings.TitleRule == internal::TitleRule::Reserved) {
      internal::DrawWrappedTitle(context, record.Title, settings.TitleStyle, record.Box());
      return;
    }
    internal::DrawLineChartTitle(context, record.Title, settings.TitleStyle);
  }

  // The record's own elements see one canvas spanning every panel.
  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::StackedChartSettings& settings,
                                        const internal::StackedChartLayout& layout) const {
    // front() needs at least one panel; an empty Panels list is rejected as an error beforehand.
    Box all = layout.Layouts.front().Canvas;
    for (const auto& l : layout.Layouts)
      all = all.Grow(l.Canvas);
    Box area = layout.Boxes.front();
    // The union also covers the gaps: boxes spanning 100-400, 405-505 and 510-610 give 100-610.
    for (const auto& b : layout.Boxes)
      area = area.Grow(b);
    ElementContext elements = internal::BaseElementContext(context, all, area);
    elements.Legend = settings.Legend;
    return elements;
  }
};

}  // namespace

void StackedChart::Render(const RendererProvider& rp, std::ostream& w) const {
  internal::RenderChart<StackedChartKind>(*this, rp, w);
}

const tickmark::ColorPalette& StackedChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *DefaultColorPalette;
}

tickmark::Box StackedChart::Box() const noexcept {
  // The getters replace a zero size first, so an unset chart is measured as 1024 by 768.
  return internal::LineChartBox(Background, GetWidth(), GetHeight());
}

}  // namespace tickmark
