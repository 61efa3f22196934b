/*
 * Resolves the publication preset into copies of chart records, and measures and draws the titles,
 * bar labels and left axis names that go with it. Each resolver copies the record and fills unset
 * styles through one merge helper, so the caller's own record stays as it was. Title measuring and
 * title drawing share their box and style helpers, which keeps the reserved room equal to the text
 * drawn. The text functions write their options to the renderer they are given, so they change its
 * state.
 */
#include "tickmark/chart/internal/preset.hpp"

#include <algorithm>
#include <memory>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

// A line chart title's top unless its padding sets one, and its size unless its style sets one.
constexpr int kLineChartTitleTop = 10;
constexpr double kLineChartTitleFontSize = 18;

// Between a title's bottom and the plot.
constexpr std::int64_t kTitleGap = 10;

// From a y axis' labels to its name, as the plain axis places it.
constexpr std::int64_t kNameMargin = 20;

constexpr Color kGridColor{225, 225, 225, 255};

// Grouped counts as unset here, so options that ask for Grouped alone are treated as if nothing
// had been set.
bool IsZero(const TickOptions& o) {
  return !o.Round && !o.Calendar && o.LabelZone.empty() && o.Thousands == ThousandsStyle::Grouped;
}

TickOptions ReadableUnlessSet(const TickOptions& o) {
  if (IsZero(o)) return ReadableTickOptions();
  TickOptions resolved = o;
  // Options with any field set are not merged with the readable ones: setting just Round leaves
  // Calendar off, and only an empty zone is filled in.
  if (resolved.LabelZone.empty()) resolved.LabelZone = "UTC";
  return resolved;
}

// An entirely unset style takes the preset's; a style with fields set keeps them and its Show,
// and takes the preset's values for the fields it leaves unset.
Style Over(const Style& s, const Style& preset) {
  // Show is tested on its own so that a style with nothing but Show set goes through the merge
  // below.
  if (s.IsZero() && !s.Show) return preset;
  Style merged = s.InheritFrom(preset);
  // The caller's Show decides, whatever the preset says: a style with width 3 and Show unset, laid
  // over the axis line, keeps width 3 and stays hidden.
  merged.Show = s.Show;
  return merged;
}

const Style kShown{.Show = true};
const Style kAxisLine{.Show = true, .StrokeWidth = 1};

template <class Axis>
void ResolveAxis(Axis& a) {
  a.Style = Over(a.Style, kAxisLine);
  if (!a.Name.empty()) a.NameStyle = Over(a.NameStyle, kShown);
  a.TickOptions = ReadableUnlessSet(a.TickOptions);
  a.GridMajorStyle = Over(a.GridMajorStyle, PresetGridStyle());
}

std::shared_ptr<const ColorPalette> PaletteUnlessSet(const std::shared_ptr<const ColorPalette>& p) {
  return p ? p : ColorBlindSafePalette;
}

// Null entries are skipped, but hidden series count, since only the axis is compared.
bool HasSeriesOn(const Chart& c, YAxisType axis) {
  return std::any_of(c.Series.begin(), c.Series.end(),
                     [axis](const auto& s) { return s && s->GetYAxis() == axis; });
}

// The box a line or stacked chart's title wraps in with the preset: the chart box's width, from
// the title's top padding down.
Box WrappedTitleBox(const RenderContext& context, const Style& titleStyle,
                    const Box& chartBox) noexcept {
  // Only the width limits the wrapping. The bottom is the image's height rather than chartBox's.
  return {util::ClampInt(titleStyle.Padding.GetTop(kLineChartTitleTop)), chartBox.Left,
          chartBox.Right, context.Height, false};
}

Style WrappedTitleStyle(const RenderContext& context, const Style& titleStyle) {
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
  // A rotation left by earlier drawing would turn the measured box and give the wrong height, so
  // it is cleared before the style's options are written.
  r.ClearTextRotation();
  style.GetTextOptions().WriteToRenderer(r);
  const std::vector<std::string> lines = Text::WrapFit(r, title, box.Width(), style);
  return util::Math::AddSaturating(box.Top, Text::MeasureLines(r, lines, style).Height());
}

}  // namespace

Box BelowWrappedTitle(const RenderContext& context, const std::string& title,
                      const Style& titleStyle, const Box& chartBox) {
  // The title is measured before BelowTitle sees whether it is empty or hidden, so the renderer's
  // text state changes even when chartBox comes back unchanged.
  return BelowTitle(chartBox, title, titleStyle,
                    WrappedTitleBottom(context.R, title, WrappedTitleStyle(context, titleStyle),
                                       WrappedTitleBox(context, titleStyle, chartBox)));
}

