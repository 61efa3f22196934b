// Draws one picture without text straight through the Renderer API — filled and stroked paths,
// dashes, arcs, circles, hairlines and transparency — once with each back-end, so that a browser's
// rendering of the SVG can be compared with our PNG. It also writes geometry-moved.svg, the same
// picture with the pie 3 px to the right, which such a comparison must reject, and prints the
// picture's two regions ("region <name> x0 y0 x1 y1"): where the back-ends should agree, and
// where they differ by design.
// Translucent colours use alphas of whole tenths (51, 102, 153, 204): the SVG back-end writes
// alpha with one decimal, so other alphas would differ by design, not by geometry.
// Usage: geometry_picture <output directory>
#include <cstdio>
#include <exception>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "example_shapes.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"

namespace {

using namespace examples;  // the shared palette
using tickmark::Color;
using tickmark::Renderer;

constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 760;
// Left of this x the two back-ends are meant to draw the same pixels; right of it lies what they
// draw differently by design (ByDesign).
constexpr int kSplitX = 500;
constexpr int kHeight = 420;

void Background(Renderer& r) {
  r.SetFillColor(tickmark::ColorWhite);
  Rect(r, 0, 0, kWidth, kHeight);
  r.Fill();
  r.ResetStyle();
  // A light panel with a 1 px border: fill and stroke of one path.
  r.SetFillColor(kPanel);
  r.SetStrokeColor(kInk.WithAlpha(51));
  r.SetStrokeWidth(1);
  Rect(r, 10, 10, kWidth - 10, kHeight - 10);
  r.FillStroke();
  r.ResetStyle();
}

void Shapes(Renderer& r) {
  r.SetFillColor(kBlue);
  r.SetStrokeColor(kInk);
  r.SetStrokeWidth(2);
  Rect(r, 30, 30, 110, 110);
  r.FillStroke();
  r.ResetStyle();

  r.SetFillColor(kMagenta.WithAlpha(153));
  r.MoveTo(70, 140);
  r.LineTo(130, 40);
  r.LineTo(180, 150);
  r.Close();
  r.Fill();
  r.ResetStyle();

  r.SetStrokeColor(kGreen);
  r.SetStrokeWidth(4);
  r.SetFillColor(kGreen.WithAlpha(51));
  r.MoveTo(200, 170);
  r.QuadCurveTo(200, 50, 270, 35);
  r.QuadCurveTo(270, 155, 200, 170);
  r.Close();
  r.FillStroke();
  r.ResetStyle();
}

void Dashes(Renderer& r) {
  struct Dash {
    std::vector<double> pattern;
    double width;
    Color color;
  };
  const std::vector<Dash> dashes = {
      {{}, 2, kInk},         {{10, 5}, 2, kBlue}, {{2, 4}, 3, kMagenta}, {{16, 4, 4, 4}, 2, kGreen},
      {{12, 6}, 6, kOrange},
  };
  int y = 40;
  for (const auto& d : dashes) {
    r.SetStrokeColor(d.color);
    r.SetStrokeWidth(d.width);
    r.SetStrokeDashArray(d.pattern);
    r.MoveTo(310, y);
    r.LineTo(460, y);
    r.Stroke();
    r.ResetStyle();
    y += 28;
  }
}

void Arcs(Renderer& r, int shift) {
  const int cx = 100 + shift, cy = 270;
  const std::vector<std::pair<double, Color>> slices = {
      {0.40, kBlue}, {0.25, kOrange}, {0.20, kGreen}, {0.15, kMagenta}};
  double angle = -kPi / 2;
  for (const auto& [share, color] : slices) {
    r.SetFillColor(color);
    r.SetStrokeColor(tickmark::ColorWhite);
    r.SetStrokeWidth(2);
    r.MoveTo(cx, cy);
    r.ArcTo(cx, cy, 70, 70, angle, share * 2 * kPi);
    r.Close();
    r.FillStroke();
    r.ResetStyle();
    angle += share * 2 * kPi;
  }
  r.SetStrokeColor(kTeal);
  r.SetStrokeWidth(8);
  r.ArcTo(240, 250, 40, 40, 0, 2 * kPi);
  r.Stroke();
  r.ResetStyle();

  r.SetStrokeColor(kInk);
  r.SetStrokeWidth(2);
  r.SetStrokeDashArray({6, 4});
  r.ArcTo(240, 330, 50, 30, 0, kPi);
  r.Stroke();
  r.ResetStyle();
}

// Hairlines at whole-pixel coordinates (where the back-ends' pixel-centre conventions would show)
// and a dashed diagonal.
void Lines(Renderer& r) {
  for (int i = 0; i < 6; ++i) {
    r.SetStrokeColor(kInk);
    r.SetStrokeWidth(1);
    r.MoveTo(320, 205 + i * 12);
    r.LineTo(480, 205 + i * 12);
    r.Stroke();
    r.ResetStyle();
  }
  r.SetStrokeColor(kTeal);
  r.SetStrokeWidth(3);
  r.SetStrokeDashArray({9, 5});
  r.MoveTo(320, 300);
  r.LineTo(480, 390);
  r.Stroke();
  r.ResetStyle();
}

// Right of kSplitX: what the back-ends draw differently by design. The PNG back-end builds a
// circle from four quadratic curves (it bulges by about 6% at the diagonals) with the radius as
// given, the SVG back-end writes a circle element with the radius truncated to whole pixels; and
// PNG strokes have no join geometry at corners, where SVG viewers draw miter joins.
void ByDesign(Renderer& r) {
  const std::vector<std::pair<std::pair<int, int>, Color>> circles = {
      {{590, 110}, kBlue},
      {{650, 110}, kMagenta},
      {{620, 160}, kGreen},
  };
  for (const auto& [centre, color] : circles) {
    r.SetFillColor(color.WithAlpha(102));
    r.SetStrokeColor(color);
    r.SetStrokeWidth(2);
    r.Circle(48, centre.first, centre.second);
    r.FillStroke();
    r.ResetStyle();
  }
  for (int i = 0; i < 9; ++i) {
    r.SetFillColor(kOrange);
    r.SetStrokeColor(kInk);
    r.SetStrokeWidth(1);
    r.Circle(2 + i * 0.6, 530 + i * 26, 235);
    r.FillStroke();
    r.ResetStyle();
  }
  // A dashed polyline: the pattern runs on across its corner.
  r.SetStrokeColor(kTeal);
  r.SetStrokeWidth(3);
  r.SetStrokeDashArray({9, 5});
  r.MoveTo(530, 275);
  r.LineTo(730, 275);
  r.LineTo(700, 255);
  r.Stroke();
  r.ResetStyle();
  r.SetStrokeColor(kBlue.WithAlpha(204));
  r.SetStrokeWidth(6);
  r.MoveTo(540, 380);
  r.LineTo(570, 290);
  r.LineTo(600, 380);
  r.LineTo(630, 290);
  r.LineTo(660, 380);
  r.LineTo(690, 290);
  r.LineTo(720, 380);
  r.Stroke();
  r.ResetStyle();
}

void Draw(Renderer& r, int shift) {
  Background(r);
  Shapes(r);
  Dashes(r);
  Arcs(r, shift);
  Lines(r);
  ByDesign(r);
}

void Write(const tickmark::RendererProvider& provider, const std::string& path, int shift = 0) {
  auto r = provider(kWidth, kHeight);
  Draw(*r, shift);
  std::ofstream out(path, std::ios::binary);
  r->Save(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  try {
    Write(tickmark::SVG, dir + "/geometry.svg");
    Write(tickmark::PNG, dir + "/geometry.png");
    Write(tickmark::SVG, dir + "/geometry-moved.svg", 3);
    // The two parts of the picture, for the comparison.
    std::printf("region same 0 0 %d %d\n", kSplitX, kHeight);
    std::printf("region by-design %d 0 %d %d\n", kSplitX, kWidth, kHeight);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "geometry_picture: %s\n", e.what());
    return 1;
  }
  return 0;
}
