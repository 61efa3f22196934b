/*
 * Reserves room for and draws wrapped titles, a secondary y axis' name on the left, and text lines
 * set on shared baselines. Measuring and drawing a title go through the same box and style
 * helpers, so the space kept free matches the text that is drawn; changing one side alone would
 * make them disagree. Text is measured through the renderer, so its text options are written to it
 * before a measurement is taken.
 */
#include "tickmark/chart/internal/preset.hpp"

#include <algorithm>
#include <memory>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

constexpr Color kGridColor{225, 225, 225, 255};

// The box a line or stacked chart's title wraps in with the preset: the chart box's width, from
// the title's top padding down.
Box WrappedTitleBox(const RenderContext& context, const Style& titleStyle,
                    const Box& chartBox) noexcept {
  // The top is the title's own top padding and not the chart box's top, so the title can start
  // above the chart area.
  return {Pixels{titleStyle.Padding.GetTop(kLineChartTitleTop)}.ToInt(), chartBox.Left,
          chartBox.Right, context.Height, false};
}

Style WrappedTitleStyle(const RenderContext& context, const Style& titleStyle) {
  // Fields set in titleStyle win, and the ones here just fill the gaps.
  return titleStyle.InheritFrom(Style{.FontSize = kLineChartTitleFontSize,
                                      .FontColor = context.Palette.TextColor(),
                                      .Font = context.Font,
                                      .TextHorizontalAlign = TextHorizontalAlignCenter,
                                      .TextVerticalAlign = TextVerticalAlignTop,
                                      .TextWrap = TextWrapWord});
}

// The bottom of title wrapped inside box with style.
std::int64_t WrappedTitleBottom(Renderer& r, const std::string& title, const Style& style,
                                const Box& box) {
  // A rotation left over from earlier text would distort the measured height, so it is cleared
  // before the options are written.
  r.ClearTextRotation();
  style.GetTextOptions().WriteToRenderer(r);
  const std::vector<std::string> lines = Text::WrapFit(r, title, box.Width(), style);
  return (Pixels{box.Top} + Text::MeasureLines(r, lines, style).Height()).Value();
}

}  // namespace

Box BelowWrappedTitle(const RenderContext& context, const std::string& title,
                      const Style& titleStyle, const Box& chartBox) {
  // The title is measured even when it is empty or hidden; BelowTitle then ignores the result and
  // returns chartBox unchanged.
  return BelowTitle(chartBox, title, titleStyle,
                    WrappedTitleBottom(context.R, title, WrappedTitleStyle(context, titleStyle),
                                       WrappedTitleBox(context, titleStyle, chartBox)));
}

void DrawWrappedTitle(const RenderContext& context, const std::string& title,
                      const Style& titleStyle, const Box& chartBox) {
  // The same condition as in BelowTitle, so room is kept exactly when the title is drawn.
  if (title.empty() || !titleStyle.Show) return;
  context.R.ClearTextRotation();
  Draw::TextWithin(context.R, title, WrappedTitleBox(context, titleStyle, chartBox),
                   WrappedTitleStyle(context, titleStyle));
}

Style PresetGridStyle() {
  return {.Show = true, .StrokeWidth = 1, .StrokeColor = kGridColor};
}

