#pragma once
// The text colour for a label drawn on a filled shape: the default dark text or white, whichever
// stands out more. Internal to the library; heatmap cells and stacked bar parts label with it.

#include "tickmark/backend/colors.hpp"

namespace tickmark::internal {

// Black or white, whichever contrasts more with background (WCAG contrast ratios): the default
// text colour or white.
[[nodiscard]] Color LabelColorOn(Color background);

}  // namespace tickmark::internal
