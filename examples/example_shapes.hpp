#pragma once
// Shared by the pictures drawn straight through the Renderer (the renderer demo and the browser
// check's geometry picture): their palette and a rectangle path.

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"

namespace examples {

inline constexpr tickmark::Color kInk{51, 51, 51, 255};
inline constexpr tickmark::Color kPanel{247, 248, 250, 255};
inline constexpr tickmark::Color kBlue{0, 116, 217, 255};
inline constexpr tickmark::Color kOrange{240, 174, 90, 255};
inline constexpr tickmark::Color kGreen{42, 190, 137, 255};
inline constexpr tickmark::Color kMagenta{217, 0, 116, 255};
inline constexpr tickmark::Color kTeal{106, 195, 203, 255};

// Adds the closed rectangle (left, top)-(right, bottom) to the renderer's path.
inline void Rect(tickmark::Renderer& r, int left, int top, int right, int bottom) {
  r.MoveTo(left, top);
  r.LineTo(right, top);
  r.LineTo(right, bottom);
  r.LineTo(left, bottom);
  r.Close();
}

}  // namespace examples
