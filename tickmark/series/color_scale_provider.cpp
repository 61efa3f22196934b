/*
 * Keeps the choice of fallback colour map in one function.
 */
#include "tickmark/series/color_scale_provider.hpp"

namespace tickmark {

ColorMap DefaultColorMap() {
  return Viridis();
}

}  // namespace tickmark
