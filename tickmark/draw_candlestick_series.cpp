/*
 * Draws each candle as a filled box between its open and close values, then strokes a line at the
 * high, a line at the low and a vertical one joining them. The box spans the NYSE opening to
 * closing time on the candle's own date, so its width follows the x range. Range results are
 * subtracted from the canvas bottom because y grows downward.
 */
#include "tickmark/draw_candlestick_series.hpp"

#include <cstdint>
#include <vector>

#include "tickmark/candlestick_series.hpp"
#include "tickmark/colors.hpp"
#include "tickmark/draw.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/int_clamp.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::Draw {
namespace {

using util::ClampInt;

// Coordinates stay 64-bit through the caller's arithmetic and are narrowed only here.
void StrokeLine(Renderer& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  r.MoveTo(ClampInt(x0), ClampInt(y0));
  r.LineTo(ClampInt(x1), ClampInt(y1));
  r.Stroke();
}

}  // namespace

void CandlestickSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                       const Range& yrange, const Style& style,
                       const tickmark::CandlestickSeries& cs) {
  if (cs.Len() <= 0) return;
  const std::vector<CandleValue> candles = cs.GetCandleValues();
  const std::int64_t cb = canvasBox.Bottom;
  const std::int64_t cl = canvasBox.Left;
  const Time open = util::NYSEOpen();
  const Time close = util::NYSEClose();
  const Style rising = style.InheritFrom(Style{.FillColor = ColorAlternateGreen});
  const Style falling = style.InheritFrom(Style{.FillColor = ColorRed});
  const Style wick = style.InheritFrom(Style{.StrokeColor = DefaultStrokeColor});

  for (const CandleValue& c : candles) {
    const std::int64_t y0 = yrange.Translate(c.Open);
    const std::int64_t y1 = yrange.Translate(c.Close);
    const std::int64_t x0 =
        cl + xrange.Translate(util::ToFloat64(util::Date::On(open, c.Timestamp)));
    const std::int64_t x1 =
        cl + xrange.Translate(util::ToFloat64(util::Date::On(close, c.Timestamp)));
    // A close equal to the open takes the else branch: the falling style and a box of no height.
    if (c.Close > c.Open) {
      Draw::Box(r, tickmark::Box{.Top = cb - y0, .Left = x0, .Right = x1, .Bottom = cb - y1},
                rising);
    } else {
      Draw::Box(r, tickmark::Box{.Top = cb - y1, .Left = x0, .Right = x1, .Bottom = cb - y0},
                falling);
    }

    // Set again for each candle, after its box, because the box is drawn with a different style.
    wick.WriteToRenderer(r);
    const std::int64_t yh = cb - yrange.Translate(c.High);
    const std::int64_t yl = cb - yrange.Translate(c.Low);
    // The shift rounds down for negative widths too, so edges 10 and 15 give 12 in either order
    // and a descending range keeps the same middle.
    const std::int64_t xm = x0 + ((x1 - x0) >> 1);
    StrokeLine(r, x0, yh, x1, yh);
    StrokeLine(r, xm, yh, xm, yl);
    StrokeLine(r, x0, yl, x1, yl);
  }
  r.ResetStyle();
}

}  // namespace tickmark::Draw
