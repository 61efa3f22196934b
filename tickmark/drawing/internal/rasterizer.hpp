#pragma once
// An anti-aliasing scan-line rasteriser for polygons with straight edges in 26.6 fixed point.
//
//   tickmark::drawing::Rasterizer r(img.Width, img.Height);
//   r.SetNonZero(true);
//   r.Start(ToFixed26(10), ToFixed26(10));   // one contour per Start; contours close themselves
//   r.Add(ToFixed26(90), ToFixed26(10));
//   r.Add(ToFixed26(50), ToFixed26(80));
//   r.Rasterize(painter);                    // spans with the exact coverage of every pixel
//   r.Clear();                               // ready for the next shape, buffers kept
//
// Coverage is the exact area of each pixel inside the shape (up to the 1/1024-pixel precision of
// the edge walk), in 256 levels. Like every area-accumulating rasteriser it integrates the winding
// number over each pixel, so where parts of one shape overlap inside a pixel their coverages add
// (then clamp under non-zero, or fold under even-odd); pixels of constant winding are exact.
// A rasteriser is used by one thread.
//
// Integer coordinates lie on pixel corners: pixel (x, y) is the square [x, x + 1] x [y, y + 1].
// So a 1-pixel line from corner to corner of a pixel covers 1 - (1 - 1/sqrt(2))^2, about 91%, of
// it, and no pixel along a 1-pixel diagonal, its end pixels included, reaches full coverage (a
// chart's corner-to-corner series blends its colour there at about 0.91). A rule that paints such
// pixels in the full colour (sampling each pixel at its centre, which lies on the line) would not
// be the covered area, and pixel-centred coordinates would leave the line's midpoint pixel blank;
// the exact area is kept.

#include <cstdint>
#include <limits>
#include <vector>

#include "tickmark/drawing/internal/painter.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {

// A coordinate in 26.6 fixed point: pixels * 64.
using Fixed26 = std::int32_t;

// v pixels in 26.6, truncated toward zero and saturated (NaN gives 0).
[[nodiscard]] inline Fixed26 ToFixed26(double v) noexcept {
  return util::Trunc<Fixed26>(v * 64);
}

// Accumulates contours and paints their anti-aliased coverage.
//
// Guarantees: any Fixed26 input is accepted; the shape is clipped to (0, 0)-(width, height), with
// the parts left of the image still counting for the winding of the pixels to their right. The
// edge count is unbounded. Memory grows with the distinct pixels the edges cross (plus two words
// per row of the shape's height, and two per row of the image once an edge lies left of it),
// never with the image's area nor with the edge count.
//
// The summed edge contributions to one pixel: cover is the signed height of the edges crossing it,
// area twice their signed area to the left of the edges within it (in sub-pixel units).
struct RasterCell {
  int X, Y;
  std::int32_t Cover, Area;
};

// Limit: the cell list (16 bytes a cell) is compacted whenever it reaches 2^18 cells or twice its
// length after the last compaction, merging the cells of each pixel into one; the coverage
// depends only on their sums, so no pixel changes. The list thus holds at most 2^18 cells (4 MB)
// or two per pixel its edges cross, whichever is more (plus a cell for each 2^31 of a pixel's
// summed area). Without it, a dense scribble (a million-point line stroked at width 1 across a
// chart, some 30 cells a point) would keep every cell: half a gigabyte, and as much again to sort
// them. Lists up to 2^16 cells are grouped by row into a copy, longer ones in place.
//
// The capacities of the cell list and of its copy grouped by row come from this thread's
// SparePool and go back to it when the rasteriser is destroyed, so the next render on the thread
// reuses them.
class Rasterizer {
 public:
  // A rasteriser for a width x height pixel target; a side of 0 or less paints nothing.
  Rasterizer(int width, int height) noexcept;
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // The width of the area shapes are clipped to, in pixels.
  [[nodiscard]] int Width() const noexcept { return width_; }
  // The height of the area shapes are clipped to, in pixels.
  [[nodiscard]] int Height() const noexcept { return height_; }

