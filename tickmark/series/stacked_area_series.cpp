/*
 * Turns one layer of a shared stack into a filled band with a stroked top edge. Render asks Len
 * for the point count, hands the series itself to Draw::BoundedSeries for the fill, then walks the
 * same points again for the stroke. Both edges come from GetBoundedValues, which sums the lower
 * layers afresh on each call, so a change to the stack shows at the next read. Validate demands
 * equal lengths throughout, while Len and GetBoundedValues stay within bounds on ragged data too.
 */
#include "tickmark/series/stacked_area_series.hpp"

#include <algorithm>

#include "absl/strings/str_format.h"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw_bounded_series.hpp"
#include "tickmark/series/internal/series_fill.hpp"

namespace tickmark {
namespace {

bool LayerExists(const AreaStack& stack, int layer) {
  return layer >= 0 && static_cast<std::size_t>(layer) < stack.Layers.size();
}

}  // namespace

void StackedAreaSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                               const Range& yrange, const tickmark::Style& defaults) const {
  const int n = Len();
  if (n <= 0) return;
  // Style gaps are filled from defaults first, so the translucent fill can derive from an
  // inherited stroke colour.
  const tickmark::Style style = internal::WithTranslucentFill(Style.InheritFrom(defaults));
  Draw::BoundedSeries(r, canvasBox, xrange, yrange, style.GetFillOptions(), *this);
  r.ResetStyle();
  if (!style.ShouldDrawStroke()) return;
  style.GetStrokeOptions().WriteToRenderer(r);
  const internal::Pixels canvasLeft{canvasBox.Left};
  const internal::Pixels canvasBottom{canvasBox.Bottom};
  for (int i = 0; i < n; ++i) {
    const auto [x, top, bottom] = GetBoundedValues(i);
    const int px = (canvasLeft + xrange.Translate(x)).ToInt();
    // Pixel y grows downward, so the translated value is subtracted from the canvas bottom.
    const int py = (canvasBottom - yrange.Translate(top)).ToInt();
    i == 0 ? r.MoveTo(px, py) : r.LineTo(px, py);
  }
  r.Stroke();
  r.ResetStyle();
}

std::optional<Error> StackedAreaSeries::Validate() const {
  if (!Stack) return Error("stacked area series requires Stack to be set");
  // LayerExists dereferences the stack, so the null check has to come first.
  if (!LayerExists(*Stack, Layer)) {
    return Error(absl::StrFormat("stacked area layer %d does not exist", Layer));
  }
  if (Stack->XValues.empty()) return Error("stacked area series must have xvalues set");
  // Checks layers above this one too, so a single ragged layer makes every series of the stack
  // invalid.
  for (std::size_t k = 0; k < Stack->Layers.size(); ++k) {
    if (Stack->Layers[k].size() != Stack->XValues.size()) {
      return Error(absl::StrFormat("stacked area layer %d has %d values for %d x values", k,
                                   Stack->Layers[k].size(), Stack->XValues.size()));
    }
  }
  return std::nullopt;
}

int StackedAreaSeries::Len() const {
  if (!Stack || !LayerExists(*Stack, Layer)) return 0;
  std::size_t n = Stack->XValues.size();
  // Percent needs the total of all layers. Otherwise layer 1 reads only layers 0 and 1, and a
  // short layer 2 does not shorten it.
  const std::size_t read =
      Stack->Percent ? Stack->Layers.size() : static_cast<std::size_t>(Layer) + 1;
  for (std::size_t k = 0; k < read; ++k)
    n = std::min(n, Stack->Layers[k].size());
  return internal::PairedLen(n, n);
}

std::tuple<double, double, double> StackedAreaSeries::GetBoundedValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0, 0};
  const auto i = static_cast<std::size_t>(index);
  const auto layer = static_cast<std::size_t>(Layer);
  double below = 0;
  for (std::size_t k = 0; k < layer; ++k)
    below += Stack->Layers[k][i];
  double top = below + Stack->Layers[layer][i];
  if (Stack->Percent) {
    // With layer values 1, 3, 4 and Layer 1, below is 1, top is 4 and total is 8, so scale is 12.5
    // and the band runs from 12.5 to 50.
    double total = top;
    for (std::size_t k = layer + 1; k < Stack->Layers.size(); ++k)
      total += Stack->Layers[k][i];
    // A zero total gives scale 0, which puts both edges at 0 instead of dividing by zero.
    const double scale = total != 0 ? 100 / total : 0;
    below *= scale;
    top *= scale;
  }
  return {Stack->XValues[i], top, below};
}

// A null stack yields an empty list, and names beyond the last layer are ignored. The returned
// series share ownership of the stack.
std::vector<std::shared_ptr<Series>> StackedAreaLayers(
    const std::shared_ptr<const AreaStack>& stack, const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<Series>> layers;
  const std::size_t n = stack ? stack->Layers.size() : 0;
  for (std::size_t k = 0; k < n; ++k) {
    layers.push_back(Make<StackedAreaSeries>({.Name = k < names.size() ? names[k] : std::string{},
                                              .Stack = stack,
                                              .Layer = static_cast<int>(k)}));
  }
  return layers;
}

}  // namespace tickmark
