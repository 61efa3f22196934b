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

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tickmark/box.hpp"
#include "tickmark/colors.hpp"
#include "tickmark/font.hpp"
#include "tickmark/range.hpp"
#include "tickmark/renderer.hpp"
#include "tickmark/series.hpp"
#include "tickmark/style.hpp"
#include "tickmark/tick.hpp"
#include "tickmark/value.hpp"
#include "tickmark/value_formatter.hpp"
#include "tickmark/yaxis.hpp"

namespace tickmark {

// A bar chart record. Render reads it and changes nothing of the caller's except a range placed
// in YAxis.Range, whose domain it sets (do not share that range between concurrent renders).
struct BarChart {
  std::string Title{};           // drawn when not empty and TitleStyle.Show
  tickmark::Style TitleStyle{};  // centred at the top of the chart area, wrapped at words
  // Where colours come from; empty: AlternateColorPalette.
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  std::int64_t Width = 0;   // pixels; 0 means 1024
  std::int64_t Height = 0;  // pixels; 0 means 400
  double DPI = 0;           // for text sizes; 0 means 92
  int BarWidth = 0;         // pixels; 0 means 50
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
  // Set by Render on its private copy when Font is empty; callers leave it empty.
  std::shared_ptr<const TrueTypeFont> defaultFont{};
  // The bars, left to right. A bar's Style overrides the bar defaults (its Show is not consulted),
  // its Label is drawn under it and its Value is its height.
  tickmark::Values Bars{};
  std::vector<Renderable> Elements{};  // extra elements drawn last, in order (empty ones skipped)

  // Renders the chart with the renderer rp makes and writes the image to w. Works on a private copy
  // of the record. Throws Error, the first failure ending the render:
  //   "please provide at least one bar" (Bars empty; the provider is not called);
  //   "bar chart value <index> is not a finite number" (a NaN or infinite Value);
  //   "bar width and bar spacing must not be negative";
  //   "chart width and height must be positive" (a negative Width or Height);
  //   "chart width and height must be at most 2147483647";
  //   "renderer provider returned no renderer" (an empty provider, or one returning null), or the
  //   provider's own error;
  //   the default font's parse error;
  //   "invalid data range; cannot be zero" (the range's maximum equals its minimum: a single bar,
  //   or all bars equal, without a caller range or ticks), "invalid data range; cannot be
  //   infinite" (bars, ticks or a range spanning more than the largest float) or "invalid data
  //   range; cannot be nan";
  //   "canvas too narrow: <w> pixels wide for <n> bars (each bar needs a pixel)" (after the axes
  //   have taken their room);
  //   the renderer's Save error.
  // Nothing is written to w before Save.
  void Render(const RendererProvider& rp, std::ostream& w) const;

  // DPI when not 0, else 92.
  [[nodiscard]] double GetDPI() const noexcept { return DPI != 0 ? DPI : 92; }
  // Font when set, else defaultFont (empty outside Render).
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> GetFont() const noexcept {
    return Font ? Font : defaultFont;
  }
  [[nodiscard]] std::int64_t GetWidth() const noexcept { return Width == 0 ? 1024 : Width; }
  [[nodiscard]] std::int64_t GetHeight() const noexcept { return Height == 0 ? 400 : Height; }
  [[nodiscard]] int GetBarSpacing() const noexcept { return BarSpacing == 0 ? 100 : BarSpacing; }
  [[nodiscard]] int GetBarWidth() const noexcept { return BarWidth == 0 ? 50 : BarWidth; }
  // ColorPalette when set, else AlternateColorPalette.
  [[nodiscard]] const tickmark::ColorPalette& GetColorPalette() const noexcept;

 private:
  friend struct BarChartInternals;  // tests reach the pipeline steps through it

  // The bar layout of one canvas: each bar sits Spacing / 2 pixels into a slot Width + Spacing
  // wide; Total is the slots' width, which can exceed the canvas by up to one pixel per bar.
  struct BarLayout {
    std::int64_t Width = 0;
    std::int64_t Spacing = 0;
    std::int64_t Total = 0;
  };

  // The pipeline, run on the private copy.
  void render(const RendererProvider& rp, std::ostream& w);

