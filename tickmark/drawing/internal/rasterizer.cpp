// The scan-line rasteriser: exact-area anti-aliasing with cells.
//
// What it computes. For every pixel, the fraction of its area inside the shape, where "inside"
// follows the winding number of the contours under the non-zero or the even-odd rule. A pixel that
// no edge crosses has a constant winding number, so its coverage is 0 or 1; only pixels that edges
// pass through need real work, and there the covered area is a sum of contributions of the edge
// pieces inside that pixel.
//
// The idea. Walk each edge through the pixels (cells) it crosses. The piece of an edge inside a
// cell, going from (fx0, fy0) to (fx1, fy1) in cell-local coordinates, contributes
//   cover = fy1 - fy0                  its signed height, and
//   area  = (fy1 - fy0) * (fx0 + fx1)  twice the signed area between it and the cell's left side.
// Sweeping a row from left to right with the running sum W of the covers of the cells passed so
// far, a cell with summed cover c and area a has the signed coverage 2 * ONE * (W + c) - a (in
// units of 1/(2 * ONE * ONE) pixel, ONE = 1024 sub-pixel steps a pixel), and every pixel between it
// and the next cell of the row has 2 * ONE * (W + c): the edges to its left wind around it
// W + c times over the full pixel height. The fill rule then maps the signed coverage to an alpha:
// non-zero clamps |coverage| at one pixel; even-odd folds it with period two pixels.
//
// Cells. An edge is cut at row boundaries, each row piece at column boundaries, with an exact
// integer walk (quotient and remainder carried from step to step, so the pieces add up to the
// edge exactly). The walk works in 1/1024 pixel, four times finer than the 26.6 input, so that its
// rounding of crossing points moves no pixel by a whole alpha level. Consecutive contributions to
// the same cell are summed in place; a new cell is recorded when the walk leaves it. Rasterize
// groups the recorded cells by row (a counting sort over the rows the shape touches, into a copy
// for a short list, in place for a long one, at most 1024 rows or groups of rows a pass), sorts
// each row by x, merges cells of the same pixel, and turns each row into spans: one pixel wide for
// a cell, and one span for each run between cells. A crowded row (many cells over few pixels, as
// where thousands of edges meet, or hundreds of edges across a wide fill) is instead summed into a
// scratch line as wide as its cells' range, which costs that width rather than a sort.
//
// Compaction. Edges that cross the same pixels again and again (a dense scribble) record a cell
// each time. So when the list grows long, it is grouped and merged per pixel just as Rasterize
// does, but written back as one cell a pixel, sorted by row and x, and recording goes on after
// it. Only the per-pixel sums reach the coverage, and integer sums do not depend on the order they
// are taken in, so compacting changes no pixel. The next compaction waits until the list has
// doubled, which keeps the work per recorded cell bounded. Memory is thus proportional to the
// distinct pixels the edges cross plus one row, never to the image nor to the edge count.
//
// Clipping. Coordinates are widened to 64 bits before anything else, so no input overflows. Parts
// of edges above or below the image are dropped (they cover no pixel of it); parts to the right
// are dropped (cells only affect pixels to their right); parts to the left are moved onto the
// image's left side as vertical edges, which keeps their winding for every pixel of the row. Their
// covers are summed per row in a difference array (a cost of two rows an edge, not one cell a row
// crossed: a far outline may have thousands of such edges across the whole image) and join the
// cells at x = 0 when the shape is rasterised.

#include "tickmark/drawing/internal/rasterizer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "tickmark/drawing/internal/spare_buffers.hpp"

