#pragma once
// Deferred painting: the spans of every shape are recorded in the order painted, and composited
// into the picture's rows only when the rows are read, a band of rows at a time.
//
//   auto owned = std::make_unique<RecordingPainter>(1024, 400);
//   RecordingPainter& painter = *owned;
//   auto gc = NewRasterGraphicContextWithPainter(1024, 400, std::move(owned));
//   ...                                                    // draw with gc
//   if (const SpanRecording* rec = painter.Recording()) {
//     EncodePNG(*rec, out, {});                            // composited band by band
//   } else {
//     EncodePNG(painter.Image(), out, {});                 // it outgrew the recording
//   }
//
// A chart's picture is mostly background: its shapes cover a few tens of thousands of spans, far
// fewer bytes than the image. Encoding from the recording keeps only a band of rows (64 KiB) in
// memory, where it stays in the processor's cache, instead of a whole image that is zeroed,
// painted and read back through main memory. Every pixel receives the same blends in the same
// order as when painted directly (blend.hpp), so the rows are identical, byte for byte.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tickmark/drawing/color.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/blend.hpp"
#include "tickmark/drawing/internal/painter.hpp"
#include "tickmark/drawing/internal/rgba_rows.hpp"

namespace tickmark::drawing {

// The shapes painted on a Width x Height picture that starts transparent: each a colour and its
// spans, clipped to the picture, kept as an RGBAPainter would blend them.
class SpanRecording final : public RGBARows {
 public:
  // An empty recording; the size must be positive.
  SpanRecording(int width, int height) noexcept;

  [[nodiscard]] int Width() const noexcept override { return width_; }
  [[nodiscard]] int Height() const noexcept override { return height_; }
  // Rows composited a band at a time (64 KiB of rows, or one row when a row is wider).
  [[nodiscard]] std::unique_ptr<RGBARowReader> Read(int firstRow) const override;

  // The colour the spans of later Paint calls are blended in.
  void SetColor(Color c) noexcept;
  // Records the spans in the colour; done ends the shape (the next Paint starts another).
  void Paint(std::span<const Span> spans, bool done);
  // The memory the recording holds, in bytes.
  [[nodiscard]] std::size_t Bytes() const noexcept;
  // The memory a recording takes as soon as it holds a span.
  static constexpr std::size_t kFirstBytes = std::size_t{49152};
  // Blends everything recorded into img, which has the recording's size.
  void CompositeInto(RGBAImage& img) const;

 private:
  // A span as recorded: a run of Length pixels from (X0, Y), inside the picture, at coverage Alpha.
  struct Run {
    std::int32_t Y;
    std::int32_t X0;
    std::uint32_t LengthAlpha;  // Length in the low 24 bits, Alpha in the high 8
  };
  static constexpr std::uint32_t kMaxRunLength = (std::uint32_t{1} << 24) - 1;
  // Runs are kept in blocks of 2^kBlockBits, so that growing never copies (or touches twice) the
  // memory of the runs already recorded.
  static constexpr int kBlockBits = 12;
  static constexpr std::size_t kBlockRuns = std::size_t{1} << kBlockBits;
  static_assert(kFirstBytes == kBlockRuns * sizeof(Run));

  // A shape's runs [Begin, End) in increasing row order, and its colour.
  struct Shape {
    PremultipliedColor Color;
    std::size_t Begin = 0;
    std::size_t End = 0;
  };

  class BandReader;

  [[nodiscard]] const Run& run(std::size_t i) const noexcept {
    return blocks_[i >> kBlockBits][i & (kBlockRuns - 1)];
  }
  // Starts a shape in the current colour, ending the open one.
  void openShape();
  // The first of shape's runs at or below row y (its End when there is none).
  [[nodiscard]] std::size_t firstRunAt(const Shape& shape, int y) const noexcept;
  // Blends shape's runs from run c on that lie above row y1 into rows (y1 - y0 rows of
  // Width * 4 bytes, holding what lies beneath), passing over runs above y0, and returns the run
  // after them.
  std::size_t blendShape(std::uint8_t* rows, int y0, int y1, const Shape& shape,
                         std::size_t c) const noexcept;

  int width_, height_;
  std::vector<Shape> shapes_;
  std::vector<std::unique_ptr<Run[]>> blocks_;
  std::size_t runs_ = 0;
  Run* next_ = nullptr;  // where the next run goes in the last block
  Run* blockEnd_ = nullptr;
  PremultipliedColor color_ = Premultiply({0, 0, 0, 255});
  bool shapeOpen_ = false;  // whether the next run may join the last shape
  int lastY_ = 0;           // the row of the last run
};

// A painter that records (SpanRecording) until the recording would outgrow a quarter of the image
// it stands for, or until the image is asked for; then it composites what it holds into an image
// and paints into that image from then on. Past a quarter, recording and compositing would move
// about as many bytes as painting the image does (a chart of many bars or candles), so the image
// is the cheaper way. An image too small to be worth recording (a quarter of it less than a
// recording's first block) is painted directly from the start. Starts with opaque black,
// as RGBAPainter does.
class RecordingPainter final : public Painter {
 public:
  // Throws Error when an image of this size could not be made (CheckRGBAImageSize).
  RecordingPainter(int width, int height);
  RecordingPainter(const RecordingPainter&) = delete;
  RecordingPainter& operator=(const RecordingPainter&) = delete;

  void Paint(std::span<const Span> spans, bool done) override;
  void SetColor(Color c) override;

  // The image of everything painted so far; painting goes straight into it from now on.
  [[nodiscard]] RGBAImage& Image();
  // What has been painted, while it is still recorded; null once the image has been made.
  [[nodiscard]] const SpanRecording* Recording() const noexcept;

 private:
  std::optional<SpanRecording> recording_;
  std::size_t budget_ = 0;  // the bytes the recording may hold
  RGBAImage image_{};
  std::optional<RGBAPainter> direct_;
  Color color_{0, 0, 0, 255};
};

}  // namespace tickmark::drawing
