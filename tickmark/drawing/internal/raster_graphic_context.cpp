#include "tickmark/drawing/internal/raster_graphic_context.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "tickmark/drawing/internal/dasher.hpp"
#include "tickmark/drawing/internal/flattener.hpp"
#include "tickmark/drawing/internal/ft_line_builder.hpp"
#include "tickmark/drawing/internal/glyph_path.hpp"
#include "tickmark/drawing/internal/segment_clipper.hpp"
#include "tickmark/drawing/internal/spare_buffers.hpp"
#include "tickmark/drawing/internal/stroker.hpp"
#include "tickmark/drawing/internal/transformer.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {
namespace {

constexpr const char* kNoFont = "No font loaded, cannot continue";

// Whether a glyph with extents e (its outline points' bounds), drawn with its origin at (x, y),
// lies outside clip on one side (the outline then covers no pixel inside it).
bool glyphOutside(const GlyphExtents& e, double x, double y, const ClipRect& clip) {
  if (e.Empty) return true;
  return clip.MissesBox(x + e.MinX / 64.0, y - e.MaxY / 64.0, x + e.MaxX / 64.0, y - e.MinY / 64.0);
}

// Whether path's fill covers no area under tr, so rasterising it would only cancel its edges row
// by row (a histogram bar of half-width 0, say): tr neither rotates nor shears, path has only
// lines (no curves or arcs, whose floats are not all points) and its finite points share one x or
// one y. Equal coordinates then map to equal pixel coordinates, whose edges cancel exactly.
bool coversNoArea(const Path& path, const Matrix& tr) {
  if (tr[1] != 0 || tr[2] != 0) return false;
  // The floats first, read as points: an ordinary fill stops at its first corner, so neither pass
  // runs over a long path that covers an area.
  const std::vector<double>& pts = path.Points;
  bool sameX = true, sameY = true;
  for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
    if (!std::isfinite(pts[i]) || !std::isfinite(pts[i + 1])) return false;
    sameX = sameX && pts[i] == pts[0];
    sameY = sameY && pts[i + 1] == pts[1];
    if (!sameX && !sameY) return false;
  }
  return std::all_of(path.Components.begin(), path.Components.end(), [](PathComponent c) {
    return c == PathComponent::MoveToComponent || c == PathComponent::LineToComponent ||
           c == PathComponent::CloseComponent;
  });
}

constexpr const char* kInvalidImage = "NewRasterGraphicContext() :: invalid image type";

// Throws unless img keeps RGBAImage's guarantees (tested by division, which cannot overflow).
void checkImage(const RGBAImage& img) {
  const bool valid = img.Width > 0 && img.Height > 0 && img.Pix.size() % img.Stride() == 0 &&
                     img.Pix.size() / img.Stride() == static_cast<std::size_t>(img.Height);
  if (!valid) throw Error(kInvalidImage);
}

// Whether dash, at scale pixels per user unit, is too fine to cut (kMinDashPeriodPixels).
bool tooFine(std::span<const double> dash, double scale) {
  const DashPeriod p = PeriodOf(dash);
  return p.Length > 0 && p.Length * scale < kMinDashPeriodPixels;
}

// The colour a stroke paints with: a pattern too fine to cut draws solid at its on fraction of
// the opacity.
Color strokeColor(const ContextStack& s) {
  if (!tooFine(s.Dash, s.Tr.GetScale())) return s.StrokeColor;
  const double alpha = s.StrokeColor.A * PeriodOf(s.Dash).OnFraction;
  return s.StrokeColor.WithAlpha(static_cast<std::uint8_t>(util::Trunc<int>(alpha + 0.5)));
}

