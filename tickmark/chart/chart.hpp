#pragma once
// The line and time-series chart: a plain record of series, axes, styles and extra elements,
// rendered to PNG or SVG.
//
//   tickmark::Chart chart{
//       .Title = "Prices",
//       .TitleStyle = tickmark::StyleShow(),
//       .XAxis = {.Style = tickmark::StyleShow()},
//       .YAxis = {.Style = tickmark::StyleShow()},
//       .Series = {tickmark::Make<tickmark::ContinuousSeries>(
//           {.XValues = {1, 2, 3}, .YValues = {2, 4, 3}})},
//   };
//   std::ofstream out("prices.svg", std::ios::binary);
//   chart.Render(tickmark::SVG, out);   // throws tickmark::Error
//
// Render lays out automatically: the value ranges come from the visible series (rounded to whole
// units for a shown y axis), the axes choose ticks whose labels fit, and the canvas shrinks until
// the axes, their labels and any annotation callouts fit inside the chart.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/axis/xaxis.hpp"
#include "tickmark/axis/yaxis.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// A line or time-series chart. Series, ranges on the axes and palettes are shared objects: Render
// reads the series and mutates the ranges the caller put on the axes (their domains, and their
// bounds when they were zero or the axis has explicit ticks), and nothing else of the caller's.
// Do not share a range between concurrent renders.
struct Chart {
  // The set of defaults to render with (see preset.hpp); Default keeps the plain ones.
  tickmark::Preset Preset = tickmark::Preset::Default;
  std::string Title{};           // drawn centred at the top when not empty and TitleStyle.Show
  tickmark::Style TitleStyle{};  // title text (font size 18 and the palette's text colour unset)
  // Where colours come from; empty: DefaultColorPalette.
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  int Width = 0;   // pixels; 0 means 1024
  int Height = 0;  // pixels; 0 means 400
  double DPI = 0;  // for text sizes; 0 means 92
  // Image pixels per layout pixel; 0 means 1. At 2 every pixel quantity (the image size, widths,
  // dashes, paddings, tick lengths, gaps, font sizes) doubles: the same chart for a 2x screen.
  double Scale = 0;
  tickmark::Style Background{};      // the whole image; its Padding is the margin around the canvas
  tickmark::Style Canvas{};          // the plotting area
  tickmark::XAxis XAxis{};           // drawn when XAxis.Style.Show
  tickmark::YAxis YAxis{};           // the primary y axis, right of the canvas; drawn when shown
  tickmark::YAxis YAxisSecondary{};  // left of the canvas; drawn when shown
  std::shared_ptr<const TrueTypeFont> Font{};  // empty: the embedded default font
  // At least one is required, and at least one must be visible (its style entirely unset, or
  // Show set). Empty pointers are ignored.
  std::vector<std::shared_ptr<tickmark::Series>> Series{};
  std::vector<Renderable> Elements{};  // extra elements (the legend) drawn last, in order

  // Renders the chart with the renderer rp makes and writes the image to w. Reads the record (its
  // elements see the series of this render), changing only the ranges described above. Throws
  // Error, the first failure ending the render:
  //   "please provide at least one series" (no non-empty series pointer);
  //   "must have (1) visible series; make sure if you set a style, you set .Show = true";
  //   "chart width and height must be positive" (a negative Width or Height);
  //   "chart scale must be finite and positive" (a negative, NaN or infinite Scale);
  //   "renderer provider returned no renderer" (an empty provider, or one returning null), or the
  //   provider's own error;
  //   the default font's parse error;
  //   a range error ("infinite x-range delta", "nan x-range delta", "zero x-range delta; there
  //   needs to be at least (2) values", the same three for the y range ("infinite y-range delta",
  //   "nan y-range delta", "zero y-range delta") and, when some series is on the secondary axis,
  //   for the secondary range ("infinite secondary y-range delta", ...): the background is still
  //   written to w first;
  //   the renderer's Save error.
  // The failures before the range check write nothing to w. Data holding NaN or infinities end in
  // a range error unless the caller supplied the ranges. A range error's Where() names the series
  // at fault when there is one: the first visible series on the failing axis with a NaN or
  // infinite value there (and that value's index), else the first that fails its own Validate
  // (whose message it carries, as for an empty series). A log axis' error names its series and
  // value the same way.
  void Render(const RendererProvider& rp, std::ostream& w) const;

  // Width when not 0, else 1024.
  [[nodiscard]] int GetWidth() const noexcept { return Width == 0 ? 1024 : Width; }
  // Height when not 0, else 400.
  [[nodiscard]] int GetHeight() const noexcept { return Height == 0 ? 400 : Height; }
  // Scale when not 0, else 1.
  [[nodiscard]] double GetScale() const noexcept { return Scale != 0 ? Scale : 1; }
  // DPI when not 0, else 92.
  [[nodiscard]] double GetDPI() const noexcept { return GetDPI(92); }
  // DPI when not 0, else fallback.
  [[nodiscard]] double GetDPI(double fallback) const noexcept { return DPI != 0 ? DPI : fallback; }
  // Font (empty when unset: Render then draws with the embedded default font).
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> GetFont() const noexcept { return Font; }
  // ColorPalette when set, else DefaultColorPalette.
  [[nodiscard]] const tickmark::ColorPalette& GetColorPalette() const noexcept;
  // The chart area inside the background padding (5 on each side unless set; sides beyond the int
  // range count as the int limits); not marked set.
  [[nodiscard]] tickmark::Box Box() const noexcept;
};

}  // namespace tickmark
