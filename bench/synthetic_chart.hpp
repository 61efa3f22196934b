#pragma once
// A typical chart picture for the benchmarks, drawn with the library's own rasteriser: a white
// 1024 x 400 image with grid lines, translucent bars, four 100-point line series 2 px wide and
// rows of small slanted strokes standing in for label text.

#include <cmath>
#include <random>

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/painter.hpp"
#include "tickmark/drawing/internal/rasterizer.hpp"

namespace bench {

using namespace tickmark::drawing;

// A stroke of the given width from (x0, y0) to (x1, y1), as a quadrilateral.
inline void AddLine(Rasterizer& r, double x0, double y0, double x1, double y1, double width) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  r.Start(ToFixed26(x0 + nx), ToFixed26(y0 + ny));
  r.Add(ToFixed26(x1 + nx), ToFixed26(y1 + ny));
  r.Add(ToFixed26(x1 - nx), ToFixed26(y1 - ny));
  r.Add(ToFixed26(x0 - nx), ToFixed26(y0 - ny));
}

inline void AddRect(Rasterizer& r, double x0, double y0, double x1, double y1) {
  r.Start(ToFixed26(x0), ToFixed26(y0));
  r.Add(ToFixed26(x1), ToFixed26(y0));
  r.Add(ToFixed26(x1), ToFixed26(y1));
  r.Add(ToFixed26(x0), ToFixed26(y1));
}

// Draws the chart into img (1024 x 400) with r and p; without a background the picture stays
// transparent around the shapes.
inline void DrawChart(RGBAImage& img, Rasterizer& r, RGBAPainter& p, bool background = true) {
  r.SetNonZero(true);
  const auto paint = [&](Color c) {
    p.SetColor(c);
    r.Rasterize(p);
    r.Clear();
  };
  if (background) {
    AddRect(r, 0, 0, img.Width, img.Height);
    paint(ColorWhite);
  }
  for (int y = 20; y < 380; y += 40)
    AddLine(r, 50, y + 0.5, 1000, y + 0.5, 1);
  paint({220, 220, 220, 255});
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> u(0, 1);
  for (int b = 0; b < 12; ++b) {
    const double x = 60 + b * 75, h = 50 + 250 * u(rng);
    AddRect(r, x, 380 - h, x + 40, 380);
    paint({0, 116, 217, 128});
  }
  const Color colors[] = {
      {0, 116, 217, 255}, {255, 65, 54, 255}, {46, 204, 64, 255}, {255, 133, 27, 255}};
  for (int s = 0; s < 4; ++s) {
    double px = 50, py = 200 + 50 * s;
    for (int i = 0; i < 100; ++i) {
      const double nx = px + 9.5, ny = py + (u(rng) - 0.5) * 30;
      AddLine(r, px, py, nx, ny, 2);
      px = nx;
      py = ny;
    }
    paint(colors[s]);
  }
  for (int i = 0; i < 60; ++i) {
    for (int k = 0; k < 3; ++k)
      AddLine(r, 40 + i * 16 + k * 4, 385, 42.3 + i * 16 + k * 4, 394, 1.2);
  }
  for (int i = 0; i < 10; ++i) {
    for (int k = 0; k < 4; ++k)
      AddLine(r, 10 + k * 7, 16 + i * 40, 13.1 + k * 7, 25 + i * 40, 1.3);
  }
  paint({51, 51, 51, 255});
}

inline RGBAImage ChartImage(bool background = true) {
  RGBAImage img = NewRGBAImage(1024, 400);
  RGBAPainter p(img);
  Rasterizer r(img.Width, img.Height);
  DrawChart(img, r, p, background);
  return img;
}

}  // namespace bench
