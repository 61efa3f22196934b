#pragma once
// The published tables behind the perceptually uniform colour maps and the cool-warm map. Internal
// to the library; color_map.hpp turns them into ColorMaps.

#include <array>

namespace tickmark::internal {

// A colour as red, green and blue fractions from 0 to 1.
struct UnitRGB {
  double R = 0;
  double G = 0;
  double B = 0;
};

extern const std::array<UnitRGB, 256> kViridisTable;
extern const std::array<UnitRGB, 256> kMagmaTable;
extern const std::array<UnitRGB, 256> kInfernoTable;
extern const std::array<UnitRGB, 256> kPlasmaTable;
extern const std::array<UnitRGB, 256> kCividisTable;
// The cool-warm map's published points, evenly spaced from 0 to 1.
extern const std::array<UnitRGB, 33> kCoolwarmPoints;

}  // namespace tickmark::internal
