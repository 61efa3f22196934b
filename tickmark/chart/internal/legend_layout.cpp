/*
 * Works out a placed legend as plain values: which series are listed, how their entries flow into
 * a grid, where the frame goes and how a long label is shortened. FitLegend has to run before the
 * corner searches and LegendFrame, which need the frame size it gives; Slot then places entry k
 * inside the resulting box. FitLegend and Slot share the padding and gap constants, so the two
 * must keep using them alike. The corner searches take their trial frames from LegendFrame, so
 * they count points under the box a legend of that size would get.
 */
#include "tickmark/chart/internal/legend_layout.hpp"

#include <algorithm>
#include <array>

#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/band_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/box_plot_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/internal/series_fill.hpp"
#include "tickmark/series/sample_histogram_series.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/series/stacked_area_series.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

template <class... Kinds>
bool IsAny(const Series& s) {
  return ((dynamic_cast<const Kinds*>(&s) != nullptr) || ...);
}

// The first match wins: the named kinds come before the BoundedValuesProvider interface, and the
// interface before the style, so a banded series with both stroke and fill gives Band, not Swatch.
LegendSample SampleOf(const Series& s, const Style& drawn) {
  if (IsAny<CandlestickSeries>(s)) return LegendSample::Candle;
  if (IsAny<HistogramSeries, SampleHistogramSeries, BoxPlotSeries>(s)) return LegendSample::Bar;
  if (IsAny<StackedAreaSeries>(s)) return LegendSample::Area;
  if (dynamic_cast<const BoundedValuesProvider*>(&s) != nullptr) return LegendSample::Band;
  if (drawn.ShouldDrawStroke() && drawn.ShouldDrawFill()) return LegendSample::Swatch;
  // Dots sized per point count as dots even when the style itself draws none.
  if (drawn.ShouldDrawDot() || drawn.DotWidthProvider) return LegendSample::Dot;
  return LegendSample::Line;
}

// The inside corners in the order that breaks ties.
constexpr std::array kCorners{LegendPlacement::TopLeft, LegendPlacement::TopRight,
                              LegendPlacement::BottomLeft, LegendPlacement::BottomRight};
using CornerCounts = std::array<std::int64_t, kCorners.size()>;

bool AllCovered(const CornerCounts& counts) {
  return std::all_of(counts.begin(), counts.end(), [](std::int64_t n) { return n > 0; });
}

// Counts the points of series index inside each of frames, adding to counts; with untilAllCovered
// it stops once every frame covers a point.
void CountPoints(const ElementContext& context, int index,
                 const std::array<Box, kCorners.size()>& frames, CornerCounts& counts,
                 bool untilAllCovered) {
  // Dereferenced unchecked: index must be in range and its series not null, which
  // CountCornerPoints sees to.
  const Series& s = *context.Series[static_cast<std::size_t>(index)];
  const auto count = [&](double x, double y) {
    const std::optional<ImagePoint> p = context.ToPixels(index, x, y);
    if (!p) return;
    for (std::size_t b = 0; b < frames.size(); ++b) {
      const Box& box = frames[b];
      // Edges count as covered, and one point adds to several frames where they overlap on a small
      // canvas.
      if (p->X >= box.Left && p->X <= box.Right && p->Y >= box.Top && p->Y <= box.Bottom) {
        ++counts[b];
      }
    }
  };
  const auto done = [&] { return untilAllCovered && AllCovered(counts); };
  // The bounded interface is tried first, so a series offering both is counted by its two bounds;
  // one with neither adds nothing.
  if (const auto* bvp = dynamic_cast<const BoundedValuesProvider*>(&s)) {
    const int n = bvp->Len();
    for (int i = 0; i < n && !done(); ++i) {
      const auto [x, y1, y2] = bvp->GetBoundedValues(i);
      count(x, y1);
      count(x, y2);
    }
  } else if (const auto* vp = dynamic_cast<const ValuesProvider*>(&s)) {
    const int n = vp->Len();
    for (int i = 0; i < n && !done(); ++i) {
      const auto [x, y] = vp->GetValues(i);
      count(x, y);
    }
  }
}

