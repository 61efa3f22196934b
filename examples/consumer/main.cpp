// Renders one small picture with an installed tickmark, as SVG and PNG, into the directory given
// as the argument. Usage: consumer <output directory>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "tickmark/colors.hpp"
#include "tickmark/font.hpp"
#include "tickmark/renderer.hpp"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 240;

void Draw(tickmark::Renderer& r) {
  r.SetFillColor(tickmark::ColorWhite);
  r.MoveTo(0, 0);
  r.LineTo(kWidth, 0);
  r.LineTo(kWidth, kHeight);
  r.LineTo(0, kHeight);
  r.Close();
  r.Fill();
  r.ResetStyle();

  const int values[] = {40, 95, 70, 150, 120, 180};
  int x = 40;
  for (int i = 0; i < 6; ++i, x += 70) {
    r.SetFillColor(tickmark::GetDefaultColor(i));
    r.MoveTo(x, 210);
    r.LineTo(x + 50, 210);
    r.LineTo(x + 50, 210 - values[i]);
    r.LineTo(x, 210 - values[i]);
    r.Close();
    r.Fill();
    r.ResetStyle();
  }

  r.SetFont(tickmark::GetDefaultFont());
  r.SetFontSize(12);
  r.SetFontColor(tickmark::ColorBlack);
  r.Text("tickmark, installed", 40, 24);
  r.ResetStyle();
}

void Write(const tickmark::RendererProvider& provider, const std::string& path) {
  auto r = provider(kWidth, kHeight);
  Draw(*r);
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
    Write(tickmark::SVG, dir + "/consumer.svg");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "consumer: %s\n", e.what());
    return 1;
  }
  return 0;
}
