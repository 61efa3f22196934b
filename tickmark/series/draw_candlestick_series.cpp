/*
 * Draws each candle as a filled body followed by three strokes, in series order, so later candles
 * paint over earlier ones. The styles are resolved once before the loop, and each candle then
 * picks by comparing Close with Open. Columns come from the session's open and close times placed
 * on the candle's date, rows from its prices subtracted from the canvas bottom.
 */
#include "tickmark/series/draw_candlestick_series.hpp"

#include <cstdint>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::Draw {
void CandlestickSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                       const Range& yrange, const Style& style,
                       const tickmark::CandlestickSeries& cs) {
  if (cs.Len() <= 0) return;
  const std::vector<CandleValue> candles = cs.GetCandleValues();
  const std::int64_t cb = canvasBox.Bottom;
  const std::int64_t cl = canvasBox.Left;
  const Time open = util::NYSEOpen();
  const Time close = util::NYSEClose();
  // The fill passed in only applies where style has none, but DirectionColors replaces the stroke
  // even when style sets one. The stroke then takes the direction's colour, not a fill chosen in
  // style.
  const auto bodyStyle = [&](Color fill) {
    Style s = style.InheritFrom(Style{.FillColor = fill});
    if (cs.DirectionColors) s.StrokeColor = fill;
    return s;
  };
  const Style rising = bodyStyle(ColorAlternateGreen);
  const Style falling = bodyStyle(ColorRed);
  const Style wick = style.InheritFrom(Style{.StrokeColor = DefaultStrokeColor});
  const auto wickStyle = [&](bool isRising) {
    if (!cs.DirectionColors) return wick;
    return isRising ? rising : falling;
  };

  for (const CandleValue& c : candles) {
    const std::int64_t y0 = yrange.Translate(c.Open);
    const std::int64_t y1 = yrange.Translate(c.Close);
    const std::int64_t x0 =
        cl + xrange.Translate(util::ToFloat64(util::Date::On(open, c.Timestamp)));
    const std::int64_t x1 =
        cl + xrange.Translate(util::ToFloat64(util::Date::On(close, c.Timestamp)));
    // Equal prices count as falling and give a body of no height.
    if (c.Close > c.Open) {
      Draw::Box(r, tickmark::Box{.Top = cb - y0, .Left = x0, .Right = x1, .Bottom = cb - y1},
                rising);
    } else {
      Draw::Box(r, tickmark::Box{.Top = cb - y1, .Left = x0, .Right = x1, .Bottom = cb - y0},
                falling);
    }

    // Must follow Draw::Box, which resets the renderer's style when it finishes.
    wickStyle(c.Close > c.Open).WriteToRenderer(r);
    const std::int64_t yh = cb - yrange.Translate(c.High);
    const std::int64_t yl = cb - yrange.Translate(c.Low);
    // Half the span is added to the left column, rounding down: columns 10 and 15 give 12.
    const std::int64_t xm = x0 + ((x1 - x0) >> 1);
    internal::StrokeLine(r, x0, yh, x1, yh);
    internal::StrokeLine(r, xm, yh, xm, yl);
    internal::StrokeLine(r, x0, yl, x1, yl);
  }
  r.ResetStyle();
}

}  // namespace tickmark::Draw