  // Non-zero winding when true; even-odd (the initial rule) when false. Read at Rasterize.
  void SetNonZero(bool nonZero) noexcept { nonZero_ = nonZero; }
  // Whether the non-zero winding rule is in use (else even-odd).
  [[nodiscard]] bool NonZero() const noexcept { return nonZero_; }

  // Closes the current contour (with an edge back to its start) and starts a new one at (x, y).
  void Start(Fixed26 x, Fixed26 y);
  // An edge from the current point to (x, y). Without a started contour, starts one at (x, y).
  void Add(Fixed26 x, Fixed26 y);

  // Closes the current contour and hands the spans of all pixels with non-zero coverage to the
  // painter (see Painter for the order). Keeps the shape: call Clear before the next one.
  void Rasterize(Painter& painter);
  // Forgets the shape; keeps the buffers, so a warm rasteriser does not allocate.
  void Clear() noexcept;

 private:
  using Cell = RasterCell;

  // The capacity a cell list starts with (256 KiB, of which only the pages used are mapped).
  static constexpr std::size_t kFirstCells = std::size_t{1} << 14;
  // The length of the cell list at which it is first compacted (4 MB).
  static constexpr std::size_t kCompactCells = std::size_t{1} << 18;
  // Lists up to this length are grouped by row into a copy (1 MB at most), longer ones in place.
  static constexpr std::size_t kCopyCells = std::size_t{1} << 16;
  // Grouping in place sorts cells into at most 2^kGroupBits rows or groups of rows at a time.
  static constexpr int kGroupBits = 10;
  static constexpr std::size_t kGroupBuckets = std::size_t{1} << kGroupBits;

  void closeContour();
  void addEdge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
  void clipEdge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
  void renderLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
  void addLeftEdge(std::int64_t y0, std::int64_t y1);
  void takeLeftEdges(bool record);
  void renderScanline(int ey, std::int64_t x0, int fy0, std::int64_t x1, int fy1);
  void addCell(int ex, int ey, int cover, int area);
  void flushCell();
  void pushWideCell();
  static Cell* writeCell(Cell* out, int x, int y, std::int64_t cover, std::int64_t area) noexcept;
  void compact();
  Cell* groupCellsByRow();
  void groupRows(Cell* cells, std::size_t first, std::size_t last);
  template <class F>
  void forEachPixel(Cell* begin, Cell* end, F&& f);
  void sweepRow(Painter& painter, int y, Cell* begin, Cell* end);
  [[nodiscard]] std::uint8_t alphaOf(std::int64_t coverage) const noexcept;
  void emit(Painter& painter, int y, int x0, int x1, std::int64_t coverage);

  int width_, height_;
  bool nonZero_ = false;

  // Contour state in internal sub-pixel units.
  bool open_ = false;
  std::int64_t startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;

  // The cell being accumulated; wide so that any number of edges through one pixel fits.
  int cellX_ = -1, cellY_ = -1;
  std::int64_t cellCover_ = 0, cellArea_ = 0;

  // The cells recorded so far: those merged by the last compaction, one record a pixel (more for
  // sums beyond 32 bits) sorted by row and x, then the newer ones in the order the edges made them.
  std::vector<Cell> cells_;
  std::size_t compactAt_ = kCompactCells;  // the list length at which it is compacted next
  std::vector<Cell> sorted_;               // a short list grouped by row
  std::vector<std::size_t> rowStart_, rowFill_;
  std::vector<std::int64_t> rowCover_, rowArea_;  // per-pixel sums for a crowded row, kept zero
  // The covers of the edges left of the image, moved onto its left side, per row: each such edge
  // costs its two end rows and a run between (leftRun_ holds the run's changes), not a cell a
  // row. They become cells at x = 0 when the shape is rasterised; rows leftMin_ to leftMax_ (and
  // the run's end one past) are in use, the rest kept zero.
  std::vector<std::int64_t> leftPart_, leftRun_;
  int leftMin_ = std::numeric_limits<int>::max(), leftMax_ = -1;
  int minY_ = std::numeric_limits<int>::max(), maxY_ = -1;  // rows holding cells
  std::vector<Span> spans_;  // a batch of spans for the painter, the first spanCount_ in use
  std::size_t spanCount_ = 0;
};

}  // namespace tickmark::drawing
