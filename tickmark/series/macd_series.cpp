/*
 * Computes the MACD line, its signal average and their difference by stacking exponential averages
 * over one inner series. Each object builds its children lazily on the first in-range read and
 * keeps them, so the periods and inner series seen at that moment stay in force for the values.
 * Lengths, in contrast, are taken from the current InnerSeries on each call. Reads flow downwards:
 * the difference asks a line and a signal, the signal asks an average of its own line, and each
 * line asks a slow and a fast average.
 */
#include "tickmark/series/macd_series.hpp"

#include <algorithm>

#include "tickmark/series/draw.hpp"
#include "tickmark/series/ema_series.hpp"

namespace tickmark {
namespace {

constexpr int kDefaultPrimaryPeriod = 26;
constexpr int kDefaultSecondaryPeriod = 12;
constexpr int kDefaultSignalPeriod = 9;

// Zero and negative periods both select the fallback, so the children are always given a positive
// period.
int PeriodOr(int period, int fallback) noexcept {
  return period > 0 ? period : fallback;
}

// The three periods of a signal or MACD series' fields.
std::tuple<int, int, int> PeriodsOf(const MACDSignalSeriesFields& f) noexcept {
  return {PeriodOr(f.PrimaryPeriod, kDefaultPrimaryPeriod),
          PeriodOr(f.SecondaryPeriod, kDefaultSecondaryPeriod),
          PeriodOr(f.SignalPeriod, kDefaultSignalPeriod)};
}

// Clamping a negative length to 0 makes the index checks in the GetValues methods reject every
// index.
int InnerLen(const std::shared_ptr<ValuesProvider>& inner) {
  return inner ? std::max(inner->Len(), 0) : 0;
}

}  // namespace

// MACDLineSeries

void MACDLineSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                            const Range& yrange, const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> MACDLineSeries::Validate() const {
  // Before the first read both pointers are null and are skipped. The children hold their own
  // reference to the inner series, so this object's InnerSeries still needs the separate check
  // below.
  for (const auto& child : {ema1_, ema2_}) {
    if (!child) continue;
    if (auto err = child->Validate()) return err;
  }
  if (!InnerSeries) return Error("MACDLineSeries: must provide an inner series");
  return std::nullopt;
}

std::pair<int, int> MACDLineSeries::GetPeriods() const noexcept {
  return {PeriodOr(PrimaryPeriod, kDefaultPrimaryPeriod),
          PeriodOr(SecondaryPeriod, kDefaultSecondaryPeriod)};
}

int MACDLineSeries::Len() const {
  return InnerLen(InnerSeries);
}

void MACDLineSeries::ensureEMASeries() const {
  if (ema1_ && ema2_) return;
  const auto [primary, secondary] = GetPeriods();
  ema1_ = Make<EMASeries>({.Period = primary, .InnerSeries = InnerSeries});
  ema2_ = Make<EMASeries>({.Period = secondary, .InnerSeries = InnerSeries});
}

std::pair<double, double> MACDLineSeries::GetValues(int index) const {
  // Checking the index first also covers a missing inner series, whose length is 0, so averages
  // are never built over null.
  if (index < 0 || index >= Len()) return {0, 0};
  ensureEMASeries();
  const auto [x, fast] = ema2_->GetValues(index);
  // For inner y values 1, 2 and the default periods, index 1 gives a fast average of 1 + 2/13 and
  // a slow one of 1 + 2/27, hence a line value of 28/351.
  return {x, fast - ema1_->GetValues(index).second};
}

// MACDSignalSeries

void MACDSignalSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                              const Range& yrange, const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> MACDSignalSeries::Validate() const {
  if (signal_) return signal_->Validate();
  return std::nullopt;
}

std::tuple<int, int, int> MACDSignalSeries::GetPeriods() const noexcept {
  return PeriodsOf(*this);
}

int MACDSignalSeries::Len() const {
  return InnerLen(InnerSeries);
}

void MACDSignalSeries::ensureSignal() const {
  if (signal_) return;
  const auto [primary, secondary, signal] = GetPeriods();
  // The signal average becomes the sole owner of this private line, which lives as long as signal_
  // does.
  auto line = Make<MACDLineSeries>(
      {.InnerSeries = InnerSeries, .PrimaryPeriod = primary, .SecondaryPeriod = secondary});
  signal_ = Make<EMASeries>({.Period = signal, .InnerSeries = std::move(line)});
}

std::pair<double, double> MACDSignalSeries::GetValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0};
  ensureSignal();
  return signal_->GetValues(index);
}

// MACDSeries

std::optional<Error> MACDSeries::Validate() const {
  // Each child reports only what its own children or fields show, so errors surface from the
  // bottom of the stack upwards, signal branch first.
  if (signal_) {
    if (auto err = signal_->Validate()) return err;
  }
  if (macdl_) return macdl_->Validate();
  return std::nullopt;
}

std::tuple<int, int, int> MACDSeries::GetPeriods() const noexcept {
  return PeriodsOf(*this);
}

int MACDSeries::Len() const {
  return InnerLen(InnerSeries);
}

void MACDSeries::ensureChildSeries() const {
  if (signal_ && macdl_) return;
  const auto [primary, secondary, signal] = GetPeriods();
  signal_ = Make<MACDSignalSeries>({.InnerSeries = InnerSeries,
                                    .PrimaryPeriod = primary,
                                    .SecondaryPeriod = secondary,
                                    .SignalPeriod = signal});
  // This line is separate from the one inside signal_, but both get the same resolved periods and
  // inner series, so the subtraction in GetValues compares matching values.
  macdl_ = Make<MACDLineSeries>(
      {.InnerSeries = InnerSeries, .PrimaryPeriod = primary, .SecondaryPeriod = secondary});
}

std::pair<double, double> MACDSeries::GetValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0};
  ensureChildSeries();
  const auto [x, line] = macdl_->GetValues(index);
  return {x, line - signal_->GetValues(index).second};
}

}  // namespace tickmark
