/*
 * Draws a colour scale as a strip beside or below the plot, with a frame, ticks, labels and an
 * optional name, and works out how much room that takes. The reserving pass and the drawing pass
 * each look up the scale, build an axis as long as the canvas side, generate ticks and measure the
 * text. Nothing is cached between them; they agree because both go through the same helpers with
 * the same options. A gap or size changed in the drawing code therefore has to change in the room
 * sum too, or the bar no longer fits what it reserved.
 */
#include "tickmark/chart/color_bar.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/axis/log_ticks.hpp"
#include "tickmark/axis/round_ticks.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/series/color_scale_provider.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {
namespace {

using internal::Pixels;
using internal::StrokeLine;

// Also used for a negative thickness, not just 0.
constexpr int kDefaultThickness = 14;
constexpr std::int64_t kPlotGap = 12;  // between the plot's labels and the strip
constexpr std::int64_t kTickLength = 4;
constexpr std::int64_t kLabelGap = 3;  // between a tick and its label
constexpr std::int64_t kNameGap = 6;   // between the labels and the name

// Takes the first match in series order. An empty name matches every series, and a match that is
// hidden or has no scale does not end the search, so a later series of the same name can still
// supply one.
std::optional<ColorScale> FindScale(const ElementContext& c, const std::string& name) {
  for (const auto& s : c.Series) {
    if (!s) continue;
    const Style style = s->GetStyle();
    // A style with nothing set counts as visible; Show is consulted only once the style holds
    // something.
    if (!style.IsZero() && !style.Show) continue;
    if (!name.empty() && s->GetName() != name) continue;
    const auto* p = dynamic_cast<const ColorScaleProvider*>(s.get());
    if (p == nullptr) continue;
    if (auto scale = p->GetColorScale()) return scale;
  }
  return std::nullopt;
}

// The strip's axis: linear, or log10 for a log norm; domain the strip's length.
std::unique_ptr<Range> AxisOf(const ColorScale& scale, std::int64_t length) {
  const ContinuousRangeFields f{
      .Min = scale.Norm.Min, .Max = scale.Norm.Max, .Domain = Pixels{length}.ToInt()};
  if (scale.Norm.Kind == NormKind::Log) return std::make_unique<LogRange>(f);
  return std::make_unique<ContinuousRange>(f);
}

std::vector<Tick> TicksOf(Renderer& r, const Range& axis, bool vertical, const Style& text,
                          const ValueFormatter& vf) {
  // The range type chosen in AxisOf decides the tick kind, so the norm need not be passed along.
  if (const auto* log = dynamic_cast<const LogRange*>(&axis)) {
    return GenerateLogTicks(r, *log, vertical, text, vf);
  }
  return GenerateRoundTicks(r, axis, vertical, text, vf, ThousandsStyle::Grouped);
}

Style TextStyle(const ColorBarOptions& o, const ElementContext& c) {
  const Style builtIn{.StrokeWidth = 1,
                      .StrokeColor = DefaultAxisColor,
                      .FontSize = internal::kAxisFontSize,
                      .FontColor = DefaultTextColor};
  // Precedence runs from the bar's own style, through the chart's element defaults, to the
  // built-in values.
  return o.Style.InheritFrom(c.Defaults.InheritFrom(builtIn));
}

// What a bar measures across: tick, gaps, the widest (or tallest) label, the name.
struct Across {
  std::int64_t Labels = 0;
  std::int64_t Name = 0;
};

// Gives extents perpendicular to the strip: widths for a vertical bar, heights for a horizontal
// one. Name stays 0 without a name, which Room takes as no name gap either.
Across Measure(Renderer& r, const std::vector<Tick>& ticks, const ColorBarOptions& o,
               const Style& text, bool vertical) {
  Across a;
  // The renderer measures with its current font, so the text options must be set before the loop.
  text.GetTextOptions().WriteToRenderer(r);
  for (const Tick& t : ticks) {
    const Box b = r.MeasureText(t.Label);
    a.Labels = std::max<std::int64_t>(a.Labels, vertical ? b.Width() : b.Height());
  }
  if (!o.Name.empty()) {
    // The name is measured with the rotation drawName uses, so the width here is that of the
    // turned text.
    const Style name = vertical ? Style{.TextRotationDegrees = 90}.InheritFrom(text) : text;
    a.Name = vertical ? Draw::MeasureText(r, o.Name, name).Width()
                      : Draw::MeasureText(r, o.Name, name).Height();
  }
  return a;
}

// Label and name extents come from caller fonts, unbounded: the sums saturate.
std::int64_t Room(const Across& a, std::int64_t thickness) {
  // Starting from a Pixels value makes every addition a saturating one. With thickness 14 and
  // labels 30 wide this is 12 + 14 + 4 + 3 + 30 = 63; a name 12 wide adds 6 + 12, giving 81.
  Pixels room = Pixels{kPlotGap} + thickness + kTickLength + kLabelGap + a.Labels;
  if (a.Name > 0) room += Pixels{kNameGap} + a.Name;
  return room.Value();
}

class ColorBarElement {
 public:
  explicit ColorBarElement(ColorBarOptions o) : o_(std::move(o)) {}

