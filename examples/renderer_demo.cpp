// Draws one picture straight through the Renderer API: fills, strokes, dashes, arcs, circles,
// transparency and text, normal and rotated. Usage: renderer_demo <output directory>
#include <cmath>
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
#include "tickmark/font/font.hpp"

namespace {

using namespace examples;  // the shared palette
using tickmark::Color;
using tickmark::Renderer;

constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 900;
constexpr int kHeight = 560;

constexpr Color kMuted{120, 128, 138, 255};
constexpr Color kPanelEdge{222, 226, 231, 255};

void Label(Renderer& r, const std::string& text, int x, int y, double size, Color color) {
  r.SetFont(tickmark::GetDefaultFont());
  r.SetFontSize(size);
  r.SetFontColor(color);
  r.Text(text, x, y);
  r.ResetStyle();
}

// A light card with a heading; returns nothing, the caller draws inside.
void Panel(Renderer& r, int left, int top, int right, int bottom, const std::string& heading) {
  r.SetFillColor(kPanel);
  r.SetStrokeColor(kPanelEdge);
  r.SetStrokeWidth(1);
  Rect(r, left, top, right, bottom);
  r.FillStroke();
  r.ResetStyle();
  Label(r, heading, left + 14, top + 24, 11, kInk);
}

void DrawShapes(Renderer& r, int left, int top) {
  Panel(r, left, top, left + 280, top + 220, "Fills and strokes");
  // A filled and stroked square.
  r.SetFillColor(kBlue);
  r.SetStrokeColor(kInk);
  r.SetStrokeWidth(2);
  Rect(r, left + 24, top + 50, left + 104, top + 130);
  r.FillStroke();
  r.ResetStyle();
  // A translucent triangle over it.
  r.SetFillColor(kMagenta.WithAlpha(150));
  r.MoveTo(left + 70, top + 150);
  r.LineTo(left + 130, top + 60);
  r.LineTo(left + 170, top + 170);
  r.Close();
  r.Fill();
  r.ResetStyle();
  // A leaf of two quadratic curves, stroke only.
  r.SetStrokeColor(kGreen);
  r.SetStrokeWidth(4);
  r.SetFillColor(kGreen.WithAlpha(60));
  r.MoveTo(left + 190, top + 190);
  r.QuadCurveTo(left + 190, top + 70, left + 260, top + 55);
  r.QuadCurveTo(left + 260, top + 175, left + 190, top + 190);
  r.Close();
  r.FillStroke();
  r.ResetStyle();
  Label(r, "square, translucent triangle, curved leaf", left + 14, top + 208, 8, kMuted);
}

void DrawDashes(Renderer& r, int left, int top) {
  Panel(r, left, top, left + 280, top + 220, "Dash patterns");
  struct Dash {
    std::vector<double> pattern;
    double width;
    Color color;
    const char* name;
  };
  const std::vector<Dash> dashes = {
      {{}, 2, kInk, "solid"},
      {{10, 5}, 2, kBlue, "10, 5"},
      {{2, 4}, 3, kMagenta, "2, 4"},
      {{16, 4, 4, 4}, 2, kGreen, "16, 4, 4, 4"},
      {{1, 6}, 5, kOrange, "1, 6 (wide)"},
  };
  int y = top + 56;
  for (const auto& d : dashes) {
    r.SetStrokeColor(d.color);
    r.SetStrokeWidth(d.width);
    r.SetStrokeDashArray(d.pattern);
    r.MoveTo(left + 24, y);
    r.LineTo(left + 180, y);
    r.Stroke();
    r.ResetStyle();
    Label(r, d.name, left + 192, y + 4, 9, kMuted);
    y += 34;
  }
}

void DrawArcs(Renderer& r, int left, int top) {
  Panel(r, left, top, left + 280, top + 220, "Arcs");
  // A pie of four wedges, each a move to the centre, an arc and a close.
  const int cx = left + 80, cy = top + 120;
  const std::vector<std::pair<double, Color>> slices = {
      {0.40, kBlue}, {0.25, kOrange}, {0.20, kGreen}, {0.15, kMagenta}};
  double angle = -kPi / 2;
  for (const auto& [share, color] : slices) {
    r.SetFillColor(color);
    r.SetStrokeColor(tickmark::ColorWhite);
    r.SetStrokeWidth(2);
    r.MoveTo(cx, cy);
    r.ArcTo(cx, cy, 60, 60, angle, share * 2 * kPi);
    r.Close();
    r.FillStroke();
    r.ResetStyle();
    angle += share * 2 * kPi;
  }
  // A full circle drawn with a single ArcTo of a whole turn, as a ring.
  r.SetStrokeColor(kTeal);
  r.SetStrokeWidth(8);
  r.ArcTo(left + 210, top + 90, 40, 40, 0, 2 * kPi);
  r.Stroke();
  r.ResetStyle();
  // An open quarter arc with a dashed stroke.
  r.SetStrokeColor(kInk);
  r.SetStrokeWidth(2);
  r.SetStrokeDashArray({6, 4});
  r.ArcTo(left + 210, top + 150, 45, 30, 0, kPi);
  r.Stroke();
  r.ResetStyle();
  Label(r, "pie wedges, whole-turn ring, half ellipse", left + 14, top + 208, 8, kMuted);
}

void DrawCircles(Renderer& r, int left, int top) {
  Panel(r, left, top, left + 280, top + 260, "Circles and transparency");
  const std::vector<std::pair<std::pair<int, int>, Color>> circles = {
      {{left + 110, top + 110}, kBlue},
      {{left + 170, top + 110}, kMagenta},
      {{left + 140, top + 160}, kGreen},
  };
  for (const auto& [centre, color] : circles) {
    r.SetFillColor(color.WithAlpha(110));
    r.SetStrokeColor(color);
    r.SetStrokeWidth(2);
    r.Circle(48, centre.first, centre.second);
    r.FillStroke();
    r.ResetStyle();
  }
  // Small dots, as a scatter series draws them.
  for (int i = 0; i < 9; ++i) {
    r.SetFillColor(kOrange);
    r.SetStrokeColor(kInk);
    r.SetStrokeWidth(1);
    r.Circle(2 + i * 0.6, left + 30 + i * 28, top + 236);
    r.FillStroke();
    r.ResetStyle();
  }
}

void DrawText(Renderer& r, int left, int top) {
  Panel(r, left, top, left + 570, top + 260, "Text");
  int y = top + 58;
  for (int size : {8, 10, 12, 15, 18}) {
    Label(r, std::to_string(size) + " pt: Sphinx of black quartz", left + 20, y, size, kInk);
    y += size * 2 + 8;
  }
  Label(r, "Escaped: <tags> & \"quotes\" \xE2\x80\x94 caf\xC3\xA9 \xE2\x82\xAC", left + 20,
        top + 246, 9, kMuted);
  // A vertical axis title and a fan of slanted tick labels, each rotated about its anchor.
  r.SetTextRotation(-kPi / 2);
  Label(r, "Axis title, -90\xC2\xB0", left + 382, top + 220, 10, kMuted);
  const std::vector<std::string> angles = {"-90", "-67.5", "-45", "-22.5", "0"};
  for (int i = 0; i < 5; ++i) {
    r.SetTextRotation(-kPi / 2 + i * kPi / 8);
    Label(r, "label " + angles[i] + "\xC2\xB0", left + 402 + i * 28, top + 160, 10,
          tickmark::GetDefaultColor(i));
  }
  r.ClearTextRotation();
}

}  // namespace

