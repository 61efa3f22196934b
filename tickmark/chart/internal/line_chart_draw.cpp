/*
 * Paints a line chart from a finished layout and builds the contexts its elements work with.
 * DrawLineChartBody takes ranges and ticks as the layout gives them and computes none itself.
 * LineChartTitleBottom and DrawLineChartTitle go through the same two helpers, so the room
 * reported for the title matches where it is drawn. The element context comes in two stages: one
 * needs only a canvas box, the other adds what depends on the layout's ranges.
 */
#include "tickmark/chart/internal/line_chart_draw.hpp"

#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/core/internal/pixels.hpp"

#include "tickmark/series/draw.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

// Sets the renderer up for the title and returns its measured box.
Box PrepareTitle(const RenderContext& context, const std::string& title, const Style& titleStyle) {
  Renderer& r = context.R;
  // The title is never rotated, whatever rotation an earlier element left behind (the SVG
  // back-end keeps the rotation across ResetStyle).
  r.ClearTextRotation();
  // Font and size must be set before measuring, since MeasureText uses the renderer's current text
  // style.
  r.SetFont(titleStyle.GetFont(context.Font));
  r.SetFontColor(titleStyle.GetFontColor(context.Palette.TextColor()));
  r.SetFontSize(titleStyle.GetFontSize(kLineChartTitleFontSize));
  return r.MeasureText(title);
}

// The text's height is added to the top padding because the title is drawn upwards from this y:
// padding 10 and height 18 give 28.
std::int64_t TitleBaseline(const Style& titleStyle, const Box& textBox) {
  return (Pixels{Pixels{titleStyle.Padding.GetTop(kLineChartTitleTop)}.ToInt()} + textBox.Height())
      .Value();
}

}  // namespace

void DrawLineChartBody(const LineChartSettings& c, const RenderContext& context,
                       const LineChartLayout& layout) {
  Renderer& r = context.R;
  // The canvas goes first, then the axes, then the series in list order, so later series cover
  // earlier ones.
  Draw::Box(r, layout.Canvas, c.Canvas.InheritFrom(LineChartCanvasDefaults(context.Palette)));

  const Style axes = LineChartAxesDefaults(context.Palette, context.Font);
  const auto& ranges = layout.Ranges;
  const auto& ticks = layout.Ticks;
  if (c.XAxis.Style.Show) c.XAxis.Render(r, layout.Canvas, *ranges.X, axes, ticks.X);
  if (c.YAxis.Style.Show) {
    RenderYAxis(c.YAxis, c.YNameOnItsSide, r, layout.Canvas, *ranges.Y, axes, ticks.Y,
                c.SideOf(YAxisPrimary));
  }
  // A shown secondary axis dereferences its range, so the layout must have set one.
  if (c.YAxisSecondary.Style.Show) {
    RenderYAxis(c.YAxisSecondary, c.YNameOnItsSide, r, layout.Canvas, *ranges.YSecondary, axes,
                ticks.YSecondary, c.SideOf(YAxisSecondary));
  }

  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    const Series* s = c.Series[i].get();
    if (s == nullptr || !IsVisible(*s)) continue;
    const std::shared_ptr<Range>* y = ranges.ForY(s->GetYAxis());
    // No range for the series' axis means nothing to map its values with, so it is skipped.
    if (y == nullptr) continue;
    // i counts hidden and null series too, so hiding one leaves the default colours of the others
    // unchanged.
    s->Render(r, layout.Canvas, *ranges.X, **y,
              LineChartSeriesDefaults(context.Palette, context.Font, static_cast<int>(i)));
  }
}

std::int64_t LineChartTitleBottom(const RenderContext& context, const std::string& title,
                                  const Style& titleStyle) {
  if (title.empty() || !titleStyle.Show) return 0;
  return TitleBaseline(titleStyle, PrepareTitle(context, title, titleStyle));
}

void DrawLineChartTitle(const RenderContext& context, const std::string& title,
                        const Style& titleStyle) {
  if (title.empty() || !titleStyle.Show) return;
  const Box textBox = PrepareTitle(context, title, titleStyle);
  // An image 800 wide and a title 200 wide give 400 - 100 = 300.
  const Pixels titleX = Pixels{context.Width}.Half() - Pixels{textBox.Width()}.Half();
  context.R.Text(util::SanitizeUtf8(title), titleX.ToInt(),
                 Pixels{TitleBaseline(titleStyle, textBox)}.ToInt());
}

ElementContext LineChartSeriesElementContext(const LineChartSettings& c,
                                             const RenderContext& context, const Box& canvas,
                                             const Box& chartBox) {
  ElementContext elements = BaseElementContext(context, canvas, chartBox);
  elements.Legend = c.Legend;
  elements.Series = c.Series;
  // The palette is held by reference, so it must outlive the returned context; the font is
  // captured by copy.
  elements.SeriesDefaults = [&palette = context.Palette, font = context.Font](int index) {
    return LineChartSeriesDefaults(palette, font, index);
  };
  return elements;
}

ElementContext LineChartElementContext(const LineChartSettings& c, const RenderContext& context,
                                       const LineChartLayout& layout, const Box& chartBox) {
  ElementContext elements = LineChartSeriesElementContext(c, context, layout.Canvas, chartBox);
  elements.PlotArea = layout.Bounds;
  // Refers to c.Series itself, so c must outlive the context, while the canvas and the ranges
  // structure are copied. An index out of range, a null series or an axis without a range gives no
  // point.
  elements.ToPixels = [&series = c.Series, ranges = layout.Ranges, canvas = layout.Canvas](
                          int index, double x, double y) -> std::optional<ImagePoint> {
    if (index < 0 || static_cast<std::size_t>(index) >= series.size() || !series[index]) {
      return std::nullopt;
    }
    const std::shared_ptr<Range>* yrange = ranges.ForY(series[index]->GetYAxis());
    if (yrange == nullptr) return std::nullopt;
    // Pixels grow downwards, so y is taken from the bottom: with Left 50, Bottom 400 and
    // translated values 120 and 150, the point is (170, 250).
    return ImagePoint{.X = canvas.Left + ranges.X->Translate(x),
                      .Y = canvas.Bottom - (*yrange)->Translate(y)};
  };
  return elements;
}

}  // namespace tickmark::internal