// How many drawn points of the visible series other than annotations each corner's frame (width
// by height) covers, in kCorners' order; with untilAllCovered the counting stops once every frame
// covers one, so that only the frames covering none are known exactly.
CornerCounts CountCornerPoints(const ElementContext& context, std::int64_t width,
                               std::int64_t height, bool untilAllCovered) {
  std::array<Box, kCorners.size()> frames;
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    frames[i] = LegendFrame(kCorners[i], context, width, height);
  }
  CornerCounts counts{};
  for (std::size_t index = 0; index < context.Series.size(); ++index) {
    const auto& s = context.Series[index];
    if (!s || dynamic_cast<const AnnotationSeries*>(s.get()) != nullptr) continue;
    const Style style = s->GetStyle();
    // An entirely unset style counts as shown; only a style with something set can hide the series
    // through Show.
    if (!style.IsZero() && !style.Show) continue;
    CountPoints(context, static_cast<int>(index), frames, counts, untilAllCovered);
    if (untilAllCovered && AllCovered(counts)) break;
  }
  return counts;
}

// The style s draws in under defaults: as the series' own Render merges it.
Style DrawnStyle(const Series& s, const Style& defaults) {
  // Bollinger bands merge their style themselves, so the general merge below must not be applied
  // to them.
  if (const auto* band = dynamic_cast<const BollingerBandsSeries*>(&s)) {
    return band->GetDrawnStyle(defaults);
  }
  const Style drawn = s.GetStyle().InheritFrom(defaults);
  if (IsAny<BandSeries, BoxPlotSeries, SampleHistogramSeries, StackedAreaSeries>(s)) {
    return WithTranslucentFill(drawn);
  }
  return drawn;
}

bool IsListed(const Series& s) {
  if (dynamic_cast<const AnnotationSeries*>(&s) != nullptr) return false;
  const Style style = s.GetStyle();
  return (style.IsZero() || style.Show) && !s.GetName().empty();
}

// Padding inside the frame, gaps and the sample's size: the same as the default legend's.
constexpr std::int64_t kPadding = 5;
constexpr std::int64_t kLabelSampleGap = 5;
// Between rows and between columns.
constexpr std::int64_t kRowGap = 6;
constexpr std::int64_t kColumnGap = 10;

}  // namespace

std::vector<LegendEntry> LegendEntries(const ElementContext& context) {
  std::vector<LegendEntry> entries;
  for (std::size_t index = 0; index < context.Series.size(); ++index) {
    const auto& s = context.Series[index];
    if (!s || !IsListed(*s)) continue;
    // Asked with the position in context.Series, not in entries, so unlisted series before this
    // one do not shift its default colours.
    const Style defaults =
        context.SeriesDefaults ? context.SeriesDefaults(static_cast<int>(index)) : Style{};
    const Style drawn = DrawnStyle(*s, defaults);
    const auto* candles = dynamic_cast<const CandlestickSeries*>(s.get());
    entries.push_back({.Label = s->GetName(),
                       .Drawn = drawn,
                       .Sample = SampleOf(*s, drawn),
                       .DirectionColors = candles != nullptr && candles->DirectionColors});
  }
  return entries;
}