namespace tickmark::drawing {
namespace {

constexpr int kShift = 10;  // sub-pixel bits of the internal coordinates (64-bit, 1/1024 pixel)
constexpr int kOne = 1 << kShift;  // sub-pixel steps a pixel
constexpr int kMask = kOne - 1;
constexpr int kFromFixed26 = kOne / 64;  // 26.6 input to internal units
constexpr int kFull = 2 * kOne * kOne;   // the coverage of a fully covered pixel
constexpr std::size_t kSpanBatch = 512;
// Rows with more cells than this are summed per pixel when their cells lie close together.
constexpr std::size_t kDenseRowCells = 64;
// Such a row's cells are summed per pixel when they span fewer than kDenseSpan times as many
// pixels as there are cells, or fewer than kWideDenseSpan times and at most kScratchPixels (a
// 1 MiB scratch line): summing costs the span, ordering them costs a sort.
constexpr std::size_t kDenseSpan = 4;
constexpr std::size_t kWideDenseSpan = 16;
constexpr std::size_t kScratchPixels = std::size_t{1} << 16;

// Floor division for a positive divisor.
struct DivMod {
  std::int64_t Quot, Rem;
};
inline DivMod floorDivMod(std::int64_t p, std::int64_t d) noexcept {
  std::int64_t q = p / d, r = p % d;
  if (r < 0) {
    --q;
    r += d;
  }
  return {q, r};
}

inline std::int64_t roundToInt64(double v) noexcept {
  return util::TruncInt64(std::floor(v + 0.5));
}

// A cell record holds sums of magnitude up to this; larger sums take several records.
constexpr std::int64_t kRecordLimit = std::numeric_limits<std::int32_t>::max();

inline bool fitsRecord(std::int64_t v) noexcept {
  return v >= -kRecordLimit && v <= kRecordLimit;
}

// The records that the sums (cover, area) of one pixel take.
std::size_t recordsFor(std::int64_t cover, std::int64_t area) noexcept {
  const auto magnitude = [](std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  };
  const std::uint64_t m = std::max(magnitude(cover), magnitude(area));
  return static_cast<std::size_t>(
      std::max<std::uint64_t>((m + kRecordLimit - 1) / kRecordLimit, 1));
}

}  // namespace

Rasterizer::Rasterizer(int width, int height) noexcept
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(SparePool<Cell>::Take()),
      sorted_(SparePool<Cell>::Take()) {}

Rasterizer::~Rasterizer() {
  // In the reverse order of taking, so that the next rasteriser on the thread takes each back.
  SparePool<Cell>::Give(sorted_);
  SparePool<Cell>::Give(cells_);
}

void Rasterizer::Start(Fixed26 x, Fixed26 y) {
  closeContour();
  startX_ = lastX_ = std::int64_t{x} * kFromFixed26;
  startY_ = lastY_ = std::int64_t{y} * kFromFixed26;
  open_ = true;
}

void Rasterizer::Add(Fixed26 x, Fixed26 y) {
  if (!open_) {
    Start(x, y);
    return;
  }
  const std::int64_t nx = std::int64_t{x} * kFromFixed26, ny = std::int64_t{y} * kFromFixed26;
  addEdge(lastX_, lastY_, nx, ny);
  lastX_ = nx;
  lastY_ = ny;
}

void Rasterizer::closeContour() {
  if (!open_) return;
  addEdge(lastX_, lastY_, startX_, startY_);
  open_ = false;
}

void Rasterizer::Clear() noexcept {
  open_ = false;
  cellX_ = cellY_ = -1;
  cellCover_ = cellArea_ = 0;
  takeLeftEdges(false);
  cells_.clear();
  compactAt_ = kCompactCells;
  minY_ = std::numeric_limits<int>::max();
  maxY_ = -1;
}

inline void Rasterizer::addEdge(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                std::int64_t y1) {
  if (y0 == y1) return;  // horizontal edges change no winding
  const std::int64_t w = std::int64_t{width_} << kShift, h = std::int64_t{height_} << kShift;
  if (x0 >= 0 && x0 <= w && x1 >= 0 && x1 <= w && y0 >= 0 && y0 <= h && y1 >= 0 && y1 <= h) {
    renderLine(x0, y0, x1, y1);
    return;
  }
  if ((y0 <= 0 && y1 <= 0) || (y0 >= h && y1 >= h) || (x0 >= w && x1 >= w)) return;
  clipEdge(x0, y0, x1, y1);
}

void Rasterizer::clipEdge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  const std::int64_t w = std::int64_t{width_} << kShift, h = std::int64_t{height_} << kShift;
  // Keep 0 <= y <= h; the new end points lie on the original line.
  const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
  const auto xAt = [&](std::int64_t y) {
    return x0 + roundToInt64(dx * static_cast<double>(y - y0) / dy);
  };
  std::int64_t ax = x0, ay = y0, bx = x1, by = y1;
  if (ay < 0 || ay > h) {
    ay = std::clamp<std::int64_t>(ay, 0, h);
    ax = xAt(ay);
  }
  if (by < 0 || by > h) {
    by = std::clamp<std::int64_t>(by, 0, h);
    bx = xAt(by);
  }
  if (ay == by) return;

