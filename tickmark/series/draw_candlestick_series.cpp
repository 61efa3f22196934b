/*
 * Turns each candle's session times and prices into pixels and passes them to
 * internal::DrawCandle, with one CandleStyles built up front for the whole series.
 */
#include "tickmark/series/draw_candlestick_series.hpp"

#include <vector>

#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/internal/draw_candle.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::Draw {

using internal::Pixels;

void CandlestickSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                       const Range& yrange, const Style& style,
                       const tickmark::CandlestickSeries& cs) {
  if (cs.Len() <= 0) return;
  const std::vector<CandleValue> candles = cs.GetCandleValues();
  // Sums of Pixels saturate rather than overflow. Rows grow downwards, so prices are subtracted
  // from the bottom: bottom 200 and a translated 50 give row 150.
  const Pixels cb{canvasBox.Bottom};
  const Pixels cl{canvasBox.Left};
  // Only the time of day counts here; Date::On moves it to each candle's date.
  const Time open = util::NYSEOpen();
  const Time close = util::NYSEClose();
  const internal::CandleStyles styles(style, cs.DirectionColors);
  for (const CandleValue& c : candles) {
    // Rising is strict: Open 10 and Close 10 give false, so an unchanged candle is styled as a
    // falling one.
    internal::DrawCandle(
        r,
        internal::CandlePixels{
            .Left = cl + xrange.Translate(util::ToFloat64(util::Date::On(open, c.Timestamp))),
            .Right = cl + xrange.Translate(util::ToFloat64(util::Date::On(close, c.Timestamp))),
            .Open = cb - yrange.Translate(c.Open),
            .Close = cb - yrange.Translate(c.Close),
            .High = cb - yrange.Translate(c.High),
            .Low = cb - yrange.Translate(c.Low),
            .Rising = c.Close > c.Open},
        styles);
  }
  r.ResetStyle();
}

}  // namespace tickmark::Draw
