#include "tickmark/chart/bar_chart.hpp"

#include <algorithm>

#include "tickmark/chart/internal/bar_chart_layout.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

using internal::kAxisLabelMargin;
using internal::kTickLength;

using internal::StrokeLine;
using util::Math::AddSaturating;
using util::Math::SubSaturating;

// From the canvas' right edge to the y axis' labels.
constexpr std::int64_t kYLabelOffset = 15;

// The bar chart's part of the render frame.
struct BarChartKind {
  const BarChart& record;

  void Validate() const { internal::ValidateBarChart(record); }

  [[nodiscard]] internal::LayoutOrError<internal::BarChartLayout> LayOut(
      const internal::RenderContext& context, const internal::BarChartSettings& settings) const {
    return internal::LayOutBarChart(record, settings, context);
  }

  void DrawBody(const internal::RenderContext& context, const internal::BarChartSettings& settings,
                const internal::BarChartLayout& layout) const {
    DrawBars(context, settings, layout);
    DrawXAxis(context, settings, layout);
    DrawYAxis(context, settings, layout);
  }

  void DrawTitle(const internal::RenderContext& context,
                 const internal::BarChartSettings& settings) const {
    internal::DrawValuesChartTitle(context, record.Title, settings.TitleStyle,
                                   internal::BarChartBox(record));
  }

  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::BarChartSettings& /*settings*/,
                                        const internal::BarChartLayout& layout) const {
    return internal::BaseElementContext(context, layout.Canvas, internal::BarChartBox(record));
  }

  void DrawBars(const internal::RenderContext& context, const internal::BarChartSettings& settings,
                const internal::BarChartLayout& layout) const {
    const Box& canvas = layout.Canvas;
    const std::int64_t slot = AddSaturating(layout.Bars.Width, layout.Bars.Spacing);
    const std::int64_t bs2 = layout.Bars.Spacing >> 1;
    std::int64_t xoffset = canvas.Left;
    const std::int64_t base = internal::BarsFromZero(settings)
                                  ? SubSaturating(canvas.Bottom, layout.YRange->Translate(0))
                                  : canvas.Bottom;
    for (std::size_t i = 0; i < record.Bars.size(); ++i) {
      const Value& bar = record.Bars[i];
      const std::int64_t bxl = AddSaturating(xoffset, bs2);
      const std::int64_t bxr = AddSaturating(bxl, layout.Bars.Width);
      const std::int64_t by = SubSaturating(canvas.Bottom, layout.YRange->Translate(bar.Value));
      Draw::Box(context.R, Box{std::min(by, base), bxl, bxr, std::max(by, base), false},
                bar.Style.InheritFrom(
                    internal::BarChartBarDefaults(context.Palette, internal::PaletteIndex(i))));
      xoffset = AddSaturating(xoffset, slot);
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
    const std::int64_t slot = AddSaturating(layout.Bars.Width, layout.Bars.Spacing);
    const std::int64_t bottom = canvas.Bottom;

    StrokeLine(r, canvas.Left, bottom, canvas.Right, bottom);
    StrokeLine(r, canvas.Left, bottom, canvas.Left, AddSaturating(bottom, kTickLength));

    // Shared baselines hang every label's lines from one set of baselines.
    const bool oneBaseline = settings.SharedLabelBaselines;
    const std::int64_t lineHeight =
        oneBaseline ? internal::TallestLabelLine(r, record.Bars, slot, axisStyle) : 0;
    std::int64_t cursor = canvas.Left;
    for (std::size_t i = 0; i < record.Bars.size(); ++i) {
      const Box barLabelBox{AddSaturating(bottom, kAxisLabelMargin), cursor,
                            AddSaturating(cursor, slot), context.Height, false};
      const std::string& label = record.Bars[i].Label;
      if (!label.empty() && oneBaseline) {
        internal::TextOnBaselines(r, label, barLabelBox, axisStyle, lineHeight);
      } else if (!label.empty()) {
        Draw::TextWithin(r, label, barLabelBox, axisStyle);
      }
      axisStyle.WriteToRenderer(r);
      if (i + 1 < record.Bars.size()) {
        StrokeLine(r, barLabelBox.Right, bottom, barLabelBox.Right,
                   AddSaturating(bottom, kTickLength));
      }
      cursor = barLabelBox.Right;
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
    const std::int64_t right = canvas.Right;

    StrokeLine(r, right, canvas.Top, right, canvas.Bottom);
    StrokeLine(r, right, canvas.Bottom, AddSaturating(right, kTickLength), canvas.Bottom);

    const Style strokeOptions = axisStyle.GetStrokeOptions();
    const Style textOptions = axisStyle.GetTextOptions();
    for (const auto& t : layout.YTicks) {
      const std::int64_t ty = SubSaturating(canvas.Bottom, layout.YRange->Translate(t.Value));
      strokeOptions.WriteToRenderer(r);
      StrokeLine(r, right, ty, AddSaturating(right, kTickLength), ty);
      textOptions.WriteToRenderer(r);
      const Box tb = r.MeasureText(t.Label);
      Draw::Text(r, t.Label, AddSaturating(right, kYLabelOffset),
                 AddSaturating(ty, tb.Height() >> 1), axisStyle);
    }
  }
};

}  // namespace

void BarChart::Render(const RendererProvider& rp, std::ostream& w) const {
  internal::RenderChart<BarChartKind>(*this, rp, w);
}

const tickmark::ColorPalette& BarChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *AlternateColorPalette;
}

}  // namespace tickmark