  // Cut at x = 0 and x = w, in the order the edge meets them.
  const double ex = static_cast<double>(bx - ax), ey = static_cast<double>(by - ay);
  const std::int64_t yLo = std::min(ay, by), yHi = std::max(ay, by);
  std::int64_t px[4], py[4];
  int n = 0;
  px[n] = ax;
  py[n++] = ay;
  const auto cut = [&](std::int64_t x) {
    if ((ax < x) != (bx < x) && ax != x && bx != x) {
      px[n] = x;
      py[n++] = std::clamp(ay + roundToInt64(ey * static_cast<double>(x - ax) / ex), yLo, yHi);
    }
  };
  if (ax < bx) {
    cut(0);
    cut(w);
  } else {
    cut(w);
    cut(0);
  }
  px[n] = bx;
  py[n++] = by;

  for (int i = 0; i + 1 < n; ++i) {
    const std::int64_t xa = px[i], xb = px[i + 1];
    if (std::max(xa, xb) <= 0) {
      addLeftEdge(py[i], py[i + 1]);  // left of the image: its winding, on the left side
    } else if (std::min(xa, xb) < w) {
      renderLine(std::clamp<std::int64_t>(xa, 0, w), py[i], std::clamp<std::int64_t>(xb, 0, w),
                 py[i + 1]);
    }
  }
}

void Rasterizer::addLeftEdge(std::int64_t y0, std::int64_t y1) {
  if (y0 == y1) return;
  if (leftPart_.empty()) {
    leftPart_.assign(static_cast<std::size_t>(height_) + 1, 0);
    leftRun_.assign(static_cast<std::size_t>(height_) + 1, 0);
  }
  // The covers a vertical edge at x = 0 gives its rows (renderLine's): the partial first and last
  // rows directly, the full rows between as a run.
  const int ey0 = static_cast<int>(y0 >> kShift), ey1 = static_cast<int>(y1 >> kShift);
  const int fy0 = static_cast<int>(y0 & kMask), fy1 = static_cast<int>(y1 & kMask);
  const auto row = [](int y) { return static_cast<std::size_t>(y); };
  if (ey0 == ey1) {
    leftPart_[row(ey0)] += fy1 - fy0;
  } else if (y1 > y0) {
    leftPart_[row(ey0)] += kOne - fy0;
    leftRun_[row(ey0 + 1)] += kOne;
    leftRun_[row(ey1)] -= kOne;
    leftPart_[row(ey1)] += fy1;
  } else {
    leftPart_[row(ey0)] -= fy0;
    leftRun_[row(ey1 + 1)] -= kOne;
    leftRun_[row(ey0)] += kOne;
    leftPart_[row(ey1)] += fy1 - kOne;
  }
  leftMin_ = std::min({leftMin_, ey0, ey1});
  leftMax_ = std::max({leftMax_, std::min(std::max(ey0, ey1), height_ - 1)});
}

