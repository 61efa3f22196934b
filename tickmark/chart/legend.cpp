#include "tickmark/chart/legend.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/legend_layout.hpp"
#include "tickmark/chart/internal/legend_sample.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark {
namespace {

using internal::Pixels;

// Space between the frame and the rows.
constexpr std::int64_t kLegendPadding = 5;
// Gap between the end of a label and the start of its sample line.
constexpr std::int64_t kLineTextGap = 5;
// Added, with the gap, to the widest label when sizing the box: the shortest sample line.
constexpr std::int64_t kLineLengthMinimum = 25;
// Vertical space between two listed rows.
constexpr std::int64_t kRowGap = 20;

// userDefaults over the chart's element defaults over LegendDefaults().
Style LegendStyle(const std::optional<Style>& userDefaults, const ElementContext& context) {
  const Style legendStyle = context.Defaults.InheritFrom(LegendDefaults());
  return userDefaults ? userDefaults->InheritFrom(legendStyle) : legendStyle;
}

void DrawLegend(const std::optional<Style>& userDefaults, Renderer& r,
                const ElementContext& context) {
  const Box& cb = context.CanvasBox;
  const Style legendStyle = LegendStyle(userDefaults, context);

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

  // Layout sums saturate: the element may be called with any box.
  const Pixels contentTop = Pixels{cb.Top} + kLegendPadding;
  const Pixels contentLeft = Pixels{cb.Left} + kLegendPadding;
  Pixels contentRight = contentLeft;
  Pixels contentBottom = contentTop;

  const Style textOptions = legendStyle.GetTextOptions();
  textOptions.WriteToRenderer(r);
  int labelCount = 0;
  for (const auto& label : labels) {
    if (label.empty()) continue;
    const Box tb = r.MeasureText(label);
    if (labelCount > 0) contentBottom += kRowGap;
    contentBottom += tb.Height();
    const Pixels right = contentLeft + tb.Width() + (kLineTextGap + kLineLengthMinimum);
    contentRight = Pixels{util::Math::MaxInt({contentRight.Value(), right.Value()})};
    ++labelCount;
  }

  const Box content{contentTop.Value(), contentLeft.Value(), contentRight.Value(),
                    contentBottom.Value(), false};
  Box legend = Box{.Top = cb.Top, .Left = cb.Left}.Grow(content);
  legend.Right = (contentRight + kLegendPadding).Value();
  legend.Bottom = (contentBottom + kLegendPadding).Value();
  Draw::Box(r, legend, legendStyle);

  textOptions.WriteToRenderer(r);
  Pixels ycursor = contentTop;
  const Pixels tx = contentLeft;
  int legendCount = 0;
  for (std::size_t x = 0; x < labels.size(); ++x) {
    const std::string& label = labels[x];
    if (label.empty()) continue;
    if (legendCount > 0) ycursor += kRowGap;
    const Box tb = r.MeasureText(label);
    const Pixels ty = ycursor + tb.Height();
    r.Text(label, tx.ToInt(), ty.ToInt());
    const Pixels lx = tx + tb.Width() + kLineTextGap;
    const Pixels ly = ty - Pixels{tb.Height()}.Half();
    const Pixels lx2 = contentRight - kLineTextGap;
    r.SetStrokeColor(lines[x].GetStrokeColor());
    r.SetStrokeWidth(lines[x].GetStrokeWidth());
    r.SetStrokeDashArray(lines[x].GetStrokeDashArray());
    internal::StrokeLine(r, lx, ly, lx2, ly);
    ycursor += tb.Height();
    ++legendCount;
  }
}

// Between the plot and a legend outside it.
constexpr std::int64_t kOutsideGap = 10;

// A placed legend's entries measured: its style, its entries and their label widths.
struct MeasuredLegend {
  Style style;
  std::vector<internal::LegendEntry> entries;
  // Has one width for each entry, in the same order.
  std::vector<std::int64_t> widths;
  // The tallest label's height, used for every row; 0 when there are no entries.
  std::int64_t rowHeight = 0;
};

// Leaves the legend's text options set on the renderer, since the labels have to be measured in
// the font they are drawn in.
MeasuredLegend MeasureLegend(const LegendOptions& options, Renderer& r,
                             const ElementContext& context) {
  MeasuredLegend m{.style = LegendStyle(options.Style, context),
                   .entries = internal::LegendEntries(context),
                   .widths = {},
                   .rowHeight = 0};
  m.style.GetTextOptions().WriteToRenderer(r);
  m.widths.reserve(m.entries.size());
  for (const auto& e : m.entries) {
    const Box tb = r.MeasureText(e.Label);
    m.widths.push_back(tb.Width());
    m.rowHeight = std::max(m.rowHeight, tb.Height());
  }
  return m;
}

// The grid of m in the space placement allows: a third of the chart box's width (outside right)
// or height (below), else the canvas.
internal::LegendGrid FitAt(const MeasuredLegend& m, LegendPlacement placement,
                           const ElementContext& context) {
  const Box& canvas = context.CanvasBox;
  const Box& chart = context.ChartBox;
  // The last argument chooses the filling order: true fills rows first, which only Below wants.
  // Best and BestOrOutside are not resolved yet and take the default case, so they are first sized
  // as a legend inside the canvas. A chart box 600 wide allows an outside legend 200.
  switch (placement) {
    case LegendPlacement::OutsideRight:
      return internal::FitLegend(m.widths, m.rowHeight, chart.Width() / 3, chart.Height(), false);
    case LegendPlacement::Below:
      return internal::FitLegend(m.widths, m.rowHeight, chart.Width(), chart.Height() / 3, true);
    default:
      return internal::FitLegend(m.widths, m.rowHeight, canvas.Width(), canvas.Height(), false);
  }
}

// Where a legend asked for at placement goes in context (Best and BestOrOutside resolved), and
// its grid there.
struct PlacedLegend {
  LegendPlacement placement;
  internal::LegendGrid grid;
};

// A grid that does not fit is returned at once with the placement as it was asked for, possibly
// still Best or BestOrOutside. Callers must therefore check Fits() before they rely on the
// placement.
PlacedLegend Place(const MeasuredLegend& m, LegendPlacement placement,
                   const ElementContext& context) {
  PlacedLegend placed{placement, FitAt(m, placement, context)};
  if (!placed.grid.Fits()) return placed;
  if (placement == LegendPlacement::Best) {
    placed.placement = internal::BestCorner(context, placed.grid.Width, placed.grid.Height);
  } else if (placement == LegendPlacement::BestOrOutside) {
    placed.placement =
        internal::CornerClearOfDataOrOutside(context, placed.grid.Width, placed.grid.Height);
    // The grid was sized for the canvas, but outside only a third of the chart's width is allowed,
    // so it is fitted again. This second grid may fail to fit even though the first did.
    if (placed.placement == LegendPlacement::OutsideRight) {
      placed.grid = FitAt(m, LegendPlacement::OutsideRight, context);
    }
  }
  return placed;
}

Box ReserveLegend(const LegendOptions& options, Renderer& r, const ElementContext& context) {
  // Whether every corner covers data is known only once the plot is laid out (ToPixels set).
  if (options.Placement == LegendPlacement::BestOrOutside && !context.ToPixels) return Box{};
  const PlacedLegend placed = Place(MeasureLegend(options, r, context), options.Placement, context);
  if (!placed.grid.Fits()) return Box{};
  if (placed.placement == LegendPlacement::OutsideRight) {
    return Box{.Right = (Pixels{placed.grid.Width} + kOutsideGap).Value()};
  }
  if (placed.placement == LegendPlacement::Below) {
    return Box{.Bottom = (Pixels{placed.grid.Height} + kOutsideGap).Value()};
  }
  return Box{};
}

void DrawPlacedLegend(const LegendOptions& options, Renderer& r, const ElementContext& context) {
  const MeasuredLegend m = MeasureLegend(options, r, context);
  const PlacedLegend placed = Place(m, options.Placement, context);
  const internal::LegendGrid& grid = placed.grid;
  if (!grid.Fits()) return;
  const Box frame = internal::LegendFrame(placed.placement, context, grid.Width, grid.Height);
  Draw::Box(r, frame, m.style);
  const Style textOptions = m.style.GetTextOptions();
  const std::size_t slots = grid.Shown + (grid.Cut ? 1 : 0);
  for (std::size_t k = 0; k < slots; ++k) {
    const ImagePoint at = grid.Slot(k, frame.Left, frame.Top);
    textOptions.WriteToRenderer(r);
    const bool ellipsis = k == grid.Shown;
    const std::string label = ellipsis ? std::string{"\u2026"}
                                       : internal::FitLabel(r, m.entries[k].Label, grid.LabelWidth);
    const Pixels x{at.X};
    const Pixels y{at.Y};
    r.Text(util::SanitizeUtf8(label), x.ToInt(), (y + grid.RowHeight).ToInt());
    if (ellipsis) continue;
    const Pixels sampleLeft = x + (grid.EntryWidth - internal::kLegendSampleLength);
    internal::DrawLegendSample(
        r, m.entries[k],
        Box{at.Y, sampleLeft.Value(), (sampleLeft + internal::kLegendSampleLength).Value(),
            (y + grid.RowHeight).Value(), true});
  }
  r.ResetStyle();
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
  // A legend that keeps clear of the data goes outside the plot if need be.
  const LegendOptions clear{.Placement = LegendPlacement::BestOrOutside};
  return Renderable(
      [clear](Renderer& r, const ElementContext& context) {
        if (context.Legend == LegendRule::KeepClearOfData) {
          DrawPlacedLegend(clear, r, context);
        } else {
          DrawLegend(std::nullopt, r, context);
        }
      },
      [clear](Renderer& r, const ElementContext& context) {
        return context.Legend == LegendRule::KeepClearOfData ? ReserveLegend(clear, r, context)
                                                             : Box{};
      });
}

Renderable Legend(const Chart& /*c*/, const LegendOptions& options) {
  auto draw = [options](Renderer& r, const ElementContext& context) {
    DrawPlacedLegend(options, r, context);
  };
  // Only these three placements can end up outside the plot. For the others the element is the
  // draw callback alone and asks for no room.
  if (options.Placement != LegendPlacement::OutsideRight &&
      options.Placement != LegendPlacement::Below &&
      options.Placement != LegendPlacement::BestOrOutside) {
    return draw;
  }
  return Renderable(draw, [options](Renderer& r, const ElementContext& context) {
    return ReserveLegend(options, r, context);
  });
}

Renderable Legend(const Chart& /*c*/, const Style& userDefaults) {
  return [userDefaults](Renderer& r, const ElementContext& context) {
    DrawLegend(userDefaults, r, context);
  };
}

Renderable Legend(const BarChart& /*c*/) {
  return Legend(Chart{});
}

Renderable Legend(const BarChart& /*c*/, const LegendOptions& options) {
  return Legend(Chart{}, options);
}

}  // namespace tickmark
