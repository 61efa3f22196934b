/*
 * Lays out and draws a horizontal axis under a canvas. Ticks are obtained first, then passed to
 * Measure, which reports the room needed below the canvas, and to Render, which draws there. Both
 * place a tick at the canvas left plus the range's translation of its value and build the tick
 * style the same way, TickStyle over Style over the defaults, so a change to spacing or style in
 * one has to be matched in the other. The axis record itself is not modified; the renderer's
 * drawing state is.
 */
#include "tickmark/axis/xaxis.hpp"

#include <algorithm>

#include "tickmark/axis/internal/axis_common.hpp"
#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/text/text.hpp"

namespace tickmark {
namespace {

using internal::kAxisLabelMargin;
using internal::kTickLength;
using internal::Pixels;

// From the canvas bottom to the anchor of a rotated label.
constexpr std::int64_t kRotatedLabelOffset = 15;
// Between a label and its sublabel.
constexpr std::int64_t kSublabelGap = 3;

// The height a tick's sublabel adds under its label (0 without one).
std::int64_t SublabelHeight(Renderer& r, const Tick& t, const tickmark::Style& style) {
  // Returning early keeps the gap out of the height too: a 10 pixel sublabel adds 13, a missing
  // one nothing.
  if (t.Sublabel.empty()) return 0;
  return Draw::MeasureText(r, t.Sublabel, style).Height() + kSublabelGap;
}

}  // namespace

tickmark::ValueFormatter XAxis::GetValueFormatter() const {
  return internal::OrFloatFormatter(ValueFormatter);
}

// Resolves unset to under the tick, so the layout code has two cases to handle instead of three.
tickmark::TickPosition XAxis::GetTickPosition() const noexcept {
  return GetTickPosition(TickPositionUnderTick);
}

// An explicit position wins over the fallback.
tickmark::TickPosition XAxis::GetTickPosition(tickmark::TickPosition fallback) const noexcept {
  return TickPosition != TickPositionUnset ? TickPosition : fallback;
}

// Within the parameter list Range, Style and ValueFormatter would name the fields of XAxis, so the
// types need their tickmark:: prefix.
std::vector<Tick> XAxis::GetTicks(Renderer& r, const tickmark::Range& ra,
                                  const tickmark::Style& defaults,
                                  const tickmark::ValueFormatter& vf) const {
  return internal::AxisTicks(Ticks, r, ra, false, defaults, Style, vf, TickOptions, ValueFormatter);
}

std::vector<GridLine> XAxis::GetGridLines(const std::vector<Tick>& ticks) const {
  return internal::AxisGridLines(GridLines, ticks, GridMajorStyle, GridMinorStyle);
}

Box XAxis::Measure(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                   const tickmark::Style& defaults, const std::vector<Tick>& ticks) const {
  const tickmark::Style tickStyle = TickStyle.InheritFrom(Style.InheritFrom(defaults));
  const tickmark::Style textOptions = tickStyle.GetTextOptions();
  const bool between = GetTickPosition() == TickPositionBetweenTicks;
  // Starts high so that the first label replaces it, while right starts at 0 and therefore never
  // ends up negative.
  std::int64_t left = 2147483647;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    // The first tick has no gap before it, and the code below reads ticks[i - 1].
    if (between && i == 0) continue;
    const Box tb = Draw::MeasureText(r, ticks[i].Label, textOptions);
    const std::int64_t tx = canvasBox.Left + ra.Translate(ticks[i].Value);
    // The shift halves and rounds down: a 21 pixel label reaches 10 pixels to either side of its
    // tick.
    std::int64_t halfWidth = tb.Width() >> 1;
    std::int64_t height = tb.Height();
    // Sublabels are drawn only for labels under ticks, so they take no room in the other mode.
    if (!between && !ticks[i].Sublabel.empty()) {
      halfWidth =
          std::max(halfWidth, Draw::MeasureText(r, ticks[i].Sublabel, textOptions).Width() >> 1);
      height += SublabelHeight(r, ticks[i], textOptions);
    }
    std::int64_t ltx = tx - halfWidth;
    std::int64_t rtx = tx + halfWidth;
    // A label between ticks is fitted to its gap when drawn, so the gap's edges count here instead
    // of the label's own width.
    if (between) {
      ltx = canvasBox.Left + ra.Translate(ticks[i - 1].Value);
      rtx = tx;
    }
    left = std::min(left, ltx);
    right = std::max(right, rtx);
    bottom = std::max(bottom, canvasBox.Bottom + height + kAxisLabelMargin);
  }
  // The name goes below whatever the labels reached: a bottom of 120 with a 10 pixel name becomes
  // 120 + 10 + 10 = 140.
  if (NameStyle.Show && !Name.empty()) {
    const Box nb = Draw::MeasureText(r, Name, NameStyle.InheritFrom(defaults));
    bottom += nb.Height() + kAxisLabelMargin;
  }
  return Box{canvasBox.Bottom, left, right, bottom};
}