void Rasterizer::takeLeftEdges(bool record) {
  if (leftMax_ < leftMin_) return;
  std::int64_t run = 0;
  for (int y = leftMin_; y <= leftMax_; ++y) {
    const auto r = static_cast<std::size_t>(y);
    run += leftRun_[r];
    if (record) {
      cellX_ = 0;
      cellY_ = y;
      cellCover_ = leftPart_[r] + run;
      cellArea_ = 0;
      flushCell();
    }
  }
  const auto first = static_cast<std::ptrdiff_t>(leftMin_);
  const auto last = static_cast<std::ptrdiff_t>(leftMax_) + 2;  // the run's end lies one past
  std::fill(leftPart_.begin() + first, leftPart_.begin() + last, 0);
  std::fill(leftRun_.begin() + first, leftRun_.begin() + last, 0);
  leftMin_ = std::numeric_limits<int>::max();
  leftMax_ = -1;
}

inline void Rasterizer::addCell(int ex, int ey, int cover, int area) {
  if (ex != cellX_ || ey != cellY_) {
    flushCell();
    cellX_ = ex;
    cellY_ = ey;
  }
  cellCover_ += cover;
  cellArea_ += area;
}

// An edge inside the image (0 <= x <= w, 0 <= y <= h, internal units), cut at row boundaries.
void Rasterizer::renderLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  int ey0 = static_cast<int>(y0 >> kShift);
  const int ey1 = static_cast<int>(y1 >> kShift);
  const int fy0 = static_cast<int>(y0 & kMask), fy1 = static_cast<int>(y1 & kMask);
  if (ey0 == ey1) {
    renderScanline(ey0, x0, fy0, x1, fy1);
    return;
  }
  std::int64_t dx = x1 - x0, dy = y1 - y0;

  if (dx == 0) {  // vertical: one cell a row, with the same x
    const int ex = static_cast<int>(x0 >> kShift);
    const int twoFx = static_cast<int>(x0 & kMask) * 2;
    if (dy > 0) {
      addCell(ex, ey0, kOne - fy0, (kOne - fy0) * twoFx);
      for (++ey0; ey0 < ey1; ++ey0)
        addCell(ex, ey0, kOne, kOne * twoFx);
      if (fy1 != 0) addCell(ex, ey1, fy1, fy1 * twoFx);
    } else {
      if (fy0 != 0) addCell(ex, ey0, -fy0, -fy0 * twoFx);
      for (--ey0; ey0 > ey1; --ey0)
        addCell(ex, ey0, -kOne, -kOne * twoFx);
      addCell(ex, ey1, fy1 - kOne, (fy1 - kOne) * twoFx);
    }
    return;
  }

  // x advances by dx * ONE / dy a row; the remainder is carried so no error accumulates.
  int first, incr;
  std::int64_t p;
  if (dy > 0) {
    p = (kOne - fy0) * dx;
    first = kOne;
    incr = 1;
  } else {
    p = fy0 * dx;
    first = 0;
    incr = -1;
    dy = -dy;
  }
  DivMod step = floorDivMod(p, dy);
  std::int64_t mod = step.Rem;
  std::int64_t x = x0 + step.Quot;
  renderScanline(ey0, x0, fy0, x, first);
  ey0 += incr;
  if (ey0 != ey1) {
    const DivMod lift = floorDivMod(kOne * dx, dy);
    mod -= dy;
    do {
      std::int64_t delta = lift.Quot;
      mod += lift.Rem;
      if (mod >= 0) {
        mod -= dy;
        ++delta;
      }
      const std::int64_t xn = x + delta;
      renderScanline(ey0, x, kOne - first, xn, first);
      x = xn;
      ey0 += incr;
    } while (ey0 != ey1);
  }
  renderScanline(ey0, x, kOne - first, x1, fy1);
}