// The whole picture.
void DrawDemo(Renderer& r) {
  r.SetDPI(92);
  r.SetFillColor(tickmark::ColorWhite);
  Rect(r, 0, 0, kWidth, kHeight);
  r.Fill();
  r.ResetStyle();
  Label(r, "tickmark renderer", 20, 34, 18, kInk);
  // Placed after the title by the renderer's own text measurement, with room to spare for viewers
  // that substitute a wider font.
  r.SetFont(tickmark::GetDefaultFont());
  r.SetFontSize(18);
  const auto titleWidth = static_cast<int>(r.MeasureText("tickmark renderer").Width());
  r.ResetStyle();
  Label(r, "every element drawn straight through the Renderer API", 20 + titleWidth * 5 / 4 + 16,
        33, 10, kMuted);
  DrawShapes(r, 20, 50);
  DrawDashes(r, 310, 50);
  DrawArcs(r, 600, 50);
  DrawCircles(r, 20, 285);
  DrawText(r, 310, 285);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  try {
    const std::pair<const char*, tickmark::RendererProvider> outputs[] = {
        {"/renderer_demo.svg", tickmark::SVG},
        {"/renderer_demo.png", tickmark::PNG},
        {"/renderer_demo.self-contained.svg", tickmark::SelfContainedSVG},
    };
    for (const auto& [name, provider] : outputs) {
      auto r = provider(kWidth, kHeight);
      DrawDemo(*r);
      std::ofstream out(dir + name, std::ios::binary);
      r->Save(out);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "renderer_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
