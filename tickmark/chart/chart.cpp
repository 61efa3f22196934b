#include "tickmark/chart/chart.hpp"

#include <new>
#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/record_limits.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark {
namespace {

constexpr int kTitleFontSize = 18;
constexpr int kTitleTop = 10;

// The line chart's part of the render frame.
struct LineChartKind {
  const Chart& record;

  void Validate() const {
    if (auto err = internal::CheckLineChartSeries(record)) throw *err;
  }

  [[nodiscard]] internal::LayoutOrError<internal::LineChartLayout> LayOut(
      const internal::RenderContext& context) const {
    Box bounds = record.Box();
    if (record.Preset == Preset::Publication) {
      bounds = internal::BelowTitle(
          bounds, record.Title, record.TitleStyle,
          internal::WrappedTitleBottom(context.R, record.Title, TitleStyle(context),
                                       internal::LineChartTitleBox(record)));
    }
    return internal::LayOutLineChart(record, context, bounds);
  }

  void DrawBody(const internal::RenderContext& context,
                const internal::LineChartLayout& layout) const {
    Renderer& r = context.R;
    const Chart& c = record;
    Draw::Box(r, layout.Canvas,
              c.Canvas.InheritFrom(internal::LineChartCanvasDefaults(context.Palette)));

    const Style axes = internal::LineChartAxesDefaults(context.Palette, context.Font);
    const auto& ranges = layout.Ranges;
    const auto& ticks = layout.Ticks;
    if (c.XAxis.Style.Show) c.XAxis.Render(r, layout.Canvas, *ranges.X, axes, ticks.X);
    if (c.YAxis.Style.Show) {
      internal::RenderYAxis(c, c.YAxis, r, layout.Canvas, *ranges.Y, axes, ticks.Y,
                            internal::YAxisSide(c, YAxisPrimary));
    }
    if (c.YAxisSecondary.Style.Show) {
      internal::RenderYAxis(c, c.YAxisSecondary, r, layout.Canvas, *ranges.YSecondary, axes,
                            ticks.YSecondary, internal::YAxisSide(c, YAxisSecondary));
    }

    for (std::size_t i = 0; i < c.Series.size(); ++i) {
      const Series* s = c.Series[i].get();
      if (s == nullptr || !internal::IsVisible(*s)) continue;
      const std::shared_ptr<Range>* y = ranges.ForY(s->GetYAxis());
      if (y == nullptr) continue;
      s->Render(
          r, layout.Canvas, *ranges.X, **y,
          internal::LineChartSeriesDefaults(context.Palette, context.Font, static_cast<int>(i)));
    }
  }

  void DrawTitle(const internal::RenderContext& context) const {
    const Chart& c = record;
    if (c.Title.empty() || !c.TitleStyle.Show) return;
    Renderer& r = context.R;
    if (c.Preset == Preset::Publication) {
      r.ClearTextRotation();
      Draw::TextWithin(r, c.Title, internal::LineChartTitleBox(c), TitleStyle(context));
      return;
    }
    // The title is never rotated, whatever rotation an earlier element left behind (the SVG
    // back-end keeps the rotation across ResetStyle).
    r.ClearTextRotation();
    r.SetFont(c.TitleStyle.GetFont(context.Font));
    r.SetFontColor(c.TitleStyle.GetFontColor(context.Palette.TextColor()));
    r.SetFontSize(c.TitleStyle.GetFontSize(kTitleFontSize));
    const Box textBox = r.MeasureText(c.Title);
    const std::int64_t titleX = (context.Width >> 1) - (textBox.Width() >> 1);
    const std::int64_t titleY =
        std::int64_t{util::ClampInt(c.TitleStyle.Padding.GetTop(kTitleTop))} + textBox.Height();
    r.Text(util::SanitizeUtf8(c.Title), util::ClampInt(titleX), util::ClampInt(titleY));
  }

  // The preset's title: wrapped at words and centred in the chart box from the title's top padding.
  [[nodiscard]] Style TitleStyle(const internal::RenderContext& context) const {
    return record.TitleStyle.InheritFrom(Style{.FontSize = kTitleFontSize,
                                               .FontColor = context.Palette.TextColor(),
                                               .Font = context.Font,
                                               .TextHorizontalAlign = TextHorizontalAlignCenter,
                                               .TextVerticalAlign = TextVerticalAlignTop,
                                               .TextWrap = TextWrapWord});
  }

  [[nodiscard]] ElementContext Elements(const internal::RenderContext& context,
                                        const internal::LineChartLayout& layout) const {
    ElementContext elements = internal::BaseElementContext(context, layout.Canvas);
    elements.Series = record.Series;
    elements.SeriesDefaults = [&palette = context.Palette, font = context.Font](int index) {
      return internal::LineChartSeriesDefaults(palette, font, index);
    };
    return elements;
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
  // Padding sides beyond the int range of pixels are clamped to it, so that the canvas sides, and
  // the layout sums over them, stay far from the int64 limits.
  using util::ClampInt;
  const tickmark::Box& p = Background.Padding;
  return tickmark::Box{
      ClampInt(p.GetTop(DefaultBackgroundPadding.Top)),
      ClampInt(p.GetLeft(DefaultBackgroundPadding.Left)),
      GetWidth() - std::int64_t{ClampInt(p.GetRight(DefaultBackgroundPadding.Right))},
      GetHeight() - std::int64_t{ClampInt(p.GetBottom(DefaultBackgroundPadding.Bottom))}};
}

std::optional<Error> Chart::validateSeries() const {
  for (const auto& s : Series) {
    if (!s) continue;
    if (auto err = s->Validate()) return err;
  }
  return std::nullopt;
}

tickmark::Style Chart::styleDefaultsSeries(int index) const {
  return internal::LineChartSeriesDefaults(GetColorPalette(), Font, index);
}

}  // namespace tickmark
