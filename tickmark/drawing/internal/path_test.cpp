/*
 * Checks what each path command records and how the recording prints. Most tests draw through the
 * member functions and compare the tags, the numbers and the current point; the printing tests
 * also fill the public vectors by hand, to reach states that the drawing methods do not produce,
 * such as missing numbers or an unknown tag.
 */
#include "tickmark/drawing/internal/path.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tickmark::drawing {
namespace {

using PC = PathComponent;

// Walks Components consuming each command's floats; true when it ends exactly at Points' end.
bool PointsMatchComponents(const Path& p) {
  std::size_t i = 0;
  for (const PathComponent c : p.Components)
    i += static_cast<std::size_t>(ComponentPointCount(c));
  // Compares totals only: a path with the right number of values in the wrong order still passes.
  return i == p.Points.size();
}

TEST(Path, DrawingCommandsOnEmptyPathStartAtOrigin) {
  struct Case {
    const char* name;
    std::function<void(Path&)> draw;
    PathComponent want;
    std::vector<double> points;
  };
  // Every expected list opens with 0, 0 from the inserted MoveTo and closes with the command's end
  // point, which is why the loop can take the expected current point from the last two values.
  const std::vector<Case> cases = {
      {"LineTo", [](Path& p) { p.LineTo(10, 10); }, PC::LineToComponent, {0, 0, 10, 10}},
      {"QuadCurveTo",
       [](Path& p) { p.QuadCurveTo(1, 2, 3, 4); },
       PC::QuadCurveToComponent,
       {0, 0, 1, 2, 3, 4}},
      {"CubicCurveTo",
       [](Path& p) { p.CubicCurveTo(1, 2, 3, 4, 5, 6); },
       PC::CubicCurveToComponent,
       {0, 0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    Path p;
    c.draw(p);
    EXPECT_EQ(p.Components, (std::vector<PathComponent>{PC::MoveToComponent, c.want})) << c.name;
    EXPECT_EQ(p.Points, c.points) << c.name;
    EXPECT_EQ(p.LastPoint(), std::make_pair(c.points[c.points.size() - 2], c.points.back()))
        << c.name;
  }
}

TEST(Path, ArcToGoesToItsStartThenEndsAtItsEnd) {
  const double quarter = std::numbers::pi / 2;
  Path empty;
  empty.ArcTo(50, 50, 10, 10, 0, quarter);
  EXPECT_EQ(empty.Components, (std::vector<PC>{PC::MoveToComponent, PC::ArcToComponent}));
  // Exact comparison works for the start because cos(0) is 1 and sin(0) is 0. The end point needs
  // a tolerance, since the cosine of a rounded pi / 2 is tiny but not zero.
  EXPECT_EQ(empty.Points, (std::vector<double>{60, 50, 50, 50, 10, 10, 0, quarter}));
  const auto [x, y] = empty.LastPoint();
  EXPECT_NEAR(x, 50, 1e-12);
  EXPECT_NEAR(y, 60, 1e-12);

  Path started;
  started.MoveTo(0, 0);
  started.ArcTo(50, 50, 10, 10, 0, quarter);
  EXPECT_EQ(started.Components,
            (std::vector<PC>{PC::MoveToComponent, PC::LineToComponent, PC::ArcToComponent}));
  // The first four values are the MoveTo and the connecting line to (60, 50); the arc's own six
  // follow.
  EXPECT_EQ(std::vector<double>(started.Points.begin(), started.Points.begin() + 4),
            (std::vector<double>{0, 0, 60, 50}));
}

TEST(Path, CloseKeepsCurrentPointAndInvariantHolds) {
  Path p;
  p.MoveTo(1, 2);
  p.LineTo(3, 4);
  p.QuadCurveTo(5, 6, 7, 8);
  p.CubicCurveTo(9, 10, 11, 12, 13, 14);
  p.ArcTo(0, 0, 1, 1, 0, 1);
  p.Close();
  // The values add up as 2 + 2 + 4 + 6 for the first four calls, 2 + 6 for the arc with its line,
  // and 0 for Close: 22 in all.
  EXPECT_TRUE(PointsMatchComponents(p));
  EXPECT_EQ(p.Components.size(), 7u);  // the arc added a LineTo to its start
  const auto before = p.LastPoint();
  p.Close();
  EXPECT_EQ(p.LastPoint(), before);

  p.Clear();
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_TRUE(p.Points.empty());
  EXPECT_EQ(p.LastPoint(), std::make_pair(0.0, 0.0));
}

TEST(Path, StringListsEveryCommandWithSixDecimals) {
  EXPECT_EQ(Path().String(), "");

  Path closed;
  closed.MoveTo(1, 2);
  closed.Close();
  EXPECT_EQ(closed.String(), "MoveTo: 1.000000, 2.000000\nClose\n");

  Path all;
  all.MoveTo(-1.5, 0.25);
  all.LineTo(3, 4);
  all.QuadCurveTo(5, 6, 7, 8);
  all.CubicCurveTo(1, 2, 3, 4, 5, 6);
  all.Components.push_back(PC::ArcToComponent);  // hand-built, so no LineTo to its start
  // The sweep of 1e-7 is smaller than six decimals can show, so it prints as 0.000000: the text
  // does not preserve every value.
  all.Points.insert(all.Points.end(), {0, 0, 1, 2, 0.5, 1e-7});
  EXPECT_EQ(all.String(),
            "MoveTo: -1.500000, 0.250000\n"
            "LineTo: 3.000000, 4.000000\n"
            "QuadCurveTo: 5.000000, 6.000000, 7.000000, 8.000000\n"
            "CubicCurveTo: 1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000\n"
            "ArcTo: 0.000000, 0.000000, 1.000000, 2.000000, 0.500000, 0.000000\n");
}

TEST(Path, StringStopsAtBrokenCommand) {
  Path truncated;
  // The two commands need four numbers and only three exist, so the LineTo is dropped whole rather
  // than printed in part.
  truncated.Components = {PC::MoveToComponent, PC::LineToComponent};
  truncated.Points = {1, 2, 3};
  EXPECT_EQ(truncated.String(), "MoveTo: 1.000000, 2.000000\n");

  Path unknown;
  // The value 9 lies outside the enumeration, so its count is -1. Two numbers are still unread, so
  // it is the unknown tag that ends the output, and the Close after it is not printed although it
  // needs no numbers.
  unknown.Components = {PC::MoveToComponent, static_cast<PC>(9), PC::CloseComponent};
  unknown.Points = {1, 2, 3, 4};
  EXPECT_EQ(unknown.String(), "MoveTo: 1.000000, 2.000000\n");
}

}  // namespace
}  // namespace tickmark::drawing