// The piece of an edge inside row ey, from (x0, fy0) to (x1, fy1), fy in [0, ONE], cut at column
// boundaries.
void Rasterizer::renderScanline(int ey, std::int64_t x0, int fy0, std::int64_t x1, int fy1) {
  if (fy0 == fy1) return;
  int ex0 = static_cast<int>(x0 >> kShift);
  const int ex1 = static_cast<int>(x1 >> kShift);
  const int fx0 = static_cast<int>(x0 & kMask), fx1 = static_cast<int>(x1 & kMask);
  if (ex0 == ex1) {
    addCell(ex0, ey, fy1 - fy0, (fx0 + fx1) * (fy1 - fy0));
    return;
  }
  const int dy = fy1 - fy0;
  std::int64_t dx = x1 - x0;
  int first, incr;
  std::int64_t p;
  if (dx > 0) {
    p = std::int64_t{kOne - fx0} * dy;
    first = kOne;
    incr = 1;
  } else {
    p = std::int64_t{fx0} * dy;
    first = 0;
    incr = -1;
    dx = -dx;
  }
  const DivMod step = floorDivMod(p, dx);
  std::int64_t mod = step.Rem;
  int delta = static_cast<int>(step.Quot);  // |delta| <= |dy| <= ONE
  addCell(ex0, ey, delta, (fx0 + first) * delta);
  int y = fy0 + delta;
  ex0 += incr;
  if (ex0 != ex1) {
    const DivMod lift = floorDivMod(std::int64_t{kOne} * dy, dx);
    mod -= dx;
    do {
      delta = static_cast<int>(lift.Quot);
      mod += lift.Rem;
      if (mod >= 0) {
        mod -= dx;
        ++delta;
      }
      addCell(ex0, ey, delta, kOne * delta);
      y += delta;
      ex0 += incr;
    } while (ex0 != ex1);
  }
  delta = fy1 - y;
  addCell(ex1, ey, delta, (fx1 + kOne - first) * delta);
}

void Rasterizer::flushCell() {
  if ((cellCover_ | cellArea_) == 0) return;
  // Cells right of the image affect no pixel of it; above or below it, none can arise except empty
  // ones (an edge ending exactly on the bottom side).
  if (static_cast<unsigned>(cellX_) < static_cast<unsigned>(width_) &&
      static_cast<unsigned>(cellY_) < static_cast<unsigned>(height_)) {
    // The first list on a thread starts with room for a chart line's cells, so that it is not
    // copied as it grows: only the pages the cells fill are ever touched.
    if (cells_.capacity() == 0) [[unlikely]]
      cells_.reserve(kFirstCells);
    if (fitsRecord(cellCover_) && fitsRecord(cellArea_)) [[likely]] {
      cells_.push_back({cellX_, cellY_, static_cast<std::int32_t>(cellCover_),
                        static_cast<std::int32_t>(cellArea_)});
    } else {
      pushWideCell();
    }
    minY_ = std::min(minY_, cellY_);
    maxY_ = std::max(maxY_, cellY_);
    if (cells_.size() >= compactAt_) [[unlikely]] {
      compact();
      cells_.reserve(compactAt_);  // the list grows to compactAt_ and no further
    }
  }
  cellCover_ = cellArea_ = 0;
}

Rasterizer::Cell* Rasterizer::writeCell(Cell* out, int x, int y, std::int64_t cover,
                                        std::int64_t area) noexcept {
  do {  // one record, or several for sums beyond 32 bits (the sweep adds them up again)
    const auto c = static_cast<std::int32_t>(std::clamp(cover, -kRecordLimit, kRecordLimit));
    const auto a = static_cast<std::int32_t>(std::clamp(area, -kRecordLimit, kRecordLimit));
    *out++ = {x, y, c, a};
    cover -= c;
    area -= a;
  } while (cover != 0 || area != 0);
  return out;
}

void Rasterizer::pushWideCell() {
  const std::size_t size = cells_.size();
  cells_.resize(size + recordsFor(cellCover_, cellArea_));
  writeCell(cells_.data() + size, cellX_, cellY_, cellCover_, cellArea_);
}

inline std::uint8_t Rasterizer::alphaOf(std::int64_t coverage) const noexcept {
  coverage = coverage < 0 ? -coverage : coverage;
  if (nonZero_) {
    if (coverage >= kFull) return 255;
  } else {
    coverage &= 2 * kFull - 1;
    if (coverage > kFull) coverage = 2 * kFull - coverage;
  }
  return static_cast<std::uint8_t>((coverage * 255 + kFull / 2) / kFull);
}

