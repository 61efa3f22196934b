#pragma once
// Test helpers: a Flattener that records the calls it receives, and the winding number of a point
// against the polygons such a recording describes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/drawing/internal/flattener.hpp"

namespace tickmark::drawing::testing {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// One call: 'M' MoveTo, 'L' LineTo, 'J' LineJoin, 'C' Close, 'E' End.
struct Event {
  char op = 0;
  double x = 0;
  double y = 0;
};

inline Event M(double x, double y) {
  return {'M', x, y};
}
inline Event L(double x, double y) {
  return {'L', x, y};
}
inline Event J() {
  return {'J'};
}
inline Event C() {
  return {'C'};
}
inline Event E() {
  return {'E'};
}

inline std::string ToString(const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events) {
    if (e.op == 'M' || e.op == 'L') {
      absl::StrAppendFormat(&out, "%c(%g,%g) ", e.op, e.x, e.y);
    } else {
      absl::StrAppendFormat(&out, "%c ", e.op);
    }
  }
  return out;
}

// The two tables match call for call, coordinates within tol.
inline ::testing::AssertionResult SameEvents(const std::vector<Event>& got,
                                             const std::vector<Event>& want, double tol = 1e-9) {
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i) {
    same = got[i].op == want[i].op && std::abs(got[i].x - want[i].x) <= tol &&
           std::abs(got[i].y - want[i].y) <= tol;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\n  got:  " << ToString(got) << "\n  want: " << ToString(want);
}

class RecordingFlattener final : public Flattener {
 public:
  std::vector<Event> events;

  void MoveTo(double x, double y) override { events.push_back(M(x, y)); }
  void LineTo(double x, double y) override { events.push_back(L(x, y)); }
  void LineJoin() override { events.push_back(J()); }
  void Close() override { events.push_back(C()); }
  void End() override { events.push_back(E()); }
};

// Counts calls without storing them, for streams too long to record.
class CountingFlattener final : public Flattener {
 public:
  std::size_t moves = 0, lines = 0, ends = 0;
  double lastX = 0, lastY = 0;

  void MoveTo(double x, double y) override {
    ++moves;
    lastX = x;
    lastY = y;
  }
  void LineTo(double x, double y) override {
    ++lines;
    lastX = x;
    lastY = y;
  }
  void LineJoin() override {}
  void Close() override {}
  void End() override { ++ends; }
};

// The non-zero winding number of (px, py) against the contours of a recording: each MoveTo starts
// a contour, each LineTo extends it, and every contour is closed back to its start, as a
// rasteriser closes them.
inline int Winding(const std::vector<Event>& events, double px, double py) {
  int winding = 0;
  double sx = 0, sy = 0, cx = 0, cy = 0;
  auto edge = [&](double x0, double y0, double x1, double y1) {
    if ((y0 <= py) == (y1 <= py)) return;
    const double t = (py - y0) / (y1 - y0);
    if (x0 + t * (x1 - x0) > px) winding += y1 > y0 ? 1 : -1;
  };
  bool open = false;
  for (const Event& e : events) {
    if (e.op == 'M') {
      if (open) edge(cx, cy, sx, sy);
      sx = cx = e.x;
      sy = cy = e.y;
      open = true;
    } else if (e.op == 'L') {
      edge(cx, cy, e.x, e.y);
      cx = e.x;
      cy = e.y;
    }
  }
  if (open) edge(cx, cy, sx, sy);
  return winding;
}

}  // namespace tickmark::drawing::testing