  // The chart area: top and left 20, right and bottom inside the background padding's right and
  // bottom (10 and 50 unless set): (20, 20, 1014, 350) for the default 1024 by 400 chart.
  [[nodiscard]] tickmark::Box box() const noexcept;
  [[nodiscard]] tickmark::Box getDefaultCanvasBox() const noexcept { return box(); }
  // YAxis.Range when present and not zero, unchanged; else a new range from the smallest to the
  // largest tick value when there are ticks, else from the smallest to the largest bar (the
  // largest float and its negative when there are neither).
  [[nodiscard]] std::shared_ptr<Range> getRanges() const;
  static void setRangeDomains(const tickmark::Box& canvasBox, Range& yr);
  // YAxis.ValueFormatter, else FloatValueFormatter.
  [[nodiscard]] ValueFormatter getValueFormatters() const;
  [[nodiscard]] bool hasAxes() const noexcept { return YAxis.Style.Show; }
  // The y axis' ticks when it is shown, else none.
  [[nodiscard]] std::vector<Tick> getAxesTicks(Renderer& r, const Range& yr,
                                               const ValueFormatter& yf) const;
  // The canvas pulled in until the bar labels and the y axis' labels fit inside the chart.
  [[nodiscard]] tickmark::Box getAdjustedCanvasBox(Renderer& r, const tickmark::Box& canvasBox,
                                                   const Range& yrange,
                                                   const std::vector<Tick>& yticks) const;
  // The height of the band the category axis needs under the canvas: 5 (the tick), or the
  // tallest label wrapped to the configured slot width (BarWidth + BarSpacing) plus a 10 pixel
  // margin above and below.
  [[nodiscard]] std::int64_t getXAxisHeight(Renderer& r, const tickmark::Style& axisStyle) const;
  // Throws the "canvas too narrow" error unless the canvas, left to right, has a pixel for every
  // bar: with fewer the rounded-up bar sizes run far past it (and, through the layout, turn it
  // inside out).
  void checkBarsFit(const tickmark::Box& canvasBox) const;
  // The canvas with its right edge moved in, by less than a pixel per bar, when the rounded-up
  // bar sizes would run past it: bars then end exactly at the canvas' right edge, where the y
  // axis sits. Needs at least one pixel per bar.
  [[nodiscard]] tickmark::Box getBarsFittedCanvasBox(const tickmark::Box& canvasBox) const;
  [[nodiscard]] std::int64_t calculateEffectiveBarSpacing(const tickmark::Box& canvasBox) const;
  [[nodiscard]] std::int64_t calculateEffectiveBarWidth(const tickmark::Box& canvasBox,
                                                        std::int64_t spacing) const;
  // Bars × (barWidth + spacing), saturating.
  [[nodiscard]] std::int64_t calculateTotalBarWidth(std::int64_t barWidth,
                                                    std::int64_t spacing) const;
  [[nodiscard]] BarLayout calculateScaledTotalWidth(const tickmark::Box& canvasBox) const;
  void drawBackground(Renderer& r) const;
  void drawBars(Renderer& r, const tickmark::Box& canvasBox, const Range& yr) const;
  void drawXAxis(Renderer& r, const tickmark::Box& canvasBox) const;
  void drawYAxis(Renderer& r, const tickmark::Box& canvasBox, const Range& yr,
                 const std::vector<Tick>& ticks) const;
  void drawTitle(Renderer& r) const;

  [[nodiscard]] tickmark::Style styleDefaultsBackground() const;
  [[nodiscard]] tickmark::Style styleDefaultsBar(int index) const;
  [[nodiscard]] tickmark::Style styleDefaultsTitle() const;
  [[nodiscard]] tickmark::Style styleDefaultsAxes() const;
  [[nodiscard]] tickmark::Style styleDefaultsElements() const;
  [[nodiscard]] tickmark::Style getBackgroundStyle() const;
  // 48, 24, 18, 12 or 10 points for a smaller side of at least 2048, 1024, 512, 256, or less.
  [[nodiscard]] double getTitleFontSize() const noexcept;
};

}  // namespace tickmark