// Column first with 3 rows, slot 4 is row 4 % 3 = 1, column 4 / 3 = 1; with EntryWidth 70 and
// RowHeight 14 it starts at left + 5 + 80, top + 5 + 20. Row first with 2 columns, it is row 2,
// column 0.
ImagePoint LegendGrid::Slot(std::size_t k, std::int64_t left, std::int64_t top) const noexcept {
  // At least 1, so that an empty grid does not divide by zero.
  const auto rows = static_cast<std::size_t>(std::max(Rows, 1));
  const auto columns = static_cast<std::size_t>(std::max(Columns, 1));
  const std::size_t row = RowFirst ? k / columns : k % rows;
  const std::size_t column = RowFirst ? k % columns : k / rows;
  const auto r = static_cast<std::int64_t>(row);
  const auto c = static_cast<std::int64_t>(column);
  return {.X = (Pixels{left} + kPadding + c * (Pixels{EntryWidth} + kColumnGap)).Value(),
          .Y = (Pixels{top} + kPadding + r * (Pixels{RowHeight} + kRowGap)).Value()};
}

// For six labels, the widest 40, rows 14 high and 300 by 100 pixels, column first: EntryWidth is
// 70, 4 rows and 3 columns fit, and 4 rows by 2 columns are used, giving a frame of 160 by 84.
// Each early return leaves Rows and Columns at 0, so Fits() is false.
LegendGrid FitLegend(std::span<const std::int64_t> labelWidths, std::int64_t rowHeight,
                     std::int64_t maxWidth, std::int64_t maxHeight, bool rowFirst) {
  LegendGrid grid{.RowHeight = std::max<std::int64_t>(rowHeight, 1), .RowFirst = rowFirst};
  const std::int64_t n = static_cast<std::int64_t>(labelWidths.size());
  if (n == 0) return grid;
  const std::int64_t widest = *std::max_element(labelWidths.begin(), labelWidths.end());
  const std::int64_t labelRoom = maxWidth - 2 * kPadding - kLabelSampleGap - kLegendSampleLength;
  if (labelRoom <= 0) return grid;
  grid.LabelWidth = std::min(widest, labelRoom);
  grid.EntryWidth = grid.LabelWidth + kLabelSampleGap + kLegendSampleLength;
  // n rows have only n - 1 gaps between them, so one gap is added to the room before dividing:
  // (100 - 10 + 6) / (14 + 6) = 4.
  const std::int64_t rowsFit = (maxHeight - 2 * kPadding + kRowGap) / (grid.RowHeight + kRowGap);
  const std::int64_t columnsFit =
      (maxWidth - 2 * kPadding + kColumnGap) / (grid.EntryWidth + kColumnGap);
  // LabelWidth is capped by labelRoom, so one column fits once this is reached; it is the height
  // that can fail here.
  if (rowsFit <= 0 || columnsFit <= 0) return grid;
  std::int64_t rows = 0;
  std::int64_t columns = 0;
  if (rowFirst) {
    columns = std::min(n, columnsFit);
    // Rounded up, so a partly filled last row still counts: 6 entries in 4 columns need 2 rows.
    rows = std::min((n + columns - 1) / columns, rowsFit);
  } else {
    rows = std::min(n, rowsFit);
    columns = std::min((n + rows - 1) / rows, columnsFit);
  }
  const std::int64_t slots = rows * columns;
  grid.Rows = static_cast<int>(rows);
  grid.Columns = static_cast<int>(columns);
  grid.Cut = n > slots;
  // A cut grid gives up its last slot to the ellipsis entry: 20 entries in 12 slots show 11, and
  // in a single slot show none.
  grid.Shown = static_cast<std::size_t>(grid.Cut ? slots - 1 : n);
  grid.Width = 2 * kPadding + columns * grid.EntryWidth + (columns - 1) * kColumnGap;
  grid.Height = 2 * kPadding + rows * grid.RowHeight + (rows - 1) * kRowGap;
  return grid;
}

LegendPlacement BestCorner(const ElementContext& context, std::int64_t width, std::int64_t height) {
  if (!context.ToPixels) return kCorners[0];
  // Counted to the end, since an early stop would leave the counts incomplete and the smallest one
  // meaningless.
  const CornerCounts counts = CountCornerPoints(context, width, height, false);
  // min_element keeps the first of equal counts: the order of kCorners breaks ties.
  const auto fewest = std::min_element(counts.begin(), counts.end()) - counts.begin();
  return kCorners[static_cast<std::size_t>(fewest)];
}

