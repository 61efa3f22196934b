#include "tickmark/drawing/internal/raster_graphic_context.hpp"

#include <cstddef>
#include <optional>
#include <utility>

#include "tickmark/drawing/internal/dasher.hpp"
#include "tickmark/drawing/internal/flattener.hpp"
#include "tickmark/drawing/internal/ft_line_builder.hpp"
#include "tickmark/drawing/internal/glyph_path.hpp"
#include "tickmark/drawing/internal/stroker.hpp"
#include "tickmark/drawing/internal/transformer.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {
namespace {

constexpr const char* kNoFont = "No font loaded, cannot continue";

// Throws unless img keeps RGBAImage's guarantees (tested by division, which cannot overflow).
void checkImage(const RGBAImage& img) {
  const bool valid = img.Width > 0 && img.Height > 0 && img.Pix.size() % img.Stride() == 0 &&
                     img.Pix.size() / img.Stride() == static_cast<std::size_t>(img.Height);
  if (!valid) throw Error("NewRasterGraphicContext() :: invalid image type");
}

}  // namespace

RasterGraphicContext::RasterGraphicContext(RGBAImage& img, std::unique_ptr<Painter> painter)
    : img_(&img),
      painter_(std::move(painter)),
      fillRasterizer_(img.Width, img.Height),
      strokeRasterizer_(img.Width, img.Height) {
  checkImage(img);
  if (!painter_) throw Error("NewRasterGraphicContextWithPainter() :: no painter");
}

void RasterGraphicContext::SetDPI(double dpi) {
  dpi_ = dpi;
  recalc();
}

void RasterGraphicContext::flattenAll(std::span<const Path* const> paths, Flattener& head) {
  const double scale = current.Tr.GetScale();
  for (const Path* p : paths) {
    if (p != nullptr) Flatten(*p, head, scale);
  }
  Flatten(current.Path, head, scale);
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
  flattenAll(paths, toPixels);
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
    if (current.Dash.empty()) {
      flattenAll(paths, stroker);
    } else {
      DashVertexConverter dasher(current.Dash, current.DashOffset, stroker);
      flattenAll(paths, dasher);
    }
  }
  paint(strokeRasterizer_, current.StrokeColor);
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
    std::optional<DashVertexConverter> dasher;
    Flattener* strokeHead = &stroker;
    if (!current.Dash.empty())
      strokeHead = &dasher.emplace(current.Dash, current.DashOffset, stroker);
    demux_.Flatteners.clear();
    demux_.Flatteners.emplace_back(fillToPixels);
    demux_.Flatteners.emplace_back(*strokeHead);
    flattenAll(paths, demux_);
    demux_.Flatteners.clear();
  }
  paint(fillRasterizer_, current.FillColor);
  paint(strokeRasterizer_, current.StrokeColor);
  current.Path.Clear();
}

double RasterGraphicContext::CreateStringPath(std::string_view s, double x, double y) {
  if (!current.Font) throw Error(kNoFont);
  recalc();
  const TrueTypeFont& font = *current.Font;
  const std::int64_t scale = util::TruncInt64(current.Scale);
  return LayoutGlyphs(font, scale, s, [&](GlyphIndex glyph, double pen) {
    font.LoadOutline(scale, glyph, glyphBuf_);
    DrawGlyph(current.Path, glyphBuf_, x + pen, y);
  });
}

StringBounds RasterGraphicContext::GetStringBounds(std::string_view s) {
  if (!current.Font) throw Error(kNoFont);
  recalc();
  return MeasureGlyphBounds(*current.Font, util::TruncInt64(current.Scale), s, glyphBuf_);
}

std::unique_ptr<RasterGraphicContext> NewRasterGraphicContext(RGBAImage& img) {
  checkImage(img);  // before the painter binds to it
  return std::make_unique<RasterGraphicContext>(img, std::make_unique<RGBAPainter>(img));
}

std::unique_ptr<RasterGraphicContext> NewRasterGraphicContextWithPainter(
    RGBAImage& img, std::unique_ptr<Painter> painter) {
  return std::make_unique<RasterGraphicContext>(img, std::move(painter));
}

}  // namespace tickmark::drawing
