// City populations labelled in their own scripts (Latin, Greek, Cyrillic, Arabic, Hebrew,
// Devanagari, Thai, Chinese and Japanese): each character comes from the first font of a fallback
// list of Debian's Noto fonts that has it, shaped and put in reading order.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "example_output.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/font/font.hpp"

namespace {

// The fonts of Debian's fonts-noto-core, and the TrueType CJK font of fonts-droid-fallback.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

// Loading is all or nothing: the first file that can't be opened throws, so no chart is drawn with
// part of the list. Fonts are appended in kFontFiles order, which makes that array's order the
// fallback priority; reordering it can change which font draws a character that several of them
// contain.
std::shared_ptr<const tickmark::TrueTypeFont> LoadFonts() {
  std::vector<std::shared_ptr<const tickmark::TrueTypeFont>> fonts;
  for (const char* path : kFontFiles) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
      throw tickmark::Error(std::string("cannot read ") + path + " (run scripts/install-deps)");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Stream-buffer iterators also read each byte as it is, whitespace included,
    // which binary font data needs.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    fonts.push_back(tickmark::ParseFont(bytes));
  }
  return tickmark::FontWithFallbacks(std::move(fonts));
}

// Both ends are included when the step lands on them: Ticks(0, 40, 10) yields 0, 10, 20, 30 and
// 40, while a last of 45 would still stop at 40. The step must be positive or the loop doesn't
// advance towards its end; first above last gives an empty list.
std::vector<tickmark::Tick> Ticks(int first, int last, int step) {
  std::vector<tickmark::Tick> out;
  for (int v = first; v <= last; v += step) {
    out.push_back({.Value = static_cast<double>(v), .Label = absl::StrFormat("%d", v)});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Declared outside the try block so that the loaded font outlives it and can be handed to the
  // chart.
  std::shared_ptr<const tickmark::TrueTypeFont> font;
  try {
    font = LoadFonts();
  } catch (const tickmark::Error& e) {
    std::cerr << "world_scripts: " << e.what() << "\n";
    return 1;
  }
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  // Nine bars of 70 with 30 of spacing take at most 900 of the 960 width, and the largest value,
  // 37.1, stays under the top tick of 40. Adding a bar or a larger value means revisiting these
  // numbers.
  const tickmark::BarChart chart{
      .Title =
          "City populations in millions \u00B7 \u091C\u0928\u0938\u0902\u0916\u094D"
          "\u092F\u093E \u00B7 \u0645\u0644\u064A\u0648\u0646 \u0646\u0633\u0645\u0629 "
          "\u00B7 \u767E\u4E07\u4EBA",
      .TitleStyle = {.Show = true, .FontSize = 13},
      .Width = 960,
      .Height = 480,
      .BarWidth = 70,
      .XAxis = {.Show = true, .StrokeWidth = 1, .FontSize = 12},
      .YAxis = {.Style = axis, .Ticks = Ticks(0, 40, 10)},
      .BarSpacing = 30,
      .Font = font,
      .Bars = {{.Label = "London", .Value = 9.0},
               {.Label = "\u0391\u03B8\u03AE\u03BD\u03B1", .Value = 3.2},
               {.Label = "\u041C\u043E\u0441\u043A\u0432\u0430", .Value = 13.1},
               {.Label = "\u0627\u0644\u0642\u0627\u0647\u0631\u0629", .Value = 22.6},
               {.Label = "\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD", .Value = 1.0},
               {.Label = "\u0926\u093F\u0932\u094D\u0932\u0940", .Value = 33.8},
               {.Label = "\u0E01\u0E23\u0E38\u0E07\u0E40\u0E17\u0E1E\u0E2F", .Value = 11.2},
               {.Label = "\u6771\u4EAC\u90FD", .Value = 37.1},
               {.Label = "\u5317\u4EAC", .Value = 21.9}},
  };
  return examples::WriteChart(argc, argv, "world_scripts", chart);
}
