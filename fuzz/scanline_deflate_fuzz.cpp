// Scanlines built from fuzz bytes (runs, copies of the row above with edits, raw bytes; rows
// narrower and wider than the deflate window) deflated by the PNG encoder's deflate in one or more
// pieces, each after the first starting from rows above it: zlib must inflate the joined pieces to
// exactly the rows.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.hpp"
#include "tickmark/drawing/internal/deflate/scanline_deflate.hpp"

namespace {

using tickmark::drawing::ScanlineDeflate;
using tickmark::fuzz::FuzzInput;

// Rows of rowBytes bytes each, a filter byte of 0 first, the rest as the input says.
std::vector<std::uint8_t> Rows(FuzzInput& in, std::size_t rowBytes, int count) {
  std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(count), 0);
  for (int y = 0; y < count; ++y) {
    std::uint8_t* row = rows.data() + rowBytes * static_cast<std::size_t>(y);
    switch (in.Choice(3)) {
      case 0:  // the row above (zeros for the first) with a few changed bytes
        if (y > 0) std::memcpy(row, row - rowBytes, rowBytes);
        for (int k = in.Int(0, 8); k > 0; --k)
          row[in.Int<std::size_t>(0, rowBytes - 1)] = in.Byte();
        break;
      case 1: {  // runs of one byte
        for (std::size_t x = 1; x < rowBytes;) {
          const std::size_t n = std::min(rowBytes - x, in.Int<std::size_t>(1, 600));
          std::memset(row + x, in.Byte(), n);
          x += n;
        }
        break;
      }
      default:  // input bytes, repeated when the input runs out
        for (std::size_t x = 1; x < rowBytes; ++x)
          row[x] = in.Empty() ? row[x - 1] + 1 : in.Byte();
    }
    row[0] = 0;
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const int pixelBytes = in.Int(1, 4);
  const std::size_t rowBytes =
      1 + in.Int<std::size_t>(1, 12000) * static_cast<std::size_t>(pixelBytes);
  const int count = in.Int(1, std::max(1, static_cast<int>((1u << 20) / rowBytes)));
  const int pieces = std::min(count, in.Int(1, 8));
  const int history = in.Int(0, 12);  // rows above a piece that it starts from
  const std::vector<std::uint8_t> rows = Rows(in, rowBytes, count);

  std::vector<std::uint8_t> deflated;
  ScanlineDeflate deflate;
  for (int k = 0; k < pieces; ++k) {
    const int y0 = count * k / pieces, y1 = count * (k + 1) / pieces;
    deflate.Start(rowBytes, pixelBytes, deflated);
    for (int y = std::max(0, y0 - history); y < y1; ++y) {
      std::memcpy(deflate.NextRow(), rows.data() + rowBytes * static_cast<std::size_t>(y),
                  rowBytes);
      if (y < y0) {
        deflate.CommitHistory();
      } else {
        deflate.CommitRow();
      }
    }
    deflate.Finish(k == pieces - 1);
  }

  std::vector<std::uint8_t> inflated(rows.size() + 1);
  z_stream z{};
  FUZZ_CHECK(inflateInit2(&z, -MAX_WBITS) == Z_OK);
  z.next_in = deflated.data();
  z.avail_in = static_cast<uInt>(deflated.size());
  z.next_out = inflated.data();
  z.avail_out = static_cast<uInt>(inflated.size());
  const int status = inflate(&z, Z_FINISH);
  const std::size_t n = z.total_out;
  const bool consumed = z.avail_in == 0;
  inflateEnd(&z);
  FUZZ_CHECK(status == Z_STREAM_END && consumed);
  FUZZ_CHECK(n == rows.size() && std::equal(rows.begin(), rows.end(), inflated.begin()));
  // Stored blocks bound the size: at most 5 bytes for every block of 16384 bytes or more.
  FUZZ_CHECK(deflated.size() <= rows.size() + 5 * (rows.size() / 16384 + 1) + 5 * pieces);
  return 0;
}
