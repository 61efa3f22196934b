/*
 * Computes an indicator's points on the first read and draws them as a line over dashed reference
 * levels. Reads of the length, the values and the error all go through computed(), which validates
 * the input under a lock, runs the derived class's compute() when there is no error, and keeps the
 * result. The free functions check periods, point order and candles, and return the first error
 * found, worded after the caller's label.
 */
#include "tickmark/series/indicator_line.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "absl/strings/str_format.h"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

// Levels are grey and dashed, so that they read as a scale, not as data; opaque, so that two
// series drawing the same level (%K and %D) draw one line.
constexpr Color kLevelColor{150, 150, 150, 255};
const std::vector<double> kLevelDashes{4, 4};

// The offset is written with a colon, as in 2024-03-22T12:00:00-04:00.
std::string RFC3339(const Time& t) {
  return t.Format("%Y-%m-%dT%H:%M:%S%Ez");
}

}  // namespace

IndicatorLine& IndicatorLine::operator=(const IndicatorLine&) {
  return *this;
}

void IndicatorLine::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                           const Range& yrange, const tickmark::Style& defaults) const {
  const tickmark::Style style = GetStyle().InheritFrom(defaults);
  const std::vector<double> levels = GetLevels();
  if (!levels.empty()) {
    const tickmark::Style levelStyle{
        .StrokeWidth = 1, .StrokeColor = kLevelColor, .StrokeDashArray = kLevelDashes};
    levelStyle.GetStrokeOptions().WriteToRenderer(r);
    for (const double level : levels) {
      // Translate counts up from the canvas bottom while pixel rows count down: with Bottom 100, a
      // level translated to 70 lands on row 30. Saturating and clamping keep an extreme level from
      // overflowing.
      const int y =
          util::ClampInt(util::Math::SubSaturating(canvasBox.Bottom, yrange.Translate(level)));
      r.MoveTo(util::ClampInt(canvasBox.Left), y);
      r.LineTo(util::ClampInt(canvasBox.Right), y);
      r.Stroke();
    }
    // Clears the grey dashes, which would otherwise still be set when the line is drawn.
    r.ResetStyle();
  }
  Draw::LineSeries(r, canvasBox, xrange, yrange, style, *this);
}

const IndicatorLine::Computed& IndicatorLine::computed() const {
  // Held through Validate() and compute(), so concurrent first reads compute once. Neither may
  // read this object's own points: Len() or GetValues() would lock mu_ again, which std::mutex
  // does not allow.
  const std::lock_guard lock(mu_);
  if (!computed_) {
    std::optional<Error> error = Validate();
    // Braced initializers run in order, so points tests error before the next member moves it
    // away.
    computed_ =
        Computed{.points = error ? IndicatorPoints{} : compute(), .error = std::move(error)};
  }
  // The reference stays valid after the lock is released, because computed_ is not replaced once
  // set.
  return *computed_;
}

std::optional<Error> IndicatorLine::PointsError() const {
  return computed().error;
}

int IndicatorLine::Len() const {
  return internal::PairedLen(points().X.size(), points().Y.size());
}

std::pair<double, double> IndicatorLine::GetValues(int index) const {
  const IndicatorPoints& p = points();
  if (index < 0 || index >= internal::PairedLen(p.X.size(), p.Y.size())) return {0, 0};
  const auto i = static_cast<std::size_t>(index);
  return {p.X[i], p.Y[i]};
}

void IndicatorLine::GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const {
  const IndicatorPoints& p = points();
  internal::CopyPairedValues(p.X, p.Y, start, xs, ys, [](double x) { return x; });
}

std::pair<double, double> IndicatorLine::GetLastValues() const {
  // Without points the index is -1, which GetValues answers with (0, 0).
  return GetValues(Len() - 1);
}

