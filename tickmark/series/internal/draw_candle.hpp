#pragma once
// One price candle drawn at pixel positions: shared by the candlestick series and the legend's
// candle sample, so the sample looks exactly like the candles on the chart.
//
//   const CandleStyles styles(style, directionColors);
//   DrawCandle(r, CandlePixels{.Left = Pixels{10}, .Right = Pixels{17}, .Open = Pixels{40},
//                              .Close = Pixels{30}, .High = Pixels{25}, .Low = Pixels{45},
//                              .Rising = true}, styles);

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/internal/pixels.hpp"

namespace tickmark::internal {

// A candle in pixels: its body's first and last columns, the rows of its four prices, and whether
// the price rose (Close above Open).
struct CandlePixels {
  Pixels Left;
  Pixels Right;
  Pixels Open;
  Pixels Close;
  Pixels High;
  Pixels Low;
  bool Rising = false;
};

// The styles of rising and falling candles, from a candlestick series' merged style: bodies filled
// with the style over ColorAlternateGreen (rising) or ColorRed (falling), wicks in the style over
// a stroke of DefaultStrokeColor. With directionColors, a candle's frame and wick take its body
// colour instead.
struct CandleStyles {
  CandleStyles(const Style& style, bool directionColors);

  Style Rising;
  Style Falling;
  Style RisingWick;
  Style FallingWick;
};

// Draws c: its body with Draw::Box between the rows of Open and Close, then in its wick style a
// tick across the body at High, the wick down the body's middle column from High to Low, and a
// tick across at Low. Leaves the wick style written to the renderer.
void DrawCandle(Renderer& r, const CandlePixels& c, const CandleStyles& styles);

}  // namespace tickmark::internal