// The stages in front of the stroker: the dasher (when there is a pattern fine enough to show)
// and the clipper (when there is a rectangle), in that order, so that the pattern advances over
// the parts left out. image is the image's rectangle, bounds the dasher's work.
class StrokeFront {
 public:
  StrokeFront(LineStroker& stroker, const ContextStack& s, const std::optional<ClipRect>& image,
              double budget)
      : head_(&stroker) {
    const double halfWidth = std::abs(stroker.HalfLineWidth);
    if (image) clip_ = image->Grown(halfWidth);
    if (clip_) head_ = &clipper_.emplace(*clip_, stroker);
    const std::span<const double> dash = s.Dash;
    const double dashOffset = s.DashOffset;
    if (!dash.empty() && !tooFine(dash, s.Tr.GetScale())) {
      head_ = image ? &dasher_.emplace(
                          dash, dashOffset,
                          DashBounds{.Image = *image, .HalfWidth = halfWidth, .EndBudget = budget},
                          *head_)
                    : &dasher_.emplace(dash, dashOffset, *head_);
      dashed_ = !dasher_->IsSolid();
    }
  }
  [[nodiscard]] Flattener& Head() const { return *head_; }
  // The rectangle curves may be clipped to while flattening.
  [[nodiscard]] const std::optional<ClipRect>& FlattenClip() const { return clip_; }
  // Which curves: only arcs for a dashed stroke, whose skipped stretches keep their length; a
  // Bézier piece turned into its chord would shift the dashes after it.
  [[nodiscard]] CurveClip Curves() const { return dashed_ ? CurveClip::ArcsOnly : CurveClip::All; }

 private:
  std::optional<ClipRect> clip_;
  std::optional<SegmentClipper> clipper_;
  std::optional<DashVertexConverter> dasher_;
  Flattener* head_;
  bool dashed_ = false;
};

}  // namespace

RasterGraphicContext::RasterGraphicContext(int width, int height, std::unique_ptr<Painter> painter)
    : width_(width),
      height_(height),
      painter_(std::move(painter)),
      fillRasterizer_(width, height),
      strokeRasterizer_(width, height),
      strokeScratch_(SparePool<double>::Take()) {
  if (width <= 0 || height <= 0) throw Error(kInvalidImage);
  if (!painter_) throw Error("NewRasterGraphicContextWithPainter() :: no painter");
}

RasterGraphicContext::~RasterGraphicContext() {
  SparePool<double>::Give(strokeScratch_);
}

void RasterGraphicContext::SetDPI(double dpi) {
  dpi_ = dpi;
  recalc();
}

void RasterGraphicContext::flattenAll(std::span<const Path* const> paths, Flattener& head,
                                      const std::optional<ClipRect>& clip, CurveClip curves) {
  const double scale = current.Tr.GetScale();
  const ClipRect* c = clip ? &*clip : nullptr;
  for (const Path* p : paths) {
    if (p != nullptr) Flatten(*p, head, scale, c, curves);
  }
  Flatten(current.Path, head, scale, c, curves);
}

std::optional<ClipRect> RasterGraphicContext::clipRect(double margin) const {
  return ClipRectFor(current.Tr, width_, height_, margin);
}

double RasterGraphicContext::dashEndBudget() const {
  const double pixels = static_cast<double>(width_) * static_cast<double>(height_);
  return kDashEndBudgetPerPixel * pixels / current.Tr.GetScale();
}

void RasterGraphicContext::paint(Rasterizer& r, Color color) {
  painter_->SetColor(color);
  r.Rasterize(*painter_);
  r.Clear();
}

void RasterGraphicContext::Fill(std::span<const Path* const> paths) {
  fillRasterizer_.SetNonZero(current.FillRule == FillRule::FillRuleWinding);
  FtLineBuilder toRaster(fillRasterizer_);
  Transformer toPixels(current.Tr, toRaster);
  flattenAll(paths, toPixels, clipRect(0));
  paint(fillRasterizer_, current.FillColor);
  current.Path.Clear();
}

void RasterGraphicContext::Stroke(std::span<const Path* const> paths) {
  strokeRasterizer_.SetNonZero(true);
  FtLineBuilder toRaster(strokeRasterizer_);
  Transformer toPixels(current.Tr, toRaster);
  {
    LineStroker stroker(toPixels, strokeScratch_, current.Cap, current.Join);
    stroker.HalfLineWidth = current.LineWidth / 2;
    StrokeFront front(stroker, current, clipRect(0), dashEndBudget());
    flattenAll(paths, front.Head(), front.FlattenClip(), front.Curves());
  }
  paint(strokeRasterizer_, strokeColor(current));
  current.Path.Clear();
}

