#pragma once
// A raw deflate encoder specialised for PNG scanlines.
//
//   ScanlineDeflate deflate;
//   deflate.Start(rowBytes, 3, out);
//   for (each row) { WriteScanline(deflate.NextRow()); deflate.CommitRow(); }
//   deflate.Finish(true);   // out now ends with the complete deflate stream

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tickmark::drawing {

// Deflates scanlines (a filter byte, then the pixels) one row at a time into raw deflate data
// (RFC 1951) appended to a byte vector. Matches are looked for where chart images repeat: the
// byte one row above, one pixel to the left, the previous byte, and the last place the next four
// bytes were seen. Each block takes the smallest of dynamic Huffman codes, the fixed codes and
// stored bytes, so incompressible rows cost at most a few bytes a block more than their size (a
// block of long matches that runs past the buffer gives up the stored choice, which could not
// win).
//
// Memory is a buffer of about 100 KiB plus two rows (the 32 KiB window, 64 KiB of the block being
// collected and the next row; allocated by Start, reused by later pieces of the same row size), the
// symbols of one block (64 KiB) and a 64 KiB table; nothing is allocated per row. The three come
// from this thread's SparePool and go back to it, so the next image encoded on the thread does not
// map them afresh.
class ScanlineDeflate {
 public:
  // The longest match deflate can express.
  static constexpr std::size_t kMaxMatch = 258;
  // How far back a match may reach.
  static constexpr std::size_t kWindow = 32768;

  // An encoder with its symbol buffer and table allocated; Start begins a piece.
  ScanlineDeflate();
  ~ScanlineDeflate();
  ScanlineDeflate(const ScanlineDeflate&) = delete;
  ScanlineDeflate& operator=(const ScanlineDeflate&) = delete;

  // Starts a piece of deflate data for scanlines of rowBytes bytes each (the filter byte
  // included, rowBytes >= 1) and pixels of pixelBytes bytes, appended to out. out must outlive the
  // piece; what out held before is kept.
  void Start(std::size_t rowBytes, int pixelBytes, std::vector<std::uint8_t>& out);

  // Where the next scanline is to be written: rowBytes + 1 writable bytes (one byte of slack
  // beyond the row). Valid until the next CommitRow, CommitHistory or Start.
  [[nodiscard]] std::uint8_t* NextRow();

  // Compresses the row written at NextRow().
  void CommitRow();

  // Takes the row written at NextRow() as data the decoder already has (the rows before this
  // piece in the stream, oldest first): matches may refer to it, but it is not written. Only
  // before the first CommitRow of a piece.
  void CommitHistory();

  // Writes out every row committed. A final piece ends the stream with its last block; any
  // other ends with an empty stored block (a sync flush), on a byte boundary, so that the next
  // piece of the stream can follow it directly.
  void Finish(bool final);

 private:
  void compress(std::size_t end);
  void endBlock(bool final);
  void writeStored(bool final);
  void slide();
  // The bits of the block written stored (raw bytes), and with the fixed codes.
  [[nodiscard]] std::uint64_t storedBits(std::uint64_t raw) const noexcept;
  [[nodiscard]] std::uint64_t fixedBits() const noexcept;
  // Empties the symbol counts for a new block (but for its end-of-block symbol).
  void newBlockCounts() noexcept;
  // Whether the block's bytes are all still in the buffer, so that it can be written stored.
  [[nodiscard]] bool storedAtHand() const noexcept { return blockStart_ >= base_; }

  std::vector<std::uint8_t>* out_ = nullptr;
  std::size_t rowBytes_ = 0;
  std::size_t pixelBytes_ = 0;
  // The window: buf_[0, end_) are stream bytes, the first at stream position base_. Bytes from
  // next_ on are not yet compressed; the current block started at stream position blockStart_
  // (which may have left the buffer).
  std::vector<std::uint8_t> buf_;
  std::uint64_t base_ = 0;
  std::size_t end_ = 0;
  std::size_t next_ = 0;
  std::uint64_t blockStart_ = 0;
  // Stream positions (less hashBase_) of four-byte sequences, by hash.
  std::vector<std::uint32_t> hash_;
  std::uint64_t hashBase_ = 0;
  // The block's symbols: a literal byte (< 256), or a match as distance << 8 | (length - 3).
  std::vector<std::uint32_t> symbols_;
  std::size_t used_ = 0;
  std::uint32_t litFreq_[286] = {};
  std::uint32_t distFreq_[30] = {};
  // Bits written but not yet a whole byte (fewer than 8 between blocks).
  std::uint64_t bits_ = 0;
  int bitCount_ = 0;
};

}  // namespace tickmark::drawing
