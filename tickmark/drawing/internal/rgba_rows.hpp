#pragma once
// A picture read row by row, top to bottom, as the PNG encoder reads it: an image in memory, or
// shapes composited a band of rows at a time (span_recording.hpp), so that the whole image need
// never be held at once.

#include <cstdint>
#include <memory>

namespace tickmark::drawing {

// Reads rows of premultiplied RGBA pixels in increasing order.
class RGBARowReader {
 public:
  virtual ~RGBARowReader() = default;
  // Row y's Width * 4 bytes, valid until the next call. y lies in the picture, at or below the
  // reader's first row, and at or below the row of the previous call.
  virtual const std::uint8_t* Row(int y) = 0;
};

// A picture of Width() x Height() pixels that any number of readers may read at once, each from a
// row of its own.
class RGBARows {
 public:
  virtual ~RGBARows() = default;
  [[nodiscard]] virtual int Width() const noexcept = 0;
  [[nodiscard]] virtual int Height() const noexcept = 0;
  // A reader whose first row is firstRow (0 <= firstRow < Height()). The picture must outlive it.
  [[nodiscard]] virtual std::unique_ptr<RGBARowReader> Read(int firstRow) const = 0;
};

}  // namespace tickmark::drawing