LegendPlacement CornerClearOfDataOrOutside(const ElementContext& context, std::int64_t width,
                                           std::int64_t height) {
  if (!context.ToPixels) return kCorners[0];
  const CornerCounts counts = CountCornerPoints(context, width, height, true);
  // Stopping early is enough here: counting ends only once no count is 0, so a 0 found now is
  // final.
  const auto clear = std::find(counts.begin(), counts.end(), 0);
  if (clear == counts.end()) return LegendPlacement::OutsideRight;
  return kCorners[static_cast<std::size_t>(clear - counts.begin())];
}

Box LegendFrame(LegendPlacement placement, const ElementContext& context, std::int64_t width,
                std::int64_t height) {
  const Box& canvas = context.CanvasBox;
  const Box& chart = context.ChartBox;
  const Pixels w{width};
  const Pixels h{height};
  Pixels left{canvas.Left};
  Pixels top{canvas.Top};
  switch (placement) {
    case LegendPlacement::TopRight:
      left = Pixels{canvas.Right} - w;
      break;
    case LegendPlacement::BottomLeft:
      top = Pixels{canvas.Bottom} - h;
      break;
    case LegendPlacement::BottomRight:
      left = Pixels{canvas.Right} - w;
      top = Pixels{canvas.Bottom} - h;
      break;
    case LegendPlacement::OutsideRight:
      left = Pixels{chart.Right} - w;
      break;
    case LegendPlacement::Below:
      top = Pixels{chart.Bottom} - h;
      break;
    // TopLeft, and a placement not listed above, keeps the canvas's top left corner.
    default:
      break;
  }
  // Never past the chart box, which lies inside the image.
  left = std::max(Pixels{chart.Left}, std::min(left, Pixels{chart.Right} - w));
  // The maximum is applied last, so a frame higher than the chart box stays at the box's top edge.
  top = std::max(Pixels{chart.Top}, std::min(top, Pixels{chart.Bottom} - h));
  return Box{top.Value(), left.Value(), (left + w).Value(), (top + h).Value(), true};
}

// With code points and ellipsis each 10 wide and maxWidth 40, five code points are too wide: the
// search tries 3 (40, fits), then 4 (50, too wide), and returns three and the ellipsis.
std::string FitLabel(Renderer& r, const std::string& label, std::int64_t maxWidth) {
  if (r.MeasureText(label).Width() <= maxWidth) return label;
  static constexpr const char* kEllipsis = "\u2026";
  // Code point boundaries, then the longest prefix that fits with the ellipsis (binary search:
  // widths grow with the prefix).
  std::vector<std::size_t> ends;
  // DecodeUtf8 moves i past one code point, which is what advances the loop. ends gets the byte
  // offset after each, so cutting there never splits a character: a one-byte then a two-byte one
  // give 1 and 3.
  for (std::size_t i = 0; i < label.size();) {
    (void)util::DecodeUtf8(label, i);
    ends.push_back(i);
  }
  std::size_t lo = 0;  // prefixes of ends[0..lo) code points fit
  std::size_t hi = ends.size();
  while (lo < hi) {
    // Rounded up so that lo = mid always makes progress; rounded down, lo = 2 and hi = 3 would
    // repeat forever. It also keeps mid at 1 or more, so ends[mid - 1] is valid.
    const std::size_t mid = (lo + hi + 1) / 2;
    if (r.MeasureText(label.substr(0, ends[mid - 1]) + kEllipsis).Width() <= maxWidth) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // With lo at 0 there is no ends[lo - 1] to read; the ellipsis is returned alone, even if it is
  // itself wider than maxWidth.
  return (lo == 0 ? std::string{} : label.substr(0, ends[lo - 1])) + kEllipsis;
}

}  // namespace tickmark::internal