  // Only the side the bar sits on is filled in, as an amount of room and not a position. Without a
  // scale the box is empty and nothing is reserved.
  [[nodiscard]] Box Reserve(Renderer& r, const ElementContext& c) const {
    const auto scale = FindScale(c, o_.Series);
    if (!scale) return {};
    const bool vertical = o_.Placement != ColorBarPlacement::Below;
    const std::int64_t length = vertical ? c.CanvasBox.Height() : c.CanvasBox.Width();
    const Style text = TextStyle(o_, c);
    const auto axis = AxisOf(*scale, length);
    const Across a =
        Measure(r, TicksOf(r, *axis, vertical, text, o_.ValueFormatter), o_, text, vertical);
    const std::int64_t room = Room(a, thickness());
    return vertical ? Box{.Right = room} : Box{.Bottom = room};
  }

  // Inside this class Draw:: still names the drawing helpers, because lookup before :: ignores
  // functions such as this method.
  void Draw(Renderer& r, const ElementContext& c) const {
    const auto scale = FindScale(c, o_.Series);
    if (!scale) return;
    const bool vertical = o_.Placement != ColorBarPlacement::Below;
    const Box& canvas = c.CanvasBox;
    const std::int64_t length = vertical ? canvas.Height() : canvas.Width();
    if (length <= 0) return;
    const Style text = TextStyle(o_, c);
    const auto axis = AxisOf(*scale, length);
    const std::vector<Tick> ticks = TicksOf(r, *axis, vertical, text, o_.ValueFormatter);
    const Across a = Measure(r, ticks, o_, text, vertical);
    const std::int64_t t = thickness();
    // The strip's box.
    const Pixels plotEnd{vertical ? c.PlotArea.Right : c.PlotArea.Bottom};
    // With the plot ending at 400 and thickness 14, the strip runs from 412 to 426.
    const std::int64_t from = (plotEnd + kPlotGap).Value();
    const std::int64_t to = (plotEnd + (kPlotGap + t)).Value();
    // The long side comes from the canvas, not the plot area, so it equals the length the axis was
    // built with and ticks line up with the bands.
    const Box strip = vertical ? Box{canvas.Top, from, to, canvas.Bottom, true}
                               : Box{from, canvas.Left, canvas.Right, to, true};
    drawStrip(r, *scale, strip, vertical, length);
    // Keeps the last band's fill colour out of the frame and ticks.
    r.ResetStyle();
    drawFrameAndTicks(r, *axis, ticks, strip, vertical, text);
    if (!o_.Name.empty()) drawName(r, strip, a, vertical, text);
    r.ResetStyle();
  }

 private:
  [[nodiscard]] std::int64_t thickness() const {
    return o_.Thickness > 0 ? o_.Thickness : kDefaultThickness;
  }

  // One band per pixel along the strip, each the colour of the value at the band's centre.
  static void drawStrip(Renderer& r, const ColorScale& scale, const Box& strip, bool vertical,
                        std::int64_t length) {
    for (std::int64_t i = 0; i < length; ++i) {
      // Sampling at band centres never hits the ends exactly: for length 200, pos goes from 0.0025
      // to 0.9975.
      const double pos = (static_cast<double>(i) + 0.5) / static_cast<double>(length);
      // The norm position at this fraction of the axis: linear in value, or in log10 of it.
      const double v = scale.Norm.Kind == NormKind::Log
                           ? scale.Norm.Value(pos)
                           : scale.Norm.Min + pos * (scale.Norm.Max - scale.Norm.Min);
      r.SetFillColor(scale.ColorOf(v));
      // Vertical bands climb from the bottom because y grows downwards: with Bottom at 300, band 0
      // covers 299 to 300 and band 1 covers 298 to 299. Neighbours share an edge, leaving no gap.
      const int a = (vertical ? Pixels{strip.Bottom} - (i + 1) : Pixels{strip.Left} + i).ToInt();
      const int b = (vertical ? Pixels{strip.Bottom} - i : Pixels{strip.Left} + i + 1).ToInt();
      const int lo = Pixels{vertical ? strip.Left : strip.Top}.ToInt();
      const int hi = Pixels{vertical ? strip.Right : strip.Bottom}.ToInt();
      if (vertical) {
        r.MoveTo(lo, a);
        r.LineTo(hi, a);
        r.LineTo(hi, b);
        r.LineTo(lo, b);
      } else {
        r.MoveTo(a, lo);
        r.LineTo(b, lo);
        r.LineTo(b, hi);
        r.LineTo(a, hi);
      }
      r.Close();
      r.Fill();
    }
  }