namespace internal {

std::string IndicatorLabel(std::string_view kind, const std::string& name) {
  if (name.empty()) return absl::StrFormat("%s series", kind);
  return absl::StrFormat("%s series \"%s\"", kind, name);
}

std::optional<Error> CheckPeriod(const std::string& label, std::string_view what, int period) {
  if (period >= 1 && period <= kMaxIndicatorPeriod) return std::nullopt;
  return Error(absl::StrFormat("%s: %s must be between 1 and %d, not %d", label, what,
                               kMaxIndicatorPeriod, period));
}

std::optional<Error> CheckPriceSource(const std::string& label, const ValuesProvider* prices,
                                      int period) {
  if (prices == nullptr) return Error(label + ": requires InnerSeries to be set");
  if (auto err = CheckPeriod(label, "period", period)) return err;
  return CheckPointOrder(label, *prices);
}

IndicatorPoints ReadPoints(const ValuesProvider& values) {
  IndicatorPoints p;
  // A negative length counts as 0; cast directly, -1 would become a huge size.
  p.X.resize(static_cast<std::size_t>(std::max(values.Len(), 0)));
  p.Y.resize(p.X.size());
  values.GetValuesBatch(0, p.X, p.Y);
  return p;
}

std::optional<Error> CheckPointOrder(const std::string& label, const ValuesProvider& values) {
  const int n = values.Len();
  // Read in batches through a fixed buffer: no call per point, no allocation per series.
  constexpr int kBatch = 256;
  std::array<double, kBatch> xs{}, ys{};
  double previous = 0;
  for (int i = 0; i < n; ++i) {
    // k is the place in the buffer, refilled whenever it returns to 0: 600 points are read as 256,
    // 256 and 88. previous lives outside the buffer, so point 256 is still compared with point
    // 255.
    const int k = i % kBatch;
    if (k == 0) {
      const auto count = static_cast<std::size_t>(std::min(kBatch, n - i));
      values.GetValuesBatch(i, std::span(xs).first(count), std::span(ys).first(count));
    }
    const double x = xs[static_cast<std::size_t>(k)];
    if (i > 0 && x == previous) {
      return Error(absl::StrFormat("%s: point %d has the same x as point %d", label, i, i - 1));
    }
    // Negated rather than written as x < previous, so that a NaN on either side is refused too.
    if (i > 0 && !(x > previous)) {
      return Error(absl::StrFormat("%s: point %d comes before point %d", label, i, i - 1));
    }
    previous = x;
  }
  return std::nullopt;
}

std::optional<Error> CheckCandles(const std::string& label, std::span<const CandleValue> candles,
                                  bool needVolume) {
  for (std::size_t i = 0; i < candles.size(); ++i) {
    const CandleValue& c = candles[i];
    // Tests whether a volume is present, not its size: a volume of 0 passes. It stands before the
    // skip of candle 0, which needs a volume as well.
    if (needVolume && !c.Volume) {
      return Error(
          absl::StrFormat("%s: candle %d (%s) has no volume", label, i, RFC3339(c.Timestamp)));
    }
    if (i == 0) continue;
    const CandleValue& before = candles[i - 1];
    if (c.Timestamp == before.Timestamp) {
      return Error(absl::StrFormat("%s: candle %d (%s) has the same timestamp as candle %d", label,
                                   i, RFC3339(c.Timestamp), i - 1));
    }
    if (c.Timestamp < before.Timestamp) {
      return Error(absl::StrFormat("%s: candle %d (%s) comes before candle %d (%s)", label, i,
                                   RFC3339(c.Timestamp), i - 1, RFC3339(before.Timestamp)));
    }
  }
  return std::nullopt;
}

std::optional<Error> CheckCandleSource(const std::string& label, const CandlestickSeries* candles,
                                       bool needVolume) {
  if (candles == nullptr) return Error(label + ": requires Candles to be set");
  // Must outlive the check, since the candles walked may be stored here.
  std::vector<CandleValue> scratch;
  return CheckCandles(label, CandlesOf(*candles, scratch), needVolume);
}

const std::vector<CandleValue>& CandlesOf(const CandlestickSeries& source,
                                          std::vector<CandleValue>& scratch) {
  if (!source.CandleValues.empty()) return source.CandleValues;
  scratch = source.GetCandleValues();
  return scratch;
}

}  // namespace internal

}  // namespace tickmark
