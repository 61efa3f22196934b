#include "tickmark/drawing/internal/transformer.hpp"

#include <gtest/gtest.h>

#include "tickmark/drawing/internal/recording_flattener_test.hpp"

namespace tickmark::drawing {
namespace {

using namespace testing;  // NOLINT: the event constructors

TEST(Transformer, TransformsPointsAndForwardsTheRest) {
  RecordingFlattener r;
  Transformer t(Matrix(2, 0, 0, 3, 10, 20), r);
  t.MoveTo(1, 1);
  t.LineTo(2, -1);
  t.LineJoin();
  t.Close();
  t.End();
  EXPECT_TRUE(SameEvents(r.events, {M(12, 23), L(14, 17), J(), C(), E()}, 0));

  // The shear terms: x' = a x + c y + e, y' = b x + d y + f.
  r.events.clear();
  t.Tr = Matrix(1, 2, 3, 4, 5, 6);
  t.LineTo(1, 1);
  EXPECT_TRUE(SameEvents(r.events, {L(9, 12)}, 0));
}

}  // namespace
}  // namespace tickmark::drawing
