#pragma once
// Several line charts stacked in one image, one above the other, sharing one x axis: price over
// volume over an indicator, as finance tools draw them.
//
//   tickmark::StackedChart chart{
//       .Title = "ACME daily",
//       .TitleStyle = tickmark::StyleShow(),
//       .Height = 800,
//       .XRange = tickmark::Make<tickmark::MarketHoursRange>({}),  // optional: else a new range
//                                                                  // over all panels' data
//       .Panels = {{.Chart = prices, .Weight = 3}, {.Chart = volume}, {.Chart = macd}},
//   };
//   chart.Render(tickmark::PNG, out);   // throws tickmark::Error
//
// The panels share the x range and their plot areas line up: every panel's canvas has the same
// left and right edges, whatever its y labels measure, and the same x ticks. Only the bottom panel
// labels its x ticks and draws its x axis name unless XLabelsOnEveryPanel is set; the others draw
// the tick marks and grid lines alone and take no room under their canvas. Each panel keeps its
// own y axes, series, canvas style and elements (a legend made with Legend(panelChart) sits in
// that panel).

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/element.hpp"

namespace tickmark {

// One line chart of a stacked chart and its share of the height.
struct Panel {
  // The panel's axes, series, canvas style, palette, font and elements. Its title, size, DPI and
  // background are not used, nor its x range and explicit x ticks' bounds (the stacked chart's
  // shared range replaces them); the bottom panel's XAxis decides the shared x ticks.
  tickmark::Chart Chart{};
  double Weight = 1;  // the panel's height relative to the others' weights; must be positive
};

// An image of line charts stacked vertically over one shared x range. Renders as Chart does: it
// reads the panels' series and mutates the ranges on their axes and XRange.
struct StackedChart {
  std::string Title{};           // drawn centred at the top when not empty and TitleStyle.Show
  tickmark::Style TitleStyle{};  // title text (font size 18 and the palette's text colour unset)
  // Where colours come from for the background, the title, and every panel without its own
  // palette; empty: DefaultColorPalette.
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  int Width = 0;   // pixels; 0 means 1024
  int Height = 0;  // pixels; 0 means 768
  double DPI = 0;  // for text sizes; 0 means 92
  // Image pixels per layout pixel for the whole image, every panel included; 0 means 1 (see
  // Chart::Scale).
  double Scale = 0;
  tickmark::Style Background{};  // the whole image; its Padding is the margin around the panels
  std::shared_ptr<const TrueTypeFont> Font{};  // for panels without their own; empty: the default
  // The x range every panel shares (a MarketHoursRange skips closed hours in every panel). Empty
  // or zero: the union of all panels' visible data, set into it when given.
  std::shared_ptr<tickmark::Range> XRange{};
  int Gap = 8;                         // pixels between neighbouring panels; must not be negative
  bool XLabelsOnEveryPanel = false;    // label the x ticks of every panel, not only the bottom one
  std::vector<Panel> Panels{};         // top to bottom; at least one
  std::vector<Renderable> Elements{};  // extra elements drawn last; their canvas spans all panels
  // The set of defaults the image and every panel render with. With the publication preset the
  // title wraps and keeps clear of the top panel, the palette is ColorBlindSafePalette unless set,
  // and every panel renders as its Chart would with the preset (its own fields kept as set; a panel
  // without its own palette takes this one): readable ticks and UTC labels on the shared x axis,
  // axis lines, light grid lines, candles coloured by direction, y axis names with room kept for
  // them, the secondary y axis on the right, and Legend(panelChart) clear of the data.
  tickmark::Preset Preset = tickmark::Preset::Default;

  // Renders the panels with the renderer rp makes and writes the image to w. Throws Error, the
  // first failure ending the render:
  //   "please provide at least one panel"; "too many panels: N, the limit is 10000";
  //   "panel gap must not be negative";
  //   "panel N: weight must be positive" (N counts from 1 at the top; NaN and infinity included);
  //   "panel N: " and the panel's list-limit or series error as Chart::Render words it;
  //   the image size, scale, renderer and font errors of Chart::Render;
  //   an x range error of the shared range ("nan x-range delta", ... as Chart::Render words
  //   them), or "panel N: " and a panel's y range error: the background is written to w first;
  //   the renderer's Save error; "out of memory while rendering" in place of std::bad_alloc.
  // The failures before the range checks write nothing to w. Every error from a panel has a
  // Where() with that panel's PanelIndex, and a panel's range or log-axis error names its series as
  // Chart::Render does; a shared x range error names the first panel series at fault.
  void Render(const RendererProvider& rp, std::ostream& w) const;

  // Width when not 0, else 1024.
  [[nodiscard]] int GetWidth() const noexcept { return Width == 0 ? 1024 : Width; }
  // Height when not 0, else 768.
  [[nodiscard]] int GetHeight() const noexcept { return Height == 0 ? 768 : Height; }
  // DPI when not 0, else 92.
  [[nodiscard]] double GetDPI() const noexcept { return DPI != 0 ? DPI : 92; }
  // Scale when not 0, else 1.
  [[nodiscard]] double GetScale() const noexcept { return Scale != 0 ? Scale : 1; }
  // ColorPalette when set, else DefaultColorPalette.
  [[nodiscard]] const tickmark::ColorPalette& GetColorPalette() const noexcept;
  // The area inside the background padding (5 on each side unless set); not marked set.
  [[nodiscard]] tickmark::Box Box() const noexcept;
};

}  // namespace tickmark
