#pragma once
// The bar chart: labelled values drawn as vertical bars of equal width, left to right from the
// left edge of the plotting area, with an optional value axis on the right, optional wrapped
// labels under the bars, an optional title and extra elements.
//
//   tickmark::BarChart chart{
//       .Title = "Sales",
//       .TitleStyle = tickmark::StyleShow(),
//       .XAxis = tickmark::StyleShow(),
//       .YAxis = {.Style = tickmark::StyleShow()},
//       .Bars = {{.Label = "North", .Value = 4}, {.Label = "South", .Value = 7}},
//   };
//   std::ofstream out("sales.svg", std::ios::binary);
//   chart.Render(tickmark::SVG, out);   // throws tickmark::Error
//
// The value range runs from the smallest to the largest bar (0 is not added, so the smallest bar
// has no height) unless the y axis carries a range or ticks. Bars start BarWidth wide and
// BarSpacing apart; when they do not fit the gaps shrink first, then the bars.
//
// Several series per category (Categories and Series, bar_series.hpp) draw grouped or stacked
// bars from zero; Horizontal turns the chart on its side.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/axis/yaxis.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/bar_series.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// A bar chart record. Render reads it and changes nothing of the caller's except a range placed
// in YAxis.Range, whose domain it sets (do not share that range between concurrent renders).
struct BarChart {
  // The set of defaults to render with (see preset.hpp); Default keeps the plain ones.
  tickmark::Preset Preset = tickmark::Preset::Default;
  std::string Title{};           // drawn when not empty and TitleStyle.Show
  tickmark::Style TitleStyle{};  // centred at the top of the chart area, wrapped at words
  // Where colours come from; empty: AlternateColorPalette.
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  std::int64_t Width = 0;   // pixels; 0 means 1024
  std::int64_t Height = 0;  // pixels; 0 means 400
  double DPI = 0;           // for text sizes; 0 means 92
  // Image pixels per layout pixel; 0 means 1. At 2 every pixel quantity (the image size, widths,
  // dashes, paddings, tick lengths, gaps, font sizes) doubles: the same chart for a 2x screen.
  double Scale = 0;
  int BarWidth = 0;  // pixels; 0 means 50
  // The whole image; its Padding's right and bottom give the canvas' margins (10 and 50 unless
  // set). The canvas' top and left margins are 20.
  tickmark::Style Background{};
  // Kept for symmetry with the other charts; the bar chart never reads it.
  tickmark::Style Canvas{};
  // The category axis under the bars: its line, the ticks between the bars and the bar labels,
  // drawn when Show. Both axes' lines and ticks take the style's stroke width, which is unset by
  // default (no line is painted): set StrokeWidth to see them.
  tickmark::Style XAxis{};
  // The value axis, always on the right edge of the canvas, drawn when Style.Show. Its Style,
  // Range, Ticks and ValueFormatter are read; its name, grid lines and tick style are not.
  tickmark::YAxis YAxis{};
  int BarSpacing = 0;                          // the gap between bars in pixels; 0 means 100
  std::shared_ptr<const TrueTypeFont> Font{};  // empty: the embedded default font
  // The bars, left to right. A bar's Style overrides the bar defaults (its Show is not consulted),
  // its Label is drawn under it and its Value is its height.
  tickmark::Values Bars{};
  std::vector<Renderable> Elements{};  // extra elements drawn last, in order (empty ones skipped)
  // The categories' labels, left to right, for a chart of several series (bar_series.hpp); Bars
  // must then be empty. Each category takes the slot a bar would.
  std::vector<std::string> Categories{};
  // The series, one value per category each, side by side in each category's slot (in series
  // order from the left); empty: the chart draws Bars. Their value range takes in 0 (bars grow
  // from zero) and every error bar.
  std::vector<tickmark::BarSeries> Series{};
  // The series stacked instead, in series order from zero: positive values up, negative ones down.
  bool Stacked = false;
  // Each bar's value drawn as text when Show, with the y axis' formatter: above a bar's end (below
  // a negative one's), or for stacked series centred in each part tall enough for it, in black or
  // white by the part's fill unless FontColor is set. Unset text options take the axes' (font
  // size 10, the palette's text colour).
  tickmark::Style ValueLabels{};
  // Bars grow to the right from a value axis along the bottom (YAxis), the categories down the
  // left side (XAxis: its line, ticks and labels, right-aligned and wrapped at a third of the
  // chart's width), first at the top. Bars are drawn as one series (in the first series colour;
  // a bar's own Style is not used).
  bool Horizontal = false;

  // Renders the chart with the renderer rp makes and writes the image to w. Reads the record,
  // changing only the range described above. Throws Error, the first failure ending the render:
  //   "please provide at least one bar" (Bars empty; the provider is not called);
  //   with Series or Categories: "please provide at least one category", "please provide at least
  //   one bar series for the categories", "a chart of bar series takes its categories from
  //   Categories, not Bars", "bar series <s> has <m> values for <n> categories"
  //   (and the same for its error lists; "bar series <s> (<name>)" for a named series), "bar
  //   series <s> value <i> is not a finite number",
  //   "bar series <s> error <i> must be a finite, non-negative number";
  //   "bar chart value <index> is not a finite number" (a NaN or infinite Value; Where() holds the
  //   bar's index and label);
  //   "bar width and bar spacing must not be negative";
  //   "chart width and height must be positive" (a negative Width or Height);
  //   "chart scale must be finite and positive" (a negative, NaN or infinite Scale);
  //   "chart width and height must be at most 2147483647";
  //   "renderer provider returned no renderer" (an empty provider, or one returning null), or the
  //   provider's own error;
  //   the default font's parse error;
  //   "invalid data range; cannot be zero" (the range's maximum equals its minimum: a single bar,
  //   or all bars equal, without a caller range or ticks), "invalid data range; cannot be
  //   infinite" (bars, ticks or a range spanning more than the largest float) or "invalid data
  //   range; cannot be nan";
  //   "canvas too narrow: <w> pixels wide for <n> bars (each bar needs a pixel)" (after the axes
  //   have taken their room; "<h> pixels high" when Horizontal; a category counts as a bar);
  //   the renderer's Save error.
  // Nothing is written to w before Save.
  void Render(const RendererProvider& rp, std::ostream& w) const;

  // Scale when not 0, else 1.
  [[nodiscard]] double GetScale() const noexcept { return Scale != 0 ? Scale : 1; }
  // DPI when not 0, else 92.
  [[nodiscard]] double GetDPI() const noexcept { return DPI != 0 ? DPI : 92; }
  // Font (empty when unset: Render then draws with the embedded default font).
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> GetFont() const noexcept { return Font; }
  // Width, or 1024 when 0.
  [[nodiscard]] std::int64_t GetWidth() const noexcept { return Width == 0 ? 1024 : Width; }
  // Height, or 400 when 0.
  [[nodiscard]] std::int64_t GetHeight() const noexcept { return Height == 0 ? 400 : Height; }
  // BarSpacing, or 100 when 0.
  [[nodiscard]] int GetBarSpacing() const noexcept { return BarSpacing == 0 ? 100 : BarSpacing; }
  // BarWidth, or 50 when 0.
  [[nodiscard]] int GetBarWidth() const noexcept { return BarWidth == 0 ? 50 : BarWidth; }
  // ColorPalette when set, else AlternateColorPalette.
  [[nodiscard]] const tickmark::ColorPalette& GetColorPalette() const noexcept;
};

}  // namespace tickmark
