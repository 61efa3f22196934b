#pragma once
// The raster graphic context: paints paths and text into an RGBA image.
//
//   auto img = NewRGBAImage(200, 100);
//   auto gc = NewRasterGraphicContext(img);
//   gc->SetFillColor(ColorBlue);
//   gc->MoveTo(10, 10);
//   gc->LineTo(90, 10);
//   gc->LineTo(50, 80);
//   gc->Close();
//   gc->Fill();                         // anti-aliased, consumes the path
//   gc->SetFont(tickmark::GetDefaultFont());
//   gc->CreateStringPath("Hi", 100, 50); // glyph outlines, baseline's left end at (100, 50)
//   gc->Fill();
//
// Painting streams each path through a pipeline of Flattener stages into a scan-line rasteriser
// and hands the covered spans to the painter:
//   Fill:   Flatten -> Transformer(Tr) -> FtLineBuilder -> fill rasteriser (the fill rule)
//   Stroke: Flatten -> [DashVertexConverter] -> SegmentClipper -> LineStroker -> Transformer(Tr)
//           -> FtLineBuilder -> stroke rasteriser (non-zero)
// What lies outside the image (with a margin for the stroke's width, clip.hpp) costs nothing:
// curve pieces outside it are flattened as single lines, the dasher advances over the parts of
// segments outside it without cutting them, and the clipper keeps them from the stroker.
// Strokes are built in user units and transformed afterwards, so a scaling transform scales the
// line width too. The rasterisers, the stroker's buffer, the fan-out stage and the glyph buffer
// belong to the context and keep their storage between paints: once warm, painting a path
// allocates nothing per point (a dashed stroke copies its pattern once per paint).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/clip.hpp"
#include "tickmark/drawing/internal/demux_flattener.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"
#include "tickmark/drawing/internal/painter.hpp"
#include "tickmark/drawing/internal/rasterizer.hpp"
#include "tickmark/drawing/internal/stack_graphic_context.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::drawing {

// A graphic context drawing a width x height picture through a painter. DPI 96 when created.
class RasterGraphicContext final : public StackGraphicContext {
 public:
  // A context of the given size painting through painter; throws as
  // NewRasterGraphicContextWithPainter does. The painter's target must outlive the context.
  RasterGraphicContext(int width, int height, std::unique_ptr<Painter> painter);
  ~RasterGraphicContext() override;
  RasterGraphicContext(const RasterGraphicContext&) = delete;
  RasterGraphicContext& operator=(const RasterGraphicContext&) = delete;

  [[nodiscard]] double GetDPI() const override { return dpi_; }
  // DPI = dpi and Scale = dpi * FontSizePoints.
  void SetDPI(double dpi) override;

  // Fills the given paths, then the current path, with FillColor under FillRule, in one
  // rasterisation (so their contours combine under the rule), and empties the current path.
  // Null entries are skipped; the given paths are left as they are.
  void Fill(std::span<const Path* const> paths);
  // Fills paths, then the current path, with the fill colour and rule; consumes the current path.
  void Fill(std::initializer_list<const Path*> paths = {}) {
    Fill(std::span<const Path* const>(paths.begin(), paths.size()));
  }
  // Strokes the given paths, then the current path, with StrokeColor, LineWidth and the dash
  // pattern (non-zero winding, so overlaps paint once), and empties the current path.
  void Stroke(std::span<const Path* const> paths);
  // Strokes paths, then the current path, with the line width, dash and stroke colour; consumes the
  // current path.
  void Stroke(std::initializer_list<const Path*> paths = {}) {
    Stroke(std::span<const Path* const>(paths.begin(), paths.size()));
  }
  // Fill and Stroke in one pass over each path: the fill is painted first, the stroke on top.
  void FillStroke(std::span<const Path* const> paths);
  // Fills, then strokes, paths and the current path in one pass; consumes the current path.
  void FillStroke(std::initializer_list<const Path*> paths = {}) {
    FillStroke(std::span<const Path* const>(paths.begin(), paths.size()));
  }

  // Appends the glyph outlines of the UTF-8 text s to the current path, with the left end of the
  // baseline at (x, y), and returns the advance width in pixels (kerning included). Scale is
  // recomputed as FontSizePoints * DPI and, truncated, is the outline scale in 26.6 units per em:
  // glyphs are FontSizePoints * DPI / 64 pixels per em (15 for 10 points at 96 DPI).
  // Characters the font lacks come from its fallbacks, then from the embedded default font
  // (LayoutGlyphs). Throws Error "No font loaded, cannot continue" without a
  // font, and passes on the font's Error when a glyph cannot be loaded; the outlines of the glyphs
  // before it stay in the path.
  double CreateStringPath(std::string_view s, double x, double y);
  // The extents of the outline points of s laid out as CreateStringPath does from (0, 0). Left
  // and Top start at the largest finite double and Right and Bottom at 0, so the bounds always
  // hold the pen's start, and a text without outline points (empty, or only spaces) gives
  // Left = Top = DBL_MAX, Right = Bottom = 0 (Left > Right tells that case). Throws as
  // CreateStringPath does.
  [[nodiscard]] StringBounds GetStringBounds(std::string_view s);

 private:
  // Flattens the given paths and the current path into head, curves (those of kind curves)
  // clipped to clip.
  void flattenAll(std::span<const Path* const> paths, Flattener& head,
                  const std::optional<ClipRect>& clip, CurveClip curves = CurveClip::All);
  // The image's clip rectangle in user coordinates, grown by margin user units (clip.hpp).
  [[nodiscard]] std::optional<ClipRect> clipRect(double margin) const;
  // The length, in user units, the dash ends of one stroke may add (kDashEndBudgetPerPixel).
  [[nodiscard]] double dashEndBudget() const;
  // Paints what r holds in color and clears r.
  void paint(Rasterizer& r, Color color);

  int width_, height_;
  std::unique_ptr<Painter> painter_;
  Rasterizer fillRasterizer_;
  Rasterizer strokeRasterizer_;
  GlyphOutline glyphBuf_;
  double dpi_ = 96;
  // The stroker's right-side points, lent to every stroke; its capacity comes from and returns to
  // this thread's SparePool.
  std::vector<double> strokeScratch_;
  // The fill-and-stroke fan-out, its two-entry list reused.
  DemuxFlattener demux_;
};

// A context drawing into img with an RGBAPainter. img must outlive the context and keep its size.
// An RGBAImage is the only image type this takes, so the error of other image types cannot arise;
// throws Error "NewRasterGraphicContext() :: invalid image type" when img breaks RGBAImage's
// guarantees (a side of 0 or less, or a pixel buffer not of Width * Height * 4 bytes).
[[nodiscard]] std::unique_ptr<RasterGraphicContext> NewRasterGraphicContext(RGBAImage& img);

// A context of img's size painting through painter. Throws as NewRasterGraphicContext does, and
// Error when painter is null.
[[nodiscard]] std::unique_ptr<RasterGraphicContext> NewRasterGraphicContextWithPainter(
    RGBAImage& img, std::unique_ptr<Painter> painter);

// A width x height context painting through painter, with no image of its own (the painter may
// record, span_recording.hpp). Throws Error "NewRasterGraphicContext() :: invalid image type" when
// a side is 0 or less, and Error when painter is null.
[[nodiscard]] std::unique_ptr<RasterGraphicContext> NewRasterGraphicContextWithPainter(
    int width, int height, std::unique_ptr<Painter> painter);

}  // namespace tickmark::drawing
