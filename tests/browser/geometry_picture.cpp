// Draws one picture without text straight through the Renderer API — filled and stroked paths,
// dashes, arcs, circles, hairlines and transparency — once with each back-end, so that a browser's
// rendering of the SVG can be compared with our PNG. It also writes geometry-moved.svg, the same
// picture with the three big circles 3 px to the right, which such a comparison must reject.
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

#include "tickmark/colors.hpp"
#include "tickmark/renderer.hpp"

namespace {

using tickmark::Color;
using tickmark::Renderer;

constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 640;
constexpr int kHeight = 420;

constexpr Color kInk{51, 51, 51, 255};
constexpr Color kPanel{247, 248, 250, 255};
constexpr Color kBlue{0, 116, 217, 255};
constexpr Color kOrange{240, 174, 90, 255};
constexpr Color kGreen{42, 190, 137, 255};
constexpr Color kMagenta{217, 0, 116, 255};
constexpr Color kTeal{106, 195, 203, 255};

void Rect(Renderer& r, int left, int top, int right, int bottom) {
  r.MoveTo(left, top);
  r.LineTo(right, top);
  r.LineTo(right, bottom);
  r.LineTo(left, bottom);
  r.Close();
}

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
  // A dashed diagonal polyline: the pattern runs on across the corners.
  r.SetStrokeColor(kTeal);
  r.SetStrokeWidth(3);
  r.SetStrokeDashArray({9, 5});
  r.MoveTo(480, 40);
  r.LineTo(610, 90);
  r.LineTo(490, 170);
  r.Stroke();
  r.ResetStyle();
}

void Arcs(Renderer& r) {
  const int cx = 100, cy = 270;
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

void Circles(Renderer& r, int shift) {
  const std::vector<std::pair<std::pair<int, int>, Color>> circles = {
      {{380 + shift, 250}, kBlue},
      {{440 + shift, 250}, kMagenta},
      {{410 + shift, 300}, kGreen},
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
    r.Circle(2 + i * 0.6, 330 + i * 28, 385);
    r.FillStroke();
    r.ResetStyle();
  }
}

// Hairlines and a thick zigzag: where the two back-ends' pixel-centre conventions and line joins
// would show if they differed.
void Lines(Renderer& r) {
  for (int i = 0; i < 6; ++i) {
    r.SetStrokeColor(kInk);
    r.SetStrokeWidth(1);
    r.MoveTo(520, 210 + i * 12);
    r.LineTo(615, 210 + i * 12);
    r.Stroke();
    r.ResetStyle();
  }
  r.SetStrokeColor(kBlue.WithAlpha(204));
  r.SetStrokeWidth(6);
  r.MoveTo(515, 370);
  r.LineTo(545, 300);
  r.LineTo(575, 370);
  r.LineTo(605, 300);
  r.Stroke();
  r.ResetStyle();
}

void Draw(Renderer& r, int shift) {
  Background(r);
  Shapes(r);
  Dashes(r);
  Arcs(r);
  Circles(r, shift);
  Lines(r);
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
  } catch (const std::exception& e) {
    std::fprintf(stderr, "geometry_picture: %s\n", e.what());
    return 1;
  }
  return 0;
}
