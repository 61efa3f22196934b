/*
 * Draws one candle in two layers: a filled body box, then a wick of three strokes over it.
 * CandleStyles works out four styles from one series style, and DrawCandle picks a body and a wick
 * style by the Rising flag, so one CandleStyles can serve many candles.
 */
#include "tickmark/series/internal/draw_candle.hpp"

#include "tickmark/backend/colors.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark::internal {
namespace {

Style BodyStyle(const Style& style, Color fill, bool directionColors) {
  Style s = style.InheritFrom(Style{.FillColor = fill});
  // Set after the inherit, so it replaces even a stroke colour that the style sets itself.
  if (directionColors) s.StrokeColor = fill;
  return s;
}

}  // namespace

// Members initialise in declaration order, so Rising and Falling must stay declared before
// RisingWick, and RisingWick before FallingWick, which copies it.
CandleStyles::CandleStyles(const Style& style, bool directionColors)
    : Rising(BodyStyle(style, ColorAlternateGreen, directionColors)),
      Falling(BodyStyle(style, ColorRed, directionColors)),
      RisingWick(directionColors ? Rising
                                 : style.InheritFrom(Style{.StrokeColor = DefaultStrokeColor})),
      FallingWick(directionColors ? Falling : RisingWick) {}

void DrawCandle(Renderer& r, const CandlePixels& c, const CandleStyles& styles) {
  // The body's Top is the row of the lower price, as the candles have always been drawn.
  const Pixels top = c.Rising ? c.Open : c.Close;
  const Pixels bottom = c.Rising ? c.Close : c.Open;
  Draw::Box(r,
            tickmark::Box{.Top = top.Value(),
                          .Left = c.Left.Value(),
                          .Right = c.Right.Value(),
                          .Bottom = bottom.Value()},
            c.Rising ? styles.Rising : styles.Falling);
  (c.Rising ? styles.RisingWick : styles.FallingWick).WriteToRenderer(r);
  // With Left 10 and Right 18 the wick runs down column 14.
  const Pixels middle = c.Left + (c.Right - c.Left).Half();
  StrokeLine(r, c.Left, c.High, c.Right, c.High);
  StrokeLine(r, middle, c.High, middle, c.Low);
  StrokeLine(r, c.Left, c.Low, c.Right, c.Low);
}

}  // namespace tickmark::internal
