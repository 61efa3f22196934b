/*
 * Checks the glyph path writer by a round trip: the written data is parsed back into a Path and
 * compared with the Path that DrawGlyph builds directly from the same outline. A literal string at
 * the end pins the written form itself, which the parsed comparison cannot see.
 */
#include "tickmark/backend/internal/svg_glyph_path.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/glyph_path.hpp"
#include "tickmark/drawing/internal/path.hpp"

namespace tickmark::internal {
namespace {

using drawing::Path;
using drawing::PathComponent;

// Reads path data of M, L and Q commands back into a Path, in pixels.
Path Parse(const std::string& d) {
  Path p;
  const char* s = d.c_str();
  while (*s != '\0') {
    const char letter = *s++;
    std::vector<double> v;
    // Numbers run until the next command letter. The cast is needed because isalpha is undefined
    // for negative char values.
    while (*s != '\0' && !std::isalpha(static_cast<unsigned char>(*s))) {
      char* end = nullptr;
      // Multiplying by 1/64, a power of two, is exact for these values, so the points can later be
      // compared for equality.
      v.push_back(std::strtod(s, &end) * kGlyphPathUnit);
      s = end;
      while (*s == ' ')
        ++s;
    }
    if (letter == 'M' && v.size() == 2) {
      p.MoveTo(v[0], v[1]);
    } else if (letter == 'L' && v.size() == 2) {
      p.LineTo(v[0], v[1]);
    } else if (letter == 'Q' && v.size() == 4) {
      p.QuadCurveTo(v[0], v[1], v[2], v[3]);
    } else {
      // A letter or number count outside the three accepted forms fails the test, including a
      // closing Z.
      ADD_FAILURE() << "unexpected command " << letter << " in " << d;
      return p;
    }
  }
  return p;
}

TEST(GlyphPathData, HoldsTheCommandsThePngBackEndFills) {
  const auto on = [](int x, int y) { return GlyphPoint{x, y, true}; };
  const auto off = [](int x, int y) { return GlyphPoint{x, y, false}; };
  struct Case {
    std::string name;
    GlyphOutline glyph;
  };
  // The second list holds the index of each contour's last point: {3, 5} makes points 0 to 3 one
  // contour and 4 to 5 another. The controls (101, 333) and (777, 505) imply a curve point at
  // (439, 419).
  const std::vector<Case> cases = {
      {"square", {{on(0, 0), on(640, 0), on(640, 640), on(0, 640)}, {3}}},
      {"two controls in a row (implied midpoints)",
       {{on(0, 0), off(101, 333), off(777, 505), on(640, -3)}, {3}}},
      {"starts off the curve, two contours",
       {{off(10, 10), on(70, 0), off(5, 99), on(0, 0), on(1, 1), on(2, 3)}, {3, 5}}},
      {"no contours", {{}, {}}},
  };
  for (const Case& c : cases) {
    std::string d;
    AppendGlyphPathData(d, c.glyph);
    Path want;
    drawing::DrawGlyph(want, c.glyph, 0, 0);
    const Path got = Parse(d);
    EXPECT_EQ(got.Components, want.Components) << c.name << ": " << d;
    EXPECT_EQ(got.Points, want.Points) << c.name << ": " << d;
    // -0 and 0 compare equal as numbers, so only a search in the text can find a negative zero.
    EXPECT_EQ(d.find("-0 "), std::string::npos) << c.name << ": " << d;
  }
  std::string d;
  AppendGlyphPathData(d, {{on(64, 0), on(128, -64), on(0, 64)}, {2}});
  // Each y changes sign, so (128, -64) is written as 128 64, and a final line leads back to the
  // start at 64 0.
  EXPECT_EQ(d, "M64 0L128 64L0 -64L64 0");
}

}  // namespace
}  // namespace tickmark::internal
