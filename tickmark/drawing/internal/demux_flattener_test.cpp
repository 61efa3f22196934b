/*
 * Checks fan-out order by letting two stages write to one shared string, so the log shows how
 * their calls interleave and not just that they arrived.
 */
#include "tickmark/drawing/internal/demux_flattener.hpp"

#include <gtest/gtest.h>

#include <string>

#include "absl/strings/str_format.h"

namespace tickmark::drawing {
namespace {

// Appends "<tag><call>" to a log shared by several stages.
class Tagged final : public Flattener {
 public:
  // Keeps a reference, so the string must outlive the stage. SkipTo is not overridden here and
  // would be logged as an L entry.
  Tagged(char tag, std::string& log) : tag_(tag), log_(log) {}
  void MoveTo(double x, double y) override {
    absl::StrAppendFormat(&log_, "%cM%g,%g ", tag_, x, y);
  }
  void LineTo(double x, double y) override {
    absl::StrAppendFormat(&log_, "%cL%g,%g ", tag_, x, y);
  }
  void LineJoin() override { absl::StrAppendFormat(&log_, "%cJ ", tag_); }
  void Close() override { absl::StrAppendFormat(&log_, "%cC ", tag_); }
  void End() override { absl::StrAppendFormat(&log_, "%cE ", tag_); }

 private:
  char tag_;
  std::string& log_;
};

TEST(DemuxFlattener, EveryStageGetsEveryCallFirstStageFirst) {
  std::string log;
  Tagged a('a', log), b('b', log);
  DemuxFlattener demux({a, b});
  demux.MoveTo(1, 2);
  demux.LineTo(3, 4);
  demux.LineJoin();
  demux.Close();
  demux.End();
  // Entries are grouped by call, not by stage: bM comes before aL.
  EXPECT_EQ(log, "aM1,2 bM1,2 aL3,4 bL3,4 aJ bJ aC bC aE bE ");

  DemuxFlattener none;
  none.LineTo(1, 1);  // no stages: dropped
  EXPECT_EQ(log, "aM1,2 bM1,2 aL3,4 bL3,4 aJ bJ aC bC aE bE ");
}

}  // namespace
}  // namespace tickmark::drawing
