#pragma once
// Drawing of daily price candles.
//
//   tickmark::Draw::CandlestickSeries(*r, canvas, xrange, yrange, style, candles);

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"

namespace tickmark {
class CandlestickSeries;
}  // namespace tickmark

namespace tickmark::Draw {

// Draws each candle of cs (its GetCandleValues()) in style (already merged):
// - the body, with Draw::Box, from the column of 09:30 to that of 16:00 New York time on the
//   candle's date, between the rows of Open and Close; filled with style over ColorAlternateGreen
//   when Close > Open, else style over ColorRed (a fill set in style wins for both);
// - in style over a stroke of DefaultStrokeColor: a tick across the body at High, the wick down
//   the body's middle column from High to Low, and a tick across at Low, three strokes.
// A series without candles draws nothing. Leaves the renderer's style reset.
void CandlestickSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                       const Range& yrange, const Style& style,
                       const tickmark::CandlestickSeries& cs);

}  // namespace tickmark::Draw
