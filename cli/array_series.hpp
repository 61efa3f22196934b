#pragma once
// A ContinuousSeries or TimeSeries that reads its points from data arrays in place, as a
// description read with data arrays makes when both XValues and YValues name one. It draws,
// validates and formats exactly as the series it stands for, without copying the arrays.

#include <optional>
#include <span>
#include <utility>

#include "data_arrays.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/time_series.hpp"

namespace tickmark::cli {

// The points of two parallel data arrays: as many as the shorter one has.
class ArrayPoints {
 public:
  ArrayPoints(DataArray x, DataArray y) : x_(std::move(x)), y_(std::move(y)) {}

  [[nodiscard]] int Len() const noexcept;
  // (x, y) of point index; (0, 0) outside [0, Len()).
  [[nodiscard]] std::pair<double, double> Get(int index) const noexcept;
  // Get of consecutive points from start on.
  void GetBatch(int start, std::span<double> xs, std::span<double> ys) const noexcept;
  [[nodiscard]] bool HasX() const noexcept { return x_.size != 0; }
  [[nodiscard]] bool HasY() const noexcept { return y_.size != 0; }

 private:
  DataArray x_;
  DataArray y_;
};

// Series (ContinuousSeries or TimeSeries) with its value arrays left empty and its points read
// from data arrays. The arrays must outlive it.
template <class Series>
class ArraySeries final : public Series {
 public:
  ArraySeries(typename Series::Fields fields, DataArray x, DataArray y)
      : Series(std::move(fields)), points_(std::move(x), std::move(y)) {}

  [[nodiscard]] int Len() const override { return points_.Len(); }
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override {
    return points_.Get(index);
  }
  void GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const override {
    points_.GetBatch(start, xs, ys);
  }
  // The series' own message for an empty array: a probe with the same arrays missing.
  [[nodiscard]] std::optional<Error> Validate() const override {
    Series probe;
    if (points_.HasX()) probe.XValues.resize(1);
    if (points_.HasY()) probe.YValues.resize(1);
    return probe.Validate();
  }

 private:
  ArrayPoints points_;
};

}  // namespace tickmark::cli
