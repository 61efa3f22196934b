#pragma once
// The geometry of a placed legend as values: which series it lists and with what sample, how the
// entries flow into rows and columns inside the space allowed, and where the frame goes. Internal
// to the library; Legend(chart, LegendOptions) draws from these, and tests check them directly.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/series/element.hpp"

namespace tickmark::internal {

// The length of an entry's sample.
inline constexpr std::int64_t kLegendSampleLength = 25;

// What an entry shows beside its label.
enum class LegendSample {
  Line,    // a short line in the series' stroke colour, width and dash pattern
  Swatch,  // a filled rectangle: filled line series
  Dot,     // the series' dot, over its line when the series draws one
  Band,    // the band's fill between its two edges: banded series other than those below
  Area,    // a fill under its upper edge: stacked areas
  Bar,     // a bar, filled and outlined as the series' bars or boxes are: histograms, box plots
  Candle,  // a rising and a falling candle, as the series draws them: candlesticks
};

// One listed series.
struct LegendEntry {
  std::string Label;
  // The style the series draws in: its style over the series defaults of its position, over the
  // built-in style of its kind (Bollinger bands' light fill, the translucent fill of areas).
  Style Drawn;
  LegendSample Sample = LegendSample::Line;
  bool DirectionColors = false;  // candlesticks coloured by direction
};

// The listed series of context, in order: those whose style is entirely unset or has Show set,
// not annotation series, with a non-empty name.
[[nodiscard]] std::vector<LegendEntry> LegendEntries(const ElementContext& context);

// How the entries flow: Rows by Columns slots of EntryWidth by RowHeight pixels. Shown entries are
// listed; when Cut, the last slot holds an ellipsis entry instead of the entries that do not fit.
struct LegendGrid {
  int Rows = 0;
  int Columns = 0;
  std::size_t Shown = 0;
  bool Cut = false;
  std::int64_t EntryWidth = 0;  // label, gap and sample
  std::int64_t LabelWidth = 0;  // the widest label allowed; longer labels are shortened
  std::int64_t RowHeight = 0;
  std::int64_t Width = 0;  // the frame
  std::int64_t Height = 0;
  bool RowFirst = false;  // slots fill rows first (below the plot), else columns first

  // Whether anything is drawn: at least one slot fits.
  [[nodiscard]] bool Fits() const noexcept { return Rows > 0 && Columns > 0; }
  // The top-left corner of slot k inside a frame whose top-left corner is (left, top).
  [[nodiscard]] ImagePoint Slot(std::size_t k, std::int64_t left, std::int64_t top) const noexcept;
};

// The grid of entries whose labels measure labelWidths (and rowHeight high, the tallest), fitted
// into maxWidth by maxHeight pixels; nothing fits when even one slot does not.
[[nodiscard]] LegendGrid FitLegend(std::span<const std::int64_t> labelWidths,
                                   std::int64_t rowHeight, std::int64_t maxWidth,
                                   std::int64_t maxHeight, bool rowFirst);

// The inside corner among the four whose frame (width by height in canvas) covers the fewest
// drawn points of the visible series other than annotations (ToPixels of each value; both bounds
// of banded values); ties go in the order top left, top right, bottom left, bottom right. Top left
// without ToPixels.
[[nodiscard]] LegendPlacement BestCorner(const ElementContext& context, std::int64_t width,
                                         std::int64_t height);

// The first inside corner, in BestCorner's order, whose frame covers none of those points, else
// OutsideRight; top left without ToPixels. Counts only until every corner covers a point.
[[nodiscard]] LegendPlacement CornerClearOfDataOrOutside(const ElementContext& context,
                                                         std::int64_t width, std::int64_t height);

// The frame of a width by height legend at placement (Best resolved beforehand): an inside corner
// of the canvas, right of the chart box's right edge less width (top aligned with the canvas), or
// at the bottom of the chart box (left aligned with the canvas), always inside the chart box.
[[nodiscard]] Box LegendFrame(LegendPlacement placement, const ElementContext& context,
                              std::int64_t width, std::int64_t height);

// label when it measures at most maxWidth, else its longest prefix (whole code points) followed by
// an ellipsis that does; the ellipsis alone when nothing else fits. The renderer's text style must
// be set.
[[nodiscard]] std::string FitLabel(Renderer& r, const std::string& label, std::int64_t maxWidth);

}  // namespace tickmark::internal