void DrawWrappedTitle(const RenderContext& context, const std::string& title,
                      const Style& titleStyle, const Box& chartBox) {
  if (title.empty() || !titleStyle.Show) return;
  context.R.ClearTextRotation();
  Draw::TextWithin(context.R, title, WrappedTitleBox(context, titleStyle, chartBox),
                   WrappedTitleStyle(context, titleStyle));
}

Style PresetGridStyle() {
  return {.Show = true, .StrokeWidth = 1, .StrokeColor = kGridColor};
}

Chart WithPublicationDefaults(const Chart& c) {
  Chart r = c;
  if (!r.Title.empty()) r.TitleStyle = Over(r.TitleStyle, kShown);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  ResolveAxis(r.XAxis);
  // A y axis without series is not resolved, so the preset does not switch it on.
  if (HasSeriesOn(c, YAxisPrimary)) ResolveAxis(r.YAxis);
  if (HasSeriesOn(c, YAxisSecondary)) {
    ResolveAxis(r.YAxisSecondary);
    // One set of grid lines is enough: the primary axis' when it has series.
    if (HasSeriesOn(c, YAxisPrimary) && c.YAxisSecondary.GridMajorStyle.IsZero() &&
        !c.YAxisSecondary.GridMajorStyle.Show) {
      // The test reads c because ResolveAxis has already filled r's grid style. A grid the caller
      // set on the secondary axis is kept.
      r.YAxisSecondary.GridMajorStyle = Style{};
    }
  }
  for (auto& s : r.Series) {
    const auto* cs = dynamic_cast<const CandlestickSeries*>(s.get());
    if (cs == nullptr) continue;
    // The copied record still points at the caller's series, so the flag is set on a new object.
    // The cast yields null for null entries and other series types, which stay shared.
    auto coloured = std::make_shared<CandlestickSeries>(*cs);
    coloured->DirectionColors = true;
    s = std::move(coloured);
  }
  return r;
}

StackedChart WithPublicationDefaults(const StackedChart& c) {
  StackedChart r = c;
  if (!r.Title.empty()) r.TitleStyle = Over(r.TitleStyle, kShown);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  for (std::size_t i = 0; i < r.Panels.size(); ++i) {
    Chart& panel = r.Panels[i].Chart;
    panel = WithPublicationDefaults(c.Panels[i].Chart);
    // Resolving a chart leaves its Preset field alone. YAxisSide and RenderYAxis read that field,
    // so without this line a panel would get the preset's styles but the default axis sides.
    panel.Preset = Preset::Publication;
    // A panel without a palette of its own takes the stacked chart's, as without the preset.
    panel.ColorPalette = c.Panels[i].Chart.ColorPalette;
  }
  return r;
}

BarChart WithPublicationDefaults(const BarChart& c) {
  BarChart r = c;
  if (!r.Title.empty()) r.TitleStyle = Over(r.TitleStyle, kShown);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  r.XAxis = Over(r.XAxis, kAxisLine);
  r.YAxis.Style = Over(r.YAxis.Style, kAxisLine);
  r.YAxis.TickOptions = ReadableUnlessSet(r.YAxis.TickOptions);
  return r;
}

PieChart WithPublicationDefaults(const PieChart& c) {
  PieChart r = c;
  if (!r.Title.empty()) r.TitleStyle = Over(r.TitleStyle, kShown);
  r.ColorPalette = PaletteUnlessSet(r.ColorPalette);
  return r;
}

YAxisType YAxisSide(const Chart& c, YAxisType slot) noexcept {
  if (c.Preset != Preset::Publication) return slot;
  return slot == YAxisPrimary ? YAxisSecondary : YAxisPrimary;
}

