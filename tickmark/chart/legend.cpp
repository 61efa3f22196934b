#include "tickmark/chart/legend.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

// Space between the frame and the rows.
constexpr std::int64_t kLegendPadding = 5;
// Gap between the end of a label and the start of its sample line.
constexpr std::int64_t kLineTextGap = 5;
// Added, with the gap, to the widest label when sizing the box: the shortest sample line.
constexpr std::int64_t kLineLengthMinimum = 25;
// Vertical space between two listed rows.
constexpr std::int64_t kRowGap = 20;

// Layout sums saturate: the element may be called with any box.
constexpr std::int64_t Add(std::int64_t a, std::int64_t b) noexcept {
  return util::Math::AddSaturating(a, b);
}

void DrawLegend(const std::optional<Style>& userDefaults, Renderer& r,
                const ElementContext& context) {
  const Box& cb = context.CanvasBox;
  Style legendStyle = context.Defaults.InheritFrom(LegendDefaults());
  if (userDefaults) legendStyle = userDefaults->InheritFrom(legendStyle);

  // The listed series: labels and the styles of their sample lines, in series order. The position
  // counts every series, listed or not, so the colours match the ones the chart draws with.
  std::vector<std::string> labels;
  std::vector<Style> lines;
  for (std::size_t index = 0; index < context.Series.size(); ++index) {
    const auto& s = context.Series[index];
    if (!s || dynamic_cast<const AnnotationSeries*>(s.get()) != nullptr) continue;
    const Style style = s->GetStyle();
    if (!style.IsZero() && !style.Show) continue;
    labels.push_back(s->GetName());
    const Style defaults =
        context.SeriesDefaults ? context.SeriesDefaults(static_cast<int>(index)) : Style{};
    lines.push_back(style.InheritFrom(defaults));
  }

  Box legend{.Top = cb.Top, .Left = cb.Left, .Right = 0, .Bottom = 0};
  Box content{.Top = Add(cb.Top, kLegendPadding),
              .Left = Add(cb.Left, kLegendPadding),
              .Right = Add(cb.Left, kLegendPadding),
              .Bottom = Add(cb.Top, kLegendPadding)};

  const Style textOptions = legendStyle.GetTextOptions();
  textOptions.WriteToRenderer(r);
  int labelCount = 0;
  for (const auto& label : labels) {
    if (label.empty()) continue;
    const Box tb = r.MeasureText(label);
    if (labelCount > 0) content.Bottom = Add(content.Bottom, kRowGap);
    content.Bottom = Add(content.Bottom, tb.Height());
    const std::int64_t right =
        Add(Add(content.Left, tb.Width()), kLineTextGap + kLineLengthMinimum);
    content.Right = util::Math::MaxInt({content.Right, right});
    ++labelCount;
  }

  legend = legend.Grow(content);
  legend.Right = Add(content.Right, kLegendPadding);
  legend.Bottom = Add(content.Bottom, kLegendPadding);
  Draw::Box(r, legend, legendStyle);

  textOptions.WriteToRenderer(r);
  std::int64_t ycursor = content.Top;
  const std::int64_t tx = content.Left;
  int legendCount = 0;
  for (std::size_t x = 0; x < labels.size(); ++x) {
    const std::string& label = labels[x];
    if (label.empty()) continue;
    if (legendCount > 0) ycursor = Add(ycursor, kRowGap);
    const Box tb = r.MeasureText(label);
    const std::int64_t ty = Add(ycursor, tb.Height());
    r.Text(label, util::ClampInt(tx), util::ClampInt(ty));
    const std::int64_t th2 = tb.Height() >> 1;
    const std::int64_t lx = Add(Add(tx, tb.Width()), kLineTextGap);
    const std::int64_t ly = util::Math::SubSaturating(ty, th2);
    const std::int64_t lx2 = util::Math::SubSaturating(content.Right, kLineTextGap);
    r.SetStrokeColor(lines[x].GetStrokeColor());
    r.SetStrokeWidth(lines[x].GetStrokeWidth());
    r.SetStrokeDashArray(lines[x].GetStrokeDashArray());
    internal::StrokeLine(r, lx, ly, lx2, ly);
    ycursor = Add(ycursor, tb.Height());
    ++legendCount;
  }
}

}  // namespace

Style LegendDefaults() {
  return {.StrokeWidth = 1,
          .StrokeColor = DefaultAxisColor,
          .FillColor = ColorWhite,
          .FontSize = 8,
          .FontColor = DefaultTextColor};
}

Renderable Legend(const Chart& /*c*/) {
  return [](Renderer& r, const ElementContext& context) { DrawLegend(std::nullopt, r, context); };
}

Renderable Legend(const Chart& /*c*/, const Style& userDefaults) {
  return [userDefaults](Renderer& r, const ElementContext& context) {
    DrawLegend(userDefaults, r, context);
  };
}

}  // namespace tickmark