inline void Rasterizer::emit(Painter& painter, int y, int x0, int x1, std::int64_t coverage) {
  const std::uint8_t alpha = alphaOf(coverage);
  if (alpha == 0) return;
  if (spanCount_ != 0) {
    Span& last = spans_[spanCount_ - 1];
    if (last.Y == y && last.X1 == x0 && last.Alpha == alpha) {
      last.X1 = x1;
      return;
    }
    if (spanCount_ == spans_.size()) {
      painter.Paint(spans_, false);
      spanCount_ = 0;
    }
  }
  spans_[spanCount_++] = {y, x0, x1, alpha};
}

// Moves every cell of rows [first, last) (offsets from minY_), which lie in cells[rowStart_[first],
// rowStart_[last]) in any order, into its row's range. Each misplaced cell is carried along the
// cycle of the cells it displaces until one that belongs where the pass is filling turns up. A pass
// fills at most kGroupBuckets places at once, so that they stay in the cache: more rows than that
// are first grouped by their offset's top bits, then each group by the bits below.
void Rasterizer::groupRows(Cell* cells, std::size_t first, std::size_t last) {
  const std::size_t rows = last - first;
  const int shift = std::max(static_cast<int>(std::bit_width(rows - 1)) - kGroupBits, 0);
  const std::size_t buckets = ((rows - 1) >> shift) + 1;
  if (shift == 0) {
    // One pass over rows few enough to fill at once.
    for (std::size_t r = first; r < last; ++r) {
      for (std::size_t i = rowFill_[r], end = rowStart_[r + 1]; i < end; ++i) {
        Cell c = cells[i];
        auto row = static_cast<std::size_t>(c.Y - minY_);
        if (row == r) continue;
        do {
          std::swap(c, cells[rowFill_[row]++]);
          row = static_cast<std::size_t>(c.Y - minY_);
        } while (row != r);
        cells[i] = c;
      }
    }
    return;
  }
  const auto rowOf = [&](std::size_t b) { return std::min(first + (b << shift), last); };
  const auto bucketOf = [&](const Cell& c) {
    return (static_cast<std::size_t>(c.Y - minY_) - first) >> shift;
  };
  std::array<std::size_t, kGroupBuckets> fill;
  for (std::size_t b = 0; b < buckets; ++b)
    fill[b] = rowStart_[rowOf(b)];
  for (std::size_t b = 0; b < buckets; ++b) {
    for (std::size_t i = fill[b], end = rowStart_[rowOf(b + 1)]; i < end; i = ++fill[b]) {
      Cell c = cells[i];
      for (std::size_t k = bucketOf(c); k != b; k = bucketOf(c))
        std::swap(c, cells[fill[k]++]);
      cells[i] = c;
    }
  }
  for (std::size_t b = 0; b < buckets; ++b) {
    if (rowStart_[rowOf(b)] != rowStart_[rowOf(b + 1)]) groupRows(cells, rowOf(b), rowOf(b + 1));
  }
}

Rasterizer::Cell* Rasterizer::groupCellsByRow() {
  // Counting sort by row: rowStart_[r] becomes the start of row r (rowStart_[rows] the end of the
  // last), rowFill_[r] the next position to fill in row r.
  const auto rows = static_cast<std::size_t>(maxY_ - minY_ + 1);
  rowStart_.assign(rows + 1, 0);
  for (const Cell& c : cells_)
    ++rowStart_[static_cast<std::size_t>(c.Y - minY_) + 1];
  for (std::size_t r = 1; r <= rows; ++r)
    rowStart_[r] += rowStart_[r - 1];
  rowFill_.assign(rowStart_.begin(), rowStart_.end() - 1);
  if (cells_.size() <= kCopyCells) {
    // Into a copy, keeping the edges' order within each row: nearly sorted, it sorts faster.
    sorted_.resize(cells_.size());
    for (const Cell& c : cells_)
      sorted_[rowFill_[static_cast<std::size_t>(c.Y - minY_)]++] = c;
    return sorted_.data();
  }
  // In place, so that a long list never exists twice.
  groupRows(cells_.data(), 0, rows);
  return cells_.data();
}

