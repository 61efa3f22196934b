#pragma once
// The pie chart: labelled values drawn as slices of a disc, clockwise from 3 o'clock, each label
// centred at two thirds of the radius on the middle of its slice.
//
//   tickmark::PieChart chart{
//       .Title = "Shares",
//       .TitleStyle = tickmark::StyleShow(),
//       .Values = {{.Label = "Blue", .Value = 10}, {.Label = "Green", .Value = 5}},
//   };
//   std::ofstream out("shares.svg", std::ios::binary);
//   chart.Render(tickmark::SVG, out);   // throws tickmark::Error
//
// Values become shares of the sum of the positive values; values of 0 or less are left out. A
// single positive value is a full disc (drawn without radii, so its outline has no seam).

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// A pie chart record. Render reads it and changes nothing of the caller's.
struct PieChart {
  // The set of defaults to render with (see preset.hpp); Default keeps the plain ones.
  tickmark::Preset Preset = tickmark::Preset::Default;
  std::string Title{};           // drawn when not empty and TitleStyle.Show
  tickmark::Style TitleStyle{};  // centred at the top of Box(), wrapped at words
  // Where colours come from; empty: AlternateColorPalette.
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  std::int64_t Width = 0;   // pixels; 0 means 1024
  std::int64_t Height = 0;  // pixels; 0 means 1024
  double DPI = 0;           // for text sizes; 0 means 92
  // Image pixels per layout pixel; 0 means 1. At 2 every pixel quantity (the image size, widths,
  // dashes, paddings, tick lengths, gaps, font sizes) doubles: the same chart for a 2x screen.
  double Scale = 0;
  tickmark::Style Background{};  // the whole image; its Padding gives the margins of Box()
  tickmark::Style Canvas{};      // the rectangle drawn behind the pie
  tickmark::Style SliceStyle{};  // over the per-slice defaults, under each value's own Style
  std::shared_ptr<const TrueTypeFont> Font{};  // empty: the embedded default font
  tickmark::Values Values{};                   // the slices, clockwise in this order
  std::vector<Renderable> Elements{};  // extra elements drawn last, in order (empty ones skipped)

  // Renders the chart with the renderer rp makes and writes the image to w. Reads the record and
  // changes nothing of it. Throws Error, the first failure ending the render:
  //   "please provide at least one value" (Values empty; the provider is not called);
  //   "pie chart value <index> is not a finite number" (a NaN or infinite Value, nothing drawn;
  //   Where() holds the value's index and label);
  //   "chart width and height must be positive" (a negative Width or Height);
  //   "chart scale must be finite and positive" (a negative, NaN or infinite Scale);
  //   "chart width and height must be at most 2147483647";
  //   "renderer provider returned no renderer" (an empty provider, or one returning null), or the
  //   provider's own error;
  //   the default font's parse error;
  //   "pie chart must contain at least (1) non-zero value" (no value greater than 0; nothing is
  //   written to w);
  //   the renderer's Save error.
  void Render(const RendererProvider& rp, std::ostream& w) const;

  // Scale when not 0, else 1.
  [[nodiscard]] double GetScale() const noexcept { return Scale != 0 ? Scale : 1; }
  // DPI when not 0, else 92.
  [[nodiscard]] double GetDPI() const noexcept { return GetDPI(92); }
  // DPI when not 0, else fallback.
  [[nodiscard]] double GetDPI(double fallback) const noexcept { return DPI != 0 ? DPI : fallback; }
  // Font (empty when unset: Render then draws with the embedded default font).
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> GetFont() const noexcept { return Font; }
  // Width, or 1024 when 0.
  [[nodiscard]] std::int64_t GetWidth() const noexcept { return Width == 0 ? 1024 : Width; }
  // Height, or 1024 when 0.
  [[nodiscard]] std::int64_t GetHeight() const noexcept { return Height == 0 ? 1024 : Height; }
  // ColorPalette when set, else AlternateColorPalette.
  [[nodiscard]] const tickmark::ColorPalette& GetColorPalette() const noexcept;
  // The chart box inside the background padding (5 on each side unless set): (5, 5, 1019, 1019)
  // for the default 1024 by 1024 chart. Not marked set.
  [[nodiscard]] tickmark::Box Box() const noexcept;
};

}  // namespace tickmark