  // Goes over the ticks twice, marks first and labels second, so the stroke options are set once
  // and dropped before any text.
  static void drawFrameAndTicks(Renderer& r, const Range& axis, const std::vector<Tick>& ticks,
                                const Box& strip, bool vertical, const Style& text) {
    const Style frame{.StrokeWidth = text.GetStrokeWidth(1),
                      .StrokeColor = text.GetStrokeColor(DefaultAxisColor)};
    frame.GetStrokeOptions().WriteToRenderer(r);
    const Pixels left{strip.Left};
    const Pixels top{strip.Top};
    const Pixels right{strip.Right};
    const Pixels bottom{strip.Bottom};
    r.MoveTo(left.ToInt(), top.ToInt());
    r.LineTo(right.ToInt(), top.ToInt());
    r.LineTo(right.ToInt(), bottom.ToInt());
    r.LineTo(left.ToInt(), bottom.ToInt());
    r.Close();
    r.Stroke();
    for (const Tick& t : ticks) {
      const std::int64_t at = axis.Translate(t.Value);
      if (vertical) {
        // Offsets count from the minimum end, so a vertical bar subtracts them: bottom 300 and
        // offset 40 give y 260.
        const Pixels y = bottom - at;
        StrokeLine(r, right, y, right + kTickLength, y);
      } else {
        const Pixels x = left + at;
        StrokeLine(r, x, bottom, x, bottom + kTickLength);
      }
    }
    r.ResetStyle();
    for (const Tick& t : ticks) {
      const Box b = Draw::MeasureText(r, t.Label, text);
      const std::int64_t at = axis.Translate(t.Value);
      if (vertical) {
        // Text is placed by its lower edge, so half the height is added to centre it on the tick:
        // a label 10 high at tick 260 goes to 265.
        const Pixels y = bottom - at + Pixels{b.Height()}.Half();
        Draw::Text(r, t.Label, (right + kTickLength + kLabelGap).Value(), y.Value(), text);
      } else {
        const Pixels x = left + at - Pixels{b.Width()}.Half();
        Draw::Text(r, t.Label, x.Value(), (bottom + kTickLength + kLabelGap + b.Height()).Value(),
                   text);
      }
    }
  }

  // Uses the label extent from Measure and the same gaps as Room, so the name ends where the
  // reserved room does. With the strip ending at 426 and labels 30 wide, x is 469; a name 12 wide
  // ends at 481, which is 81 past a plot end of 400.
  void drawName(Renderer& r, const Box& strip, const Across& a, bool vertical,
                const Style& text) const {
    if (vertical) {
      const Style name = Style{.TextRotationDegrees = 90}.InheritFrom(text);
      const Box nb = Draw::MeasureText(r, o_.Name, name);
      const Pixels x = Pixels{strip.Right} + kTickLength + kLabelGap + a.Labels + kNameGap;
      const Pixels y =
          Pixels{strip.Top} + Pixels{strip.Height()}.Half() - Pixels{nb.Height()}.Half();
      Draw::Text(r, o_.Name, x.Value(), y.Value(), name);
      return;
    }
    const Box nb = Draw::MeasureText(r, o_.Name, text);
    const Pixels x = Pixels{strip.Left} + Pixels{strip.Width()}.Half() - Pixels{nb.Width()}.Half();
    // The name's height is added because y is the lower edge of the text.
    const Pixels y =
        Pixels{strip.Bottom} + kTickLength + kLabelGap + a.Labels + kNameGap + nb.Height();
    Draw::Text(r, o_.Name, x.Value(), y.Value(), text);
  }

  ColorBarOptions o_;
};

}  // namespace

Renderable ColorBar(ColorBarOptions options) {
  // Both callbacks share ownership of one immutable element, which keeps the options alive after
  // this function returns and for as long as any copy of either callback exists.
  const auto bar = std::make_shared<const ColorBarElement>(std::move(options));
  return Renderable([bar](Renderer& r, const ElementContext& c) { bar->Draw(r, c); },
                    [bar](Renderer& r, const ElementContext& c) { return bar->Reserve(r, c); });
}

}  // namespace tickmark
