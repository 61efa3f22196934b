#include "tickmark/drawing/internal/deflate/scanline_deflate.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/synthetic_chart.hpp"

namespace tickmark::drawing {
namespace {

// Rows of scanline bytes, each starting with its filter byte.
struct Rows {
  std::size_t rowBytes;
  int pixelBytes;
  std::vector<std::uint8_t> bytes;  // all rows, one after another

  [[nodiscard]] std::size_t Count() const { return bytes.size() / rowBytes; }
  [[nodiscard]] const std::uint8_t* Row(std::size_t y) const { return &bytes[y * rowBytes]; }
};

// height rows of 1 + width * pixelBytes bytes, pixel byte i of row y given by byte(i, y).
Rows MakeRows(int width, int height, int pixelBytes,
              const std::function<std::uint8_t(std::size_t, int)>& byte) {
  Rows rows{1 + static_cast<std::size_t>(width) * pixelBytes, pixelBytes, {}};
  for (int y = 0; y < height; ++y) {
    rows.bytes.push_back(0);
    for (std::size_t i = 0; i + 1 < rows.rowBytes; ++i)
      rows.bytes.push_back(byte(i, y));
  }
  return rows;
}

std::uint8_t Noise(std::size_t i, int y) {
  std::uint32_t v = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(y);
  v ^= v >> 15;
  v *= 2246822519u;
  return static_cast<std::uint8_t>(v >> 13);
}

// The benchmark chart (1024 x 400) as RGB or, without its background, RGBA scanlines.
Rows ChartRows(bool opaque) {
  const RGBAImage img = bench::ChartImage(opaque);
  const int pixelBytes = opaque ? 3 : 4;
  return MakeRows(img.Width, img.Height, pixelBytes, [&](std::size_t i, int y) {
    return img.At(static_cast<int>(i) / pixelBytes, y)[i % pixelBytes];
  });
}

// rows deflated in `pieces` pieces joined (each after the first starting from the row above it).
std::vector<std::uint8_t> Deflate(const Rows& rows, int pieces) {
  std::vector<std::uint8_t> out;
  ScanlineDeflate deflate;
  const std::size_t n = rows.Count();
  for (int k = 0; k < pieces; ++k) {
    const std::size_t y0 = n * k / pieces, y1 = n * (k + 1) / pieces;
    deflate.Start(rows.rowBytes, rows.pixelBytes, out);
    if (y0 > 0) {
      std::memcpy(deflate.NextRow(), rows.Row(y0 - 1), rows.rowBytes);
      deflate.CommitHistory();
    }
    for (std::size_t y = y0; y < y1; ++y) {
      std::memcpy(deflate.NextRow(), rows.Row(y), rows.rowBytes);
      deflate.CommitRow();
    }
    deflate.Finish(k == pieces - 1);
  }
  return out;
}

// Inflates raw deflate data that must hold exactly `size` bytes and end the stream.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& data, std::size_t size) {
  std::vector<std::uint8_t> out(size + 1);
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
  z.next_in = const_cast<Bytef*>(data.data());  // zlib reads through a non-const pointer
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  EXPECT_EQ(status, Z_STREAM_END) << (z.msg ? z.msg : "");
  EXPECT_EQ(z.avail_in, 0u) << "bytes after the end of the stream";
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

// The size of rows deflated by zlib at level 1 (raw), row by row as a PNG writer hands them over.
std::size_t ZlibLevel1Size(const Rows& rows) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<std::uint8_t> out(deflateBound(&z, rows.bytes.size()) + 64);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  for (std::size_t y = 0; y < rows.Count(); ++y) {
    z.next_in = const_cast<Bytef*>(rows.Row(y));
    z.avail_in = static_cast<uInt>(rows.rowBytes);
    deflate(&z, Z_NO_FLUSH);
  }
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  const std::size_t n = z.total_out;
  deflateEnd(&z);
  return n;
}

TEST(ScanlineDeflate, RoundTripsAndIsNoLargerThanZlibLevel1) {
  struct Case {
    const char* name;
    Rows rows;
    bool noLargerThanZlib;  // false for data that zlib stores too
  };
  const auto flat = [](std::size_t, int) -> std::uint8_t { return 255; };
  const auto gradient = [](std::size_t i, int y) {
    return static_cast<std::uint8_t>(i / 3 + static_cast<std::size_t>(y) * 2);
  };
  // Rows equal to the one above in bands of 7, each band a different ramp.
  const auto bands = [](std::size_t i, int y) {
    return static_cast<std::uint8_t>(i * (y / 7 + 1));
  };
  const Case cases[] = {
      {"white", MakeRows(1024, 400, 3, flat), true},
      {"chart", ChartRows(true), true},
      {"chart with alpha", ChartRows(false), true},
      {"noise", MakeRows(300, 200, 3, Noise), false},
      {"gradient", MakeRows(700, 300, 3, gradient), true},
      {"alpha gradient", MakeRows(250, 90, 4, gradient), true},
      // Too short for dynamic codes: fixed codes, whose 9-bit literals these bytes are.
      {"1 x 1",
       MakeRows(1, 1, 3, [](std::size_t i, int) { return static_cast<std::uint8_t>(250 + i); }),
       true},
      {"one row", MakeRows(2000, 1, 4, gradient), true},
      {"one column", MakeRows(1, 3000, 3, gradient), true},
      {"rows wider than the window", MakeRows(11000, 12, 3, bands), true},
      {"rows of 32768 bytes", MakeRows(32767, 15, 1, bands), true},
      {"rows of 32769 bytes", MakeRows(32768, 15, 1, bands), true},
      // A block of long matches whose start leaves the buffer goes on without the stored choice;
      // the noise after it comes in the same block, then in stored ones.
      {"bands, then noise",
       MakeRows(1000, 200, 3,
                [&](std::size_t i, int y) { return y < 40 ? bands(i, y) : Noise(i, y); }),
       false},
      {"many blocks of noise and bands",
       MakeRows(1000, 1200, 4,
                [&](std::size_t i, int y) { return y % 100 < 10 ? Noise(i, y) : bands(i, y); }),
       true},
  };
  for (const Case& c : cases) {
    for (int pieces : {1, 2, 5, 8}) {
      if (static_cast<std::size_t>(pieces) > c.rows.Count()) continue;
      SCOPED_TRACE(testing::Message() << c.name << ", " << pieces << " pieces");
      const std::vector<std::uint8_t> deflated = Deflate(c.rows, pieces);
      EXPECT_TRUE(Inflate(deflated, c.rows.bytes.size()) == c.rows.bytes);
      if (pieces == 1 && c.noLargerThanZlib) {
        EXPECT_LE(deflated.size(), ZlibLevel1Size(c.rows));
      }
    }
  }
}

TEST(ScanlineDeflate, StoresIncompressibleRows) {
  // Noise goes into stored blocks, 5 bytes of overhead for each block of at least 16384 bytes.
  const Rows noise = MakeRows(1500, 300, 3, Noise);
  const std::size_t size = Deflate(noise, 1).size();
  EXPECT_LE(size, noise.bytes.size() + 5 * (noise.bytes.size() / 16384 + 1));
}

TEST(ScanlineDeflate, RowsEqualToTheRowAboveCostAFewBitsPerMatch) {
  // 400 white rows of 3073 bytes: one 258-byte match after another, each of at most 3 bits.
  const Rows white = MakeRows(1024, 400, 3, [](std::size_t, int) -> std::uint8_t { return 255; });
  EXPECT_LE(Deflate(white, 1).size(), white.bytes.size() / 258 * 3 / 8 + 64);
}

TEST(ScanlineDeflate, PiecesAfterTheFirstStartWithByteAlignedBlocks) {
  // A sync flush ends every piece but the last with an empty stored block: 00 00 ff ff.
  const Rows rows = MakeRows(500, 40, 3, Noise);
  std::vector<std::uint8_t> out;
  ScanlineDeflate deflate;
  deflate.Start(rows.rowBytes, 3, out);
  std::memcpy(deflate.NextRow(), rows.Row(0), rows.rowBytes);
  deflate.CommitRow();
  deflate.Finish(false);
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(out.end() - 4, out.end()),
            (std::vector<std::uint8_t>{0, 0, 0xff, 0xff}));
}

}  // namespace
}  // namespace tickmark::drawing