void RenderYAxis(const YAxis& axis, bool nameOnItsSide, Renderer& r, const Box& canvasBox,
                 const Range& range, const Style& defaults, const std::vector<Tick>& ticks,
                 YAxisType side) {
  // The axis' own Render handles every other case; a shown name on the left is drawn separately
  // below.
  const bool leftName =
      nameOnItsSide && side == YAxisSecondary && axis.NameStyle.Show && !axis.Name.empty();
  if (!leftName) {
    axis.Render(r, canvasBox, range, defaults, ticks, side);
    return;
  }
  YAxis unnamed = axis;
  unnamed.Name.clear();
  unnamed.Render(r, canvasBox, range, defaults, ticks, side);

  // Tick style goes before axis style, and that before the defaults, so the labels are measured in
  // the style that applies to them.
  const Style tickStyle = axis.TickStyle.InheritFrom(axis.Style.InheritFrom(defaults));
  Pixels maxTextWidth{0};
  // The widest label decides how far out the name goes. Without ticks the width stays 0.
  for (const auto& t : ticks) {
    maxTextWidth = std::max(maxTextWidth, Pixels{Draw::MeasureText(r, t.Label, tickStyle).Width()});
  }
  // A fractional stroke width is cut to whole pixels: 1.5 counts as 1.
  const Pixels sw{util::TruncInt64(tickStyle.GetStrokeWidth(defaults.GetStrokeWidth()))};
  // The quarter turn is the last fallback, so a rotation set in the name style or the defaults
  // replaces it.
  const Style nameStyle =
      axis.NameStyle.InheritFrom(defaults.InheritFrom(Style{.TextRotationDegrees = -90}));
  nameStyle.GetTextOptions().WriteToRenderer(r);
  const Box nb = Draw::MeasureText(r, axis.Name, nameStyle);  // turned: the height is the length
  // With the canvas at 100, a stroke of 1 and labels up to 40 wide, the name is placed at 59 less
  // the margin.
  const Pixels x = Pixels{canvasBox.Left} - (sw + maxTextWidth + kYAxisNameMargin);
  // The turned text runs upwards from its start, so it starts half its length below the canvas'
  // middle. For a top of 20, a height of 200 and a name 60 long, that is 150, and the name spans
  // 90 to 150 around 120.
  const Pixels y =
      Pixels{canvasBox.Top} + Pixels{canvasBox.Height()}.Half() + Pixels{nb.Height()}.Half();
  Draw::Text(r, axis.Name, x.Value(), y.Value(), nameStyle);
}

std::int64_t TallestLabelLine(Renderer& r, const Values& bars, std::int64_t width,
                              const Style& style) {
  std::int64_t tallest = 0;
  for (const auto& bar : bars) {
    if (bar.Label.empty()) continue;
    style.GetTextOptions().WriteToRenderer(r);
    for (const auto& line : Text::WrapFit(r, bar.Label, width, style)) {
      // Lines are measured one by one, so the result is the height of a single line and not of a
      // wrapped block. It is 0 when no bar has a label.
      tallest = std::max(tallest, r.MeasureText(line).Height());
    }
  }
  return tallest;
}

void TextOnBaselines(Renderer& r, const std::string& text, const Box& box, const Style& style,
                     std::int64_t lineHeight) {
  style.GetTextOptions().WriteToRenderer(r);
  const int spacing = style.GetTextLineSpacing();
  Pixels y{box.Top};
  for (const auto& line : Text::WrapFit(r, text, box.Width(), style)) {
    const std::int64_t width = r.MeasureText(line).Width();
    Pixels x{box.Left};
    if (style.GetTextHorizontalAlign() == TextHorizontalAlignCenter) {
      // Half of the free width goes to the left: a 60 pixel line in a 100 pixel box starts 20 in.
      x += (Pixels{box.Width()} - width).Half();
    } else if (style.GetTextHorizontalAlign() == TextHorizontalAlignRight) {
      x = Pixels{box.Right} - width;
    }
    // The line is drawn at its baseline, so y moves down before drawing. With a top of 100, a line
    // height of 12 and a spacing of 5, the baselines are 112 and 129, whatever the height of each
    // line's own letters.
    y += lineHeight;
    r.Text(util::SanitizeUtf8(line), x.ToInt(), y.ToInt());
    y += spacing;
  }
  // Keeps this text's style from carrying over into whatever is drawn next.
  r.ResetStyle();
}

Box BelowTitle(const Box& bounds, const std::string& title, const Style& titleStyle,
               std::int64_t titleBottom) {
  if (title.empty() || !titleStyle.Show) return bounds;
  Box b = bounds;
  // The top can move down but not up: a title that ends well above the bounds leaves them as they
  // were.
  b.Top = std::max(b.Top, (Pixels{titleBottom} + kTitleGap).Value());
  return b;
}

std::int64_t ValuesChartTitleBottom(const RenderContext& context, const std::string& title,
                                    const Style& titleStyle, const Box& box) {
  // The fallback font size follows the smaller image side, so a 1024 by 400 image is sized by 400.
  const Style style = titleStyle.InheritFrom(TitleDefaults(
      context.Palette, context.Font, TitleFontSize(std::min(context.Width, context.Height))));
  return WrappedTitleBottom(context.R, title, style, box);
}

}  // namespace tickmark::internal