template <class F>
void Rasterizer::forEachPixel(Cell* begin, Cell* end, F&& f) {
  const std::size_t n = static_cast<std::size_t>(end - begin);
  int minX = width_, maxX = 0;
  for (const Cell* c = begin; c != end; ++c) {
    minX = std::min(minX, c->X);
    maxX = std::max(maxX, c->X);
  }
  const auto span = static_cast<std::size_t>(maxX - minX);
  if (n > kDenseRowCells &&
      (span < n * kDenseSpan || (span < n * kWideDenseSpan && span < kScratchPixels))) {
    // Many cells close together: sum them per pixel in a scratch line (kept all zero between
    // rows) instead of sorting them. The line is at most four times longer than the cell count,
    // or 1 MiB.
    const auto length = static_cast<std::size_t>(maxX - minX) + 1;
    if (rowCover_.size() < length) {
      rowCover_.resize(length);
      rowArea_.resize(length);
    }
    for (const Cell* c = begin; c != end; ++c) {
      rowCover_[c->X - minX] += c->Cover;
      rowArea_[c->X - minX] += c->Area;
    }
    for (std::size_t i = 0; i < length; ++i) {
      if ((rowCover_[i] | rowArea_[i]) != 0) {
        f(minX + static_cast<int>(i), rowCover_[i], rowArea_[i]);
        rowCover_[i] = rowArea_[i] = 0;
      }
    }
    return;
  }
  if (n > 1) std::sort(begin, end, [](const Cell& a, const Cell& b) { return a.X < b.X; });
  for (const Cell* c = begin; c != end;) {
    const int x = c->X;
    std::int64_t cover = 0, area = 0;
    do {  // several records of one pixel, or sums beyond 32 bits
      cover += c->Cover;
      area += c->Area;
      ++c;
    } while (c != end && c->X == x);
    if ((cover | area) != 0) f(x, cover, area);
  }
}

void Rasterizer::compact() {
  Cell* const cells = groupCellsByRow();
  Cell* out = cells_.data();
  const auto rows = static_cast<std::size_t>(maxY_ - minY_ + 1);
  for (std::size_t r = 0; r < rows; ++r) {
    // When grouped in place: each pixel is written once its records have been read, and in no
    // more records than it had, so out never passes the cells still to be read.
    const int y = minY_ + static_cast<int>(r);
    forEachPixel(cells + rowStart_[r], cells + rowStart_[r + 1],
                 [&](int x, std::int64_t cover, std::int64_t area) {
                   out = writeCell(out, x, y, cover, area);
                 });
  }
  cells_.resize(static_cast<std::size_t>(out - cells_.data()));
  // At least as many new cells as there are now before the next compaction, so that each costs
  // a bounded share of it.
  compactAt_ = std::max(kCompactCells, 2 * cells_.size());
}

void Rasterizer::sweepRow(Painter& painter, int y, Cell* begin, Cell* end) {
  std::int64_t winding = 0;
  int last = -1;  // the pixel of the previous cell
  forEachPixel(begin, end, [&](int x, std::int64_t cover, std::int64_t area) {
    if (winding != 0 && x > last + 1) emit(painter, y, last + 1, x, 2 * kOne * winding);
    winding += cover;
    emit(painter, y, x, x + 1, 2 * kOne * winding - area);
    last = x;
  });
  if (winding != 0 && last + 1 < width_) emit(painter, y, last + 1, width_, 2 * kOne * winding);
}

void Rasterizer::Rasterize(Painter& painter) {
  closeContour();
  flushCell();
  takeLeftEdges(true);
  if (spans_.empty()) spans_.resize(kSpanBatch);
  spanCount_ = 0;
  if (!cells_.empty()) {
    Cell* const cells = groupCellsByRow();
    for (int r = 0, rows = maxY_ - minY_ + 1; r < rows; ++r)
      sweepRow(painter, minY_ + r, cells + rowStart_[r], cells + rowStart_[r + 1]);
  }
  painter.Paint({spans_.data(), spanCount_}, true);
  spanCount_ = 0;
}

}  // namespace tickmark::drawing