void RenderYAxis(const Chart& c, const YAxis& axis, Renderer& r, const Box& canvasBox,
                 const Range& range, const Style& defaults, const std::vector<Tick>& ticks,
                 YAxisType side) {
  // YAxisSecondary as a side means left of the canvas, whichever slot the axis comes from.
  const bool leftName = c.Preset == Preset::Publication && side == YAxisSecondary &&
                        axis.NameStyle.Show && !axis.Name.empty();
  if (!leftName) {
    axis.Render(r, canvasBox, range, defaults, ticks, side);
    return;
  }
  YAxis unnamed = axis;
  // With its name cleared, the axis draws everything else as usual, and the name is then drawn
  // separately below.
  unnamed.Name.clear();
  unnamed.Render(r, canvasBox, range, defaults, ticks, side);

  using util::Math::AddSaturating;
  using util::Math::SubSaturating;
  const Style tickStyle = axis.TickStyle.InheritFrom(axis.Style.InheritFrom(defaults));
  std::int64_t maxTextWidth = 0;
  for (const auto& t : ticks) {
    maxTextWidth = std::max(maxTextWidth, Draw::MeasureText(r, t.Label, tickStyle).Width());
  }
  const std::int64_t sw = util::TruncInt64(tickStyle.GetStrokeWidth(defaults.GetStrokeWidth()));
  // The -90 turn comes last in the chain, so it applies only when neither the name style nor the
  // defaults set a rotation.
  const Style nameStyle =
      axis.NameStyle.InheritFrom(defaults.InheritFrom(Style{.TextRotationDegrees = -90}));
  nameStyle.GetTextOptions().WriteToRenderer(r);
  const Box nb = Draw::MeasureText(r, axis.Name, nameStyle);  // turned: the height is the length
  // With the canvas at 100, a 1 pixel stroke, labels up to 30 wide and the margin of 20, the name
  // goes at 49. Without ticks the label width is 0.
  const std::int64_t x =
      SubSaturating(canvasBox.Left, AddSaturating(AddSaturating(sw, maxTextWidth), kNameMargin));
  // The text runs upwards from y, so half its length is added to the canvas' middle: top 50,
  // height 300 and a name 80 long give 240, and the name spans 240 to 160 around 200.
  const std::int64_t y = canvasBox.Top + (canvasBox.Height() >> 1) + (nb.Height() >> 1);
  Draw::Text(r, axis.Name, x, y, nameStyle);
}

std::int64_t TallestLabelLine(Renderer& r, const Values& bars, std::int64_t width,
                              const Style& style) {
  std::int64_t tallest = 0;
  for (const auto& bar : bars) {
    if (bar.Label.empty()) continue;
    // Written again for each label, so that every one is measured with this style whatever
    // wrapping the previous one left in the renderer. Without any labels the result is 0.
    style.GetTextOptions().WriteToRenderer(r);
    for (const auto& line : Text::WrapFit(r, bar.Label, width, style)) {
      tallest = std::max(tallest, r.MeasureText(line).Height());
    }
  }
  return tallest;
}

void TextOnBaselines(Renderer& r, const std::string& text, const Box& box, const Style& style,
                     std::int64_t lineHeight) {
  using util::Math::AddSaturating;
  using util::Math::SubSaturating;
  style.GetTextOptions().WriteToRenderer(r);
  const std::int64_t spacing = style.GetTextLineSpacing();
  std::int64_t y = box.Top;
  for (const auto& line : Text::WrapFit(r, text, box.Width(), style)) {
    const std::int64_t width = r.MeasureText(line).Width();
    std::int64_t x = box.Left;
    if (style.GetTextHorizontalAlign() == TextHorizontalAlignCenter) {
      // A 60 pixel line in a 100 pixel box starts 20 in. A line wider than the box gets a negative
      // offset and sticks out equally on both sides.
      x = AddSaturating(box.Left, SubSaturating(box.Width(), width) >> 1);
    } else if (style.GetTextHorizontalAlign() == TextHorizontalAlignRight) {
      x = SubSaturating(box.Right, width);
    }
    y = AddSaturating(y, lineHeight);
    r.Text(util::SanitizeUtf8(line), util::ClampInt(x), util::ClampInt(y));
    y = AddSaturating(y, spacing);
  }
  // The style is gone from the renderer after this, so later drawing has to write its own options.
  r.ResetStyle();
}

Box BelowTitle(const Box& bounds, const std::string& title, const Style& titleStyle,
               std::int64_t titleBottom) {
  if (title.empty() || !titleStyle.Show) return bounds;
  Box b = bounds;
  // The top only ever moves down: a title ending at 50 asks for 60, but bounds already starting at
  // 80 keep 80.
  b.Top = std::max(b.Top, util::Math::AddSaturating(titleBottom, kTitleGap));
  return b;
}

std::int64_t ValuesChartTitleBottom(const RenderContext& context, const std::string& title,
                                    const Style& titleStyle, const Box& box) {
  // Unset title fields come from the defaults, with a font size based on the image's smaller side,
  // not on box.
  const Style style = titleStyle.InheritFrom(TitleDefaults(
      context.Palette, context.Font, TitleFontSize(std::min(context.Width, context.Height))));
  return WrappedTitleBottom(context.R, title, style, box);
}

}  // namespace tickmark::internal
