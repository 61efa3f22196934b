/*
 * Renders several line charts as panels of one image by giving the shared render frame an adapter
 * with the validation, layout and drawing steps. The layout yields resolved panels with matching
 * layouts and boxes, and the drawing steps read these instead of the original record. With the
 * publication preset, a checked copy with defaults filled in takes the record's place.
 */
#include "tickmark/chart/stacked_chart.hpp"

#include <new>

#include "tickmark/backend/internal/input_limits.hpp"

#include "tickmark/chart/internal/line_chart_draw.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/stacked_chart_layout.hpp"

namespace tickmark {
namespace {

// The stacked chart's part of the render frame: each panel drawn as a line chart in its box.
struct StackedChartKind {
  // A reference, so the chart must outlive this object; Render keeps it alive until RenderFrame
  // returns.
  const StackedChart& record;

  void Validate() const {
    if (auto err = internal::CheckStackedChart(record)) throw *err;
  }

  [[nodiscard]] internal::LayoutOrError<internal::StackedChartLayout> LayOut(
      const internal::RenderContext& context) const {
    return internal::LayOutStackedChart(record, context);
  }

  void DrawBody(const internal::RenderContext& context,
                const internal::StackedChartLayout& layout) const {
    // Panels, Layouts and Boxes are parallel lists: index i must mean the same panel in each.
    for (std::size_t i = 0; i < layout.Panels.size(); ++i) {
      const Chart& panel = layout.Panels[i];
      const internal::RenderContext panelContext = internal::PanelContext(context, panel);
      internal::DrawLineChartBody(panel, panelContext, layout.Layouts[i]);
      // Elements follow the body, so they are painted over their own panel's lines.
      internal::DrawElements(panel.Elements, context.R,
                             internal::LineChartElementContext(panel, panelContext,
                                                               layout.Layouts[i], layout.Boxes[i]));
    }
  }

  void DrawTitle(const internal::RenderContext& context) const {
    if (record.Preset == Preset::Publication) {
      internal::DrawWrappedTitle(context, record.Title, record.TitleStyle, record.Box());
      return;
    }
    internal::DrawLineChartTitle(context, record.Title, record.TitleStyle);
  }

  // The record's own elements see one canvas spanning every panel.
  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::StackedChartLayout& layout) const {
    // Growing from the first canvas, not from a default Box, keeps the origin out of the result.
    // front() requires at least one panel.
    Box all = layout.Layouts.front().Canvas;
    for (const auto& l : layout.Layouts)
      all = all.Grow(l.Canvas);
    Box area = layout.Boxes.front();
    for (const auto& b : layout.Boxes)
      area = area.Grow(b);
    ElementContext elements = internal::BaseElementContext(context, all, area);
    elements.PublicationPreset = record.Preset == Preset::Publication;
    return elements;
  }
};

}  // namespace

// The try block spans the whole body, so running out of memory while copying the record is handled
// like running out while drawing. Validation errors pass through unchanged.
void StackedChart::Render(const RendererProvider& rp, std::ostream& w) const try {
  if (Preset == Preset::Publication) {
    // Checked before the panels' lists are copied into the resolved record.
    if (auto err = internal::CheckStackedChart(*this)) throw *err;
    // The chart is const, so the defaults go into a local copy, which the adapter refers to during
    // the call.
    const StackedChart resolved = internal::WithPublicationDefaults(*this);
    internal::RenderFrame(StackedChartKind{resolved}, rp, w);
    return;
  }
  internal::RenderFrame(StackedChartKind{*this}, rp, w);
} catch (const std::bad_alloc&) {
  internal::ThrowOutOfMemory();
}

// The type is qualified because the member of the same name hides it inside the class. The result
// is a reference, either to the chart's own palette or to the shared default.
const tickmark::ColorPalette& StackedChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *DefaultColorPalette;
}

tickmark::Box StackedChart::Box() const noexcept {
  return internal::LineChartBox(Background, GetWidth(), GetHeight());
}

}  // namespace tickmark
