#include "tickmark/chart/chart.hpp"

#include <new>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/chart/internal/element_room_layout.hpp"
#include "tickmark/chart/internal/line_chart_draw.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/record_limits.hpp"
#include "tickmark/chart/internal/render_frame.hpp"

namespace tickmark {
namespace {

// The line chart's part of the render frame.
struct LineChartKind {
  const Chart& record;

  void Validate() const {
    if (auto err = internal::CheckLineChartSeries(record)) throw *err;
  }

  [[nodiscard]] internal::LayoutOrError<internal::LineChartLayout> LayOut(
      const internal::RenderContext& context) const {
    Box chartBox = record.Box();
    if (record.Preset == Preset::Publication) {
      chartBox = internal::BelowWrappedTitle(context, record.Title, record.TitleStyle, chartBox);
    }
    return internal::LayOutLineChartAroundElements(record, context, chartBox);
  }

  void DrawBody(const internal::RenderContext& context,
                const internal::LineChartLayout& layout) const {
    internal::DrawLineChartBody(record, context, layout);
  }

  void DrawTitle(const internal::RenderContext& context) const {
    if (record.Preset == Preset::Publication) {
      internal::DrawWrappedTitle(context, record.Title, record.TitleStyle, record.Box());
      return;
    }
    internal::DrawLineChartTitle(context, record.Title, record.TitleStyle);
  }

  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::LineChartLayout& layout) const {
    return internal::LineChartElementContext(record, context, layout, record.Box());
  }
};

}  // namespace

void Chart::Render(const RendererProvider& rp, std::ostream& w) const try {
  internal::CheckRecordLimits(*this);
  if (Preset == Preset::Publication) {
    const Chart resolved = internal::WithPublicationDefaults(*this);
    internal::RenderFrame(LineChartKind{resolved}, rp, w);
    return;
  }
  internal::RenderFrame(LineChartKind{*this}, rp, w);
} catch (const std::bad_alloc&) {
  internal::ThrowOutOfMemory();
}

const tickmark::ColorPalette& Chart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *DefaultColorPalette;
}

tickmark::Box Chart::Box() const noexcept {
  return internal::LineChartBox(Background, GetWidth(), GetHeight());
}

}  // namespace tickmark
