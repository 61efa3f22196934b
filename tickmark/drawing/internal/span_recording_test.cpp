#include "tickmark/drawing/internal/span_recording.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/png.hpp"
#include "tickmark/error.hpp"

namespace tickmark::drawing {
namespace {

// One Paint call: a colour (set before it when it differs from the last), its spans, and done.
struct Call {
  drawing::Color Color;
  std::vector<Span> Spans;
  bool Done = true;
};

// Shapes as a rasteriser and odd callers paint them: rows going down, coverage from 0 to 255,
// translucent and transparent colours, spans partly or wholly outside the picture, a shape split
// over several calls, and a call whose rows go back up.
std::vector<Call> RandomCalls(int width, int height, unsigned seed, int shapes) {
  std::mt19937 rng(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<Call> calls;
  calls.push_back({{250, 250, 250, 255}, {}, true});  // a background
  for (int y = 0; y < height; ++y)
    calls.back().Spans.push_back({y, 0, width, 255});
  for (int i = 0; i < shapes; ++i) {
    const auto alpha = static_cast<std::uint8_t>(pick(0, 4) == 0 ? 0 : pick(1, 255));
    const Color c{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                  static_cast<std::uint8_t>(pick(0, 255)),
                  pick(0, 2) == 0 ? std::uint8_t{255} : alpha};
    const int pieces = pick(1, 3);
    int y = pick(-3, height);
    for (int p = 0; p < pieces; ++p) {
      Call call{c, {}, p == pieces - 1};
      const bool upwards = pick(0, 9) == 0;
      for (int n = pick(0, 12); n > 0; --n) {
        const int x0 = pick(-20, width + 5);
        call.Spans.push_back({y, x0, x0 + pick(0, 40), static_cast<std::uint8_t>(pick(0, 255))});
        y += upwards ? -pick(0, 2) : pick(0, 2);
      }
      calls.push_back(call);
    }
  }
  return calls;
}

template <class P>
void PaintAll(P& painter, const std::vector<Call>& calls) {
  for (const Call& c : calls) {
    painter.SetColor(c.Color);
    painter.Paint(c.Spans, c.Done);
  }
}

RGBAImage PaintedDirectly(int width, int height, const std::vector<Call>& calls) {
  RGBAImage img = NewRGBAImage(width, height);
  RGBAPainter painter(img);
  PaintAll(painter, calls);
  return img;
}

// The rows read from rec from firstRow on, every step-th row, against want's.
void ExpectRowsRead(const SpanRecording& rec, const RGBAImage& want, int firstRow, int step) {
  const auto reader = rec.Read(firstRow);
  for (int y = firstRow; y < want.Height; y += step) {
    const std::uint8_t* row = reader->Row(y);
    ASSERT_TRUE(std::equal(row, row + want.Stride(), want.At(0, y)))
        << "row " << y << " read from " << firstRow << " in steps of " << step;
  }
}

TEST(SpanRecording, RowsReadAreThePixelsPaintedDirectly) {
  struct Case {
    int width, height;  // 4100 pixels wide: bands of 3 rows; 37: one band
    int shapes;
  };
  for (const Case c : {Case{37, 23, 60}, Case{4100, 14, 200}, Case{17000, 3, 40}}) {
    SCOPED_TRACE(c.width);
    const std::vector<Call> calls = RandomCalls(c.width, c.height, 7, c.shapes);
    const RGBAImage want = PaintedDirectly(c.width, c.height, calls);
    SpanRecording rec(c.width, c.height);
    PaintAll(rec, calls);
    for (const int first : {0, 1, c.height - 1}) {
      ExpectRowsRead(rec, want, first, 1);
      ExpectRowsRead(rec, want, first, 2);  // rows skipped
    }
    RGBAImage all = NewRGBAImage(c.width, c.height);
    rec.CompositeInto(all);
    EXPECT_EQ(all.Pix, want.Pix);
  }
}

TEST(SpanRecording, ASpanWiderThanARunIsCutWithoutChangingAPixel) {
  constexpr int kWidth = (1 << 24) + 100;
  const std::vector<Call> calls = {{{10, 200, 30, 128}, {{0, -5, kWidth + 5, 255}}, true},
                                   {{200, 0, 0, 255}, {{0, 3, kWidth - 2, 77}}, true}};
  const RGBAImage want = PaintedDirectly(kWidth, 1, calls);
  SpanRecording rec(kWidth, 1);
  PaintAll(rec, calls);
  ExpectRowsRead(rec, want, 0, 1);
}

TEST(RecordingPainter, RecordsUntilTheImageIsAskedForThenPaintsIntoIt) {
  const std::vector<Call> calls = RandomCalls(400, 300, 3, 80);
  const std::size_t half = calls.size() / 2;
  RecordingPainter painter(400, 300);
  PaintAll(painter, {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(half)});
  ASSERT_NE(painter.Recording(), nullptr);
  RGBAImage& img = painter.Image();
  EXPECT_EQ(painter.Recording(), nullptr);
  // The second half, its first colour set before the switch carrying over.
  painter.Paint(calls[half].Spans, calls[half].Done);
  PaintAll(painter, {calls.begin() + static_cast<std::ptrdiff_t>(half) + 1, calls.end()});
  std::vector<Call> same = calls;
  same[half].Color = calls[half - 1].Color;
  EXPECT_EQ(&painter.Image(), &img);
  EXPECT_EQ(img.Pix, PaintedDirectly(400, 300, same).Pix);
}

TEST(RecordingPainter, MakesTheImageOnceTheRecordingWouldOutgrowAQuarterOfIt) {
  // A 400 x 400 image stands for 640,000 bytes; runs are kept in blocks of 4,096 (49,152 bytes), so
  // three blocks stay below a quarter of it and five do not.
  std::vector<Call> calls = {{{0, 0, 255, 255}, {}, false}};
  for (int i = 0; i < 12000; ++i)
    calls.back().Spans.push_back({i / 50, i % 50 * 6, i % 50 * 6 + 1, 200});
  RecordingPainter painter(400, 400);
  PaintAll(painter, calls);
  ASSERT_NE(painter.Recording(), nullptr);
  calls.push_back({{0, 0, 255, 255}, {}, true});  // the shape goes on
  for (int i = 12000; i < 20000; ++i)
    calls.back().Spans.push_back({i / 50, i % 50 * 6, i % 50 * 6 + 1, 200});
  painter.Paint(calls.back().Spans, true);
  EXPECT_EQ(painter.Recording(), nullptr);
  EXPECT_EQ(painter.Image().Pix, PaintedDirectly(400, 400, calls).Pix);
  EXPECT_EQ(RecordingPainter(100, 100).Recording(),
            nullptr);  // a quarter of it is less than a block
  EXPECT_THROW(RecordingPainter(0, 10), Error);
}

TEST(SpanRecording, EncodesTheSamePNGAsTheImage) {
  // Large enough for stripes; opaque, then with a translucent corner (the encoder's second pass).
  for (const bool opaque : {true, false}) {
    std::vector<Call> calls = RandomCalls(600, 500, 11, 400);
    if (!opaque) calls.front().Spans.front().Alpha = 100;
    const RGBAImage img = PaintedDirectly(600, 500, calls);
    SpanRecording rec(600, 500);
    PaintAll(rec, calls);
    for (const int threads : {1, 4}) {
      std::ostringstream fromImage, fromRecording;
      EncodePNG(img, fromImage, {.Threads = threads});
      EncodePNG(rec, fromRecording, {.Threads = threads});
      EXPECT_EQ(fromRecording.str(), fromImage.str()) << "opaque " << opaque << ", " << threads;
    }
  }
}

}  // namespace
}  // namespace tickmark::drawing