void RasterGraphicContext::FillStroke(std::span<const Path* const> paths) {
  fillRasterizer_.SetNonZero(current.FillRule == FillRule::FillRuleWinding);
  strokeRasterizer_.SetNonZero(true);
  FtLineBuilder fillToRaster(fillRasterizer_);
  Transformer fillToPixels(current.Tr, fillToRaster);
  FtLineBuilder strokeToRaster(strokeRasterizer_);
  Transformer strokeToPixels(current.Tr, strokeToRaster);
  {
    LineStroker stroker(strokeToPixels, strokeScratch_, current.Cap, current.Join);
    stroker.HalfLineWidth = current.LineWidth / 2;
    // The stroke's rectangle holds the fill's, so what it leaves out reaches neither.
    StrokeFront front(stroker, current, clipRect(0), dashEndBudget());
    const bool noFill =
        std::all_of(paths.begin(), paths.end(),
                    [&](const Path* p) { return p == nullptr || coversNoArea(*p, current.Tr); }) &&
        coversNoArea(current.Path, current.Tr);
    if (noFill) {
      flattenAll(paths, front.Head(), front.FlattenClip(), front.Curves());
    } else {
      demux_.Flatteners.clear();
      demux_.Flatteners.emplace_back(fillToPixels);
      demux_.Flatteners.emplace_back(front.Head());
      flattenAll(paths, demux_, front.FlattenClip(), front.Curves());
      demux_.Flatteners.clear();
    }
  }
  paint(fillRasterizer_, current.FillColor);
  paint(strokeRasterizer_, strokeColor(current));
  current.Path.Clear();
}

double RasterGraphicContext::CreateStringPath(std::string_view s, double x, double y) {
  if (!current.Font) throw Error(kNoFont);
  recalc();
  // Only glyphs that can reach the image are loaded and join the path: a long label costs no time
  // or memory for the glyphs far outside.
  const std::optional<ClipRect> clip = clipRect(0);
  const internal::FontList fonts(current.Font);
  const std::int64_t scale = util::TruncInt64(current.Scale);
  return LayoutGlyphs(fonts, scale, s, [&](const PlacedGlyph& g) {
    const TrueTypeFont& font = *fonts.At(g.Font);
    const double gx = x + g.X, gy = y - g.Rise;
    if (clip && glyphOutside(font.Extents(scale, g.Glyph), gx, gy, *clip)) return;
    font.LoadOutline(scale, g.Glyph, glyphBuf_);
    DrawGlyph(current.Path, glyphBuf_, gx, gy);
  });
}

StringBounds RasterGraphicContext::GetStringBounds(std::string_view s) {
  if (!current.Font) throw Error(kNoFont);
  recalc();
  return MeasureGlyphBounds(internal::FontList(current.Font), util::TruncInt64(current.Scale), s);
}

std::unique_ptr<RasterGraphicContext> NewRasterGraphicContext(RGBAImage& img) {
  checkImage(img);  // before the painter binds to it
  return std::make_unique<RasterGraphicContext>(img.Width, img.Height,
                                                std::make_unique<RGBAPainter>(img));
}

std::unique_ptr<RasterGraphicContext> NewRasterGraphicContextWithPainter(
    RGBAImage& img, std::unique_ptr<Painter> painter) {
  checkImage(img);
  return std::make_unique<RasterGraphicContext>(img.Width, img.Height, std::move(painter));
}

std::unique_ptr<RasterGraphicContext> NewRasterGraphicContextWithPainter(
    int width, int height, std::unique_ptr<Painter> painter) {
  return std::make_unique<RasterGraphicContext>(width, height, std::move(painter));
}

}  // namespace tickmark::drawing
