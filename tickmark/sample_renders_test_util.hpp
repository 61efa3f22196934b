#pragma once
// Test helpers: a fixed set of renders (each a name and a function returning the bytes it writes)
// that the concurrency and determinism tests run over and over, and a hash of their bytes.

#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/painter.hpp"
#include "tickmark/drawing/png.hpp"
#include "tickmark/drawing/rasterizer.hpp"
#include "tickmark/font.hpp"
#include "tickmark/renderer.hpp"

namespace tickmark::testing_util {

struct SampleRender {
  std::string name;
  std::function<std::string()> render;
};

// FNV-1a, 64 bits.
inline std::uint64_t HashBytes(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes)
    h = (h ^ c) * 1099511628211ull;
  return h;
}

// A drawing through the renderer contract: lines, a dashed curve, arcs, a circle, rotated and
// plain text in the default font, measured for layout. variant changes the data.
inline void DrawScene(Renderer& r, int variant) {
  r.SetDPI(92 + variant % 3);
  r.SetFont(GetDefaultFont());
  r.SetFillColor({255, 255, 255, 255});
  r.MoveTo(0, 0);
  r.LineTo(400, 0);
  r.LineTo(400, 300);
  r.LineTo(0, 300);
  r.Close();
  r.Fill();
  r.ResetStyle();
  r.SetStrokeColor({0, 116, 217, 255});
  r.SetStrokeWidth(1.5 + variant % 4);
  for (int i = 0; i <= 60; ++i) {
    const int x = 20 + i * 6, y = 150 + static_cast<int>(80 * std::sin(i * 0.2 + variant));
    i == 0 ? r.MoveTo(x, y) : r.LineTo(x, y);
  }
  r.Stroke();
  r.SetStrokeDashArray({5, 3 + static_cast<double>(variant % 5)});
  r.MoveTo(20, 280);
  r.QuadCurveTo(200, 40 + variant, 380, 280);
  r.Stroke();
  r.ResetStyle();
  r.SetFillColor({255, 65, 54, 200});
  r.SetStrokeColor({51, 51, 51, 255});
  r.SetStrokeWidth(1);
  r.MoveTo(300, 80);
  r.ArcTo(300, 80, 40, 30, 0, 1 + variant * 0.5);
  r.Close();
  r.FillStroke();
  r.Circle(12 + variant % 7, 60, 60);
  r.FillStroke();
  r.ResetStyle();
  r.SetFontColor({51, 51, 51, 255});
  r.SetFontSize(10 + variant % 6);
  const std::string label = "Price " + std::to_string(variant * 37) + " \xE2\x82\xAC AVAWAy";
  const Box box = r.MeasureText(label);
  r.Text(label, static_cast<int>(200 - box.Width() / 2), static_cast<int>(20 + box.Height()));
  r.SetTextRotation(-1.5707963267948966);
  r.Text("Volume", 14, 200);
  r.ClearTextRotation();
}

// The raster engine without the PNG back-end: glyph outlines of the default font (as polygons
// through their points), bars and a line, painted and encoded as PNG.
inline std::string RasterScene(int variant) {
  drawing::RGBAImage img = drawing::NewRGBAImage(320, 120);
  drawing::RGBAPainter painter(img);
  drawing::Rasterizer ras(img.Width, img.Height);
  ras.SetNonZero(true);
  const auto paint = [&](drawing::Color c) {
    painter.SetColor(c);
    ras.Rasterize(painter);
    ras.Clear();
  };
  ras.Start(0, 0);
  ras.Add(img.Width * 64, 0);
  ras.Add(img.Width * 64, img.Height * 64);
  ras.Add(0, img.Height * 64);
  paint({255, 255, 255, 255});
  for (int b = 0; b < 8; ++b) {
    const int x = (10 + b * 38) * 64, h = (20 + (b * 13 + variant * 7) % 80) * 64;
    ras.Start(x, img.Height * 64);
    ras.Add(x + 30 * 64, img.Height * 64);
    ras.Add(x + 30 * 64, img.Height * 64 - h);
    ras.Add(x, img.Height * 64 - h);
  }
  paint({0, 116, 217, 160});
  const auto font = GetDefaultFont();
  const std::int64_t scale = 18 * 64 + variant * 16;
  std::int64_t penX = 8 * 64;
  GlyphOutline outline;
  for (const char c : std::string("Tickmark 0123") + static_cast<char>('A' + variant % 26)) {
    const GlyphIndex g = font->Index(static_cast<unsigned char>(c));
    font->LoadOutline(scale, g, outline);
    std::size_t first = 0;
    for (const std::uint32_t end : outline.ContourEnds) {
      for (std::size_t i = first; i <= end; ++i) {
        const auto x = static_cast<drawing::Fixed26>(penX + outline.Points[i].X);
        const auto y = static_cast<drawing::Fixed26>(40 * 64 - outline.Points[i].Y);
        i == first ? ras.Start(x, y) : ras.Add(x, y);
      }
      first = end + 1;
    }
    penX += font->Advance(scale, g);
  }
  paint({51, 51, 51, 255});
  std::ostringstream out;
  drawing::EncodePNG(img, out);
  return out.str();
}

// The sample renders: SVG scenes and raster scenes of several variants.
inline std::vector<SampleRender> SampleRenders() {
  std::vector<SampleRender> out;
  for (int v = 0; v < 6; ++v) {
    out.push_back({"svg scene " + std::to_string(v), [v] {
                     auto r = SVG(400, 300);
                     DrawScene(*r, v);
                     std::ostringstream s;
                     r->Save(s);
                     return s.str();
                   }});
    out.push_back({"raster scene " + std::to_string(v), [v] { return RasterScene(v); }});
  }
  return out;
}

}  // namespace tickmark::testing_util
