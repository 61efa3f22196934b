#include "tickmark/series/draw_candlestick_series.hpp"

#include <cstdint>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::Draw {

using internal::Pixels;

void CandlestickSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                       const Range& yrange, const Style& style,
                       const tickmark::CandlestickSeries& cs) {
  if (cs.Len() <= 0) return;
  const std::vector<CandleValue> candles = cs.GetCandleValues();
  const Pixels cb{canvasBox.Bottom};
  const Pixels cl{canvasBox.Left};
  const Time open = util::NYSEOpen();
  const Time close = util::NYSEClose();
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
    const Pixels y0 = cb - yrange.Translate(c.Open);
    const Pixels y1 = cb - yrange.Translate(c.Close);
    const Pixels x0 = cl + xrange.Translate(util::ToFloat64(util::Date::On(open, c.Timestamp)));
    const Pixels x1 = cl + xrange.Translate(util::ToFloat64(util::Date::On(close, c.Timestamp)));
    const bool isRising = c.Close > c.Open;
    const Pixels top = isRising ? y0 : y1;
    const Pixels bottom = isRising ? y1 : y0;
    Draw::Box(
        r,
        tickmark::Box{
            .Top = top.Value(), .Left = x0.Value(), .Right = x1.Value(), .Bottom = bottom.Value()},
        isRising ? rising : falling);

    wickStyle(isRising).WriteToRenderer(r);
    const Pixels yh = cb - yrange.Translate(c.High);
    const Pixels yl = cb - yrange.Translate(c.Low);
    const Pixels xm = x0 + (x1 - x0).Half();
    internal::StrokeLine(r, x0, yh, x1, yh);
    internal::StrokeLine(r, xm, yh, xm, yl);
    internal::StrokeLine(r, x0, yl, x1, yl);
  }
  r.ResetStyle();
}

}  // namespace tickmark::Draw