void XAxis::Render(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                   const tickmark::Style& defaults, const std::vector<Tick>& ticks) const {
  const tickmark::Style tickStyle = TickStyle.InheritFrom(Style.InheritFrom(defaults));
  const tickmark::Style strokeOptions = tickStyle.GetStrokeOptions();

  strokeOptions.WriteToRenderer(r);
  const Pixels bottom{canvasBox.Bottom};
  internal::StrokeLine(r, Pixels{canvasBox.Left}, bottom, Pixels{canvasBox.Right}, bottom);

  const bool between = GetTickPosition() == TickPositionBetweenTicks;
  // Centring is passed as the style to inherit from, so an alignment already set in the tick style
  // takes precedence.
  const tickmark::Style betweenStyle =
      tickStyle.InheritFrom(tickmark::Style{.TextHorizontalAlign = TextHorizontalAlignCenter});
  // The tallest label block, sublabel included, which decides how far down the name is placed.
  std::int64_t maxTextHeight = 0;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const Tick& t = ticks[i];
    const std::int64_t tx = canvasBox.Left + ra.Translate(t.Value);

    // Text and strokes share the renderer's state, so the stroke options are written again before
    // each mark.
    strokeOptions.WriteToRenderer(r);
    internal::StrokeLine(r, Pixels{tx}, bottom, Pixels{tx}, bottom + kTickLength);

    const Box tb = Draw::MeasureText(r, t.Label, tickStyle);
    if (!between) {
      if (tickStyle.TextRotationDegrees == 0) {
        // Text is placed by its left edge and baseline, so half the width is subtracted and the
        // full height added: a 30 x 11 label at 50 under a canvas ending at 100 goes to 35, 121.
        Draw::Text(r, t.Label, tx - (tb.Width() >> 1),
                   canvasBox.Bottom + kAxisLabelMargin + tb.Height(), tickStyle);
      } else {
        // A rotated label hangs from its anchor under the tick.
        Draw::Text(r, t.Label, tx, canvasBox.Bottom + kRotatedLabelOffset, tickStyle);
      }
      std::int64_t height = tb.Height();
      if (!t.Sublabel.empty()) {
        // The height now reaches the sublabel's baseline. With both texts 10 high it is 10 + 10 +
        // 3 = 23, which puts that baseline 33 below the canvas.
        height += SublabelHeight(r, t, tickStyle);
        const Box sb = Draw::MeasureText(r, t.Sublabel, tickStyle);
        Draw::Text(r, t.Sublabel, tx - (sb.Width() >> 1),
                   canvasBox.Bottom + kAxisLabelMargin + height, tickStyle);
      }
      maxTextHeight = std::max(maxTextHeight, height);
    } else if (i > 0) {
      const std::int64_t ltx = canvasBox.Left + ra.Translate(ticks[i - 1].Value);
      const std::int64_t labelTop = canvasBox.Bottom + kAxisLabelMargin;
      // The box gives the gap's width but no height, since the text starts at labelTop and may
      // wrap downwards.
      Draw::TextWithin(r, t.Label, Box{labelTop, ltx, tx, labelTop}, betweenStyle);
      const Box block =
          Text::MeasureLines(r, Text::WrapFit(r, t.Label, tx - ltx, betweenStyle), betweenStyle);
      // The wrapped block is measured rather than the single-line box, so a name below clears
      // every line.
      maxTextHeight = std::max(maxTextHeight, block.Height());
    }
  }

  if (NameStyle.Show && !Name.empty()) {
    const tickmark::Style nameStyle = NameStyle.InheritFrom(defaults);
    const Box nb = Draw::MeasureText(r, Name, nameStyle);
    // Equals the canvas centre less half the name's width: 200 - (100 + 14) = 86 for a 28 pixel
    // name on a 200 pixel canvas.
    const std::int64_t x = canvasBox.Right - ((canvasBox.Width() >> 1) + (nb.Width() >> 1));
    const std::int64_t y =
        canvasBox.Bottom + kAxisLabelMargin + maxTextHeight + kAxisLabelMargin + nb.Height();
    Draw::Text(r, Name, x, y, nameStyle);
  }

  internal::RenderGridLines(r, canvasBox, ra, true, GridLines, ticks, GridMajorStyle,
                            GridMinorStyle);
}

}  // namespace tickmark
