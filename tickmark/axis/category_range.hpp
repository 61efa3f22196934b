#pragma once
// A range of labelled categories, for heatmap axes: category i spans [i, i + 1) and its tick,
// labelled with its name, sits at i + 0.5.
//
//   chart.XAxis.Range = tickmark::MakeCategoryRange({"Jan", "Feb", "Mar"});
//   chart.YAxis.Range = tickmark::MakeCategoryRange({"AAPL", "MSFT"}, /*topDown=*/true);

#include <memory>
#include <string>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/core/continuous_range.hpp"

namespace tickmark {

// A linear range over [0, number of labels] whose ticks are the category centres and labels.
// Descending puts the first category at the top of a y axis (or the right of an x axis).
class CategoryRange : public ContinuousRange, public TicksProvider {
 public:
  // The categories' names in order; descending reverses the direction.
  explicit CategoryRange(std::vector<std::string> labels, bool descending = false);

  // One tick per category at its centre, labelled with its name (vf, when set, is not used: the
  // names are the labels).
  [[nodiscard]] std::vector<Tick> GetTicks(Renderer& r, const Style& defaults,
                                           const ValueFormatter& vf) const override;
  // The names.
  [[nodiscard]] const std::vector<std::string>& Labels() const noexcept { return labels_; }

 private:
  std::vector<std::string> labels_;
};

// A shared CategoryRange of labels (the first at the top when topDown).
[[nodiscard]] std::shared_ptr<CategoryRange> MakeCategoryRange(std::vector<std::string> labels,
                                                               bool topDown = false);

}  // namespace tickmark
