// LZ77 over scanlines, then Huffman coding per block.
//
// Chart images repeat in a few fixed ways: flat areas repeat the previous pixel, vertical edges,
// grid lines and fills repeat the row above, and text repeats glyphs. At each position the encoder
// measures the match at distance 1, one pixel, one row (when a row fits the window) and the last
// position with the same four bytes (a single-entry hash table), eight bytes at a time, and takes
// the longest, greedily. A run of rows equal to the row above becomes one 258-byte match after
// another, so it costs little more than comparing the bytes.
//
// Symbols collect in blocks of at most kBlockSymbols, and a block ends at the first move of the
// window after kBlockBytes of input. Each block is written as the smallest of dynamic codes
// (lengths at most 15 bits, the code-length code 7 bits, its sequence run-length coded), the
// fixed codes and stored bytes. Stored bytes need the block's bytes in the buffer, which holds
// only 64 KiB beyond the window: when a block's first bytes would leave it, a block whose fixed
// codes take half its bytes or more ends there; any other goes on without the stored choice,
// which could not win (it spans more than 96 KiB, its at most 16K symbols at most 62 KiB).

#include "tickmark/drawing/internal/deflate/scanline_deflate.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "tickmark/drawing/internal/deflate/huffman_code.hpp"
#include "tickmark/drawing/internal/spare_buffers.hpp"

namespace tickmark::drawing {
namespace {

constexpr std::size_t kBlockSymbols = std::size_t{1} << 14;
// Buffer room beyond the window, the lookahead and a row: how many bytes are compressed between
// moves of the window to the buffer's front.
constexpr std::size_t kBufferRoom = std::size_t{1} << 16;
// A block ends at the first move of the window after it has taken this many bytes: its codes then
// follow the image's changes.
constexpr std::uint64_t kBlockBytes = std::uint64_t{1} << 18;
// Readable bytes past the data, so that matches may be measured eight bytes at a time.
constexpr std::size_t kSlack = 16;
constexpr int kHashBits = 14;
// Matches up to this long enter each of their positions into the hash table.
constexpr std::size_t kInsertWithin = 16;

constexpr int kLitCodes = 286;
constexpr int kDistCodes = 30;
constexpr int kEndOfBlock = 256;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;
constexpr int kCodeLengthCodes = 19;
// The order in which the code-length code's lengths are written.
constexpr std::array<std::uint8_t, kCodeLengthCodes> kCodeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr std::size_t kMaxStored = 65535;

// A length or distance as its code and the extra bits after it.
struct Coded {
  int code;
  int extraBits;
  std::uint32_t extra;
};

// Length 3..258 as a length code 0..28 (symbol 257 + code).
constexpr Coded LengthCode(std::size_t length) noexcept {
  const auto x = static_cast<std::uint32_t>(length - 3);
  if (x < 8) return {static_cast<int>(x), 0, 0};
  if (length == ScanlineDeflate::kMaxMatch) return {28, 0, 0};
  const int k = std::bit_width(x) - 1;
  return {4 * (k - 1) + static_cast<int>((x >> (k - 2)) & 3), k - 2, x & ((1u << (k - 2)) - 1)};
}

// Distance 1..32768 as a distance code 0..29.
constexpr Coded DistanceCode(std::size_t distance) noexcept {
  const auto x = static_cast<std::uint32_t>(distance - 1);
  if (x < 4) return {static_cast<int>(x), 0, 0};
  const int k = std::bit_width(x) - 1;
  return {2 * k + static_cast<int>((x >> (k - 1)) & 1), k - 1, x & ((1u << (k - 1)) - 1)};
}

constexpr int LengthExtraBits(int code) noexcept {
  return code < 8 || code == 28 ? 0 : code / 4 - 1;
}
constexpr int DistanceExtraBits(int code) noexcept {
  return code < 4 ? 0 : code / 2 - 1;
}

std::uint32_t Load32(const std::uint8_t* p) noexcept {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::uint32_t Hash(const std::uint8_t* p) noexcept {
  return (Load32(p) * 2654435761u) >> (32 - kHashBits);
}

// The number of equal bytes at a and b, at most max; reads up to 7 bytes past a + max and b + max.
std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t max) noexcept {
  std::size_t n = 0;
  for (; n < max; n += 8) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (const std::uint64_t diff = x ^ y; diff != 0) {
      const int same = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                  : std::countl_zero(diff);
      return std::min(max, n + static_cast<std::size_t>(same / 8));
    }
  }
  return max;
}

// Writes bits least significant first, four bytes at a time.
struct BitWriter {
  std::uint8_t* p;
  std::uint64_t bits;
  int count;

  // n <= 32 bits of v, the rest of v zero.
  void Put(std::uint32_t v, int n) noexcept {
    bits |= std::uint64_t{v} << count;
    count += n;
    if (count >= 32) {
      for (int i = 0; i < 4; ++i)
        *p++ = static_cast<std::uint8_t>(bits >> (8 * i));
      bits >>= 32;
      count -= 32;
    }
  }
  // Writes the whole bytes held, leaving fewer than 8 bits.
  void Flush() noexcept {
    for (; count >= 8; count -= 8, bits >>= 8)
      *p++ = static_cast<std::uint8_t>(bits);
  }
  // Pads to a byte boundary and writes everything held.
  void Align() noexcept {
    count = (count + 7) / 8 * 8;
    Flush();
  }
};

// A block's dynamic codes and the run-length coded sequence of their lengths.
struct DynamicCodes {
  std::array<std::uint8_t, kLitCodes + kDistCodes> lengths{};    // literal/length, then distance
  int litCount = 0;                                              // HLIT + 257
  int distCount = 0;                                             // HDIST + 1
  std::array<std::uint16_t, kLitCodes + kDistCodes> sequence{};  // symbol | extra << 5
  int sequenceLength = 0;
  std::array<std::uint32_t, kCodeLengthCodes> clFreq{};
  std::array<std::uint8_t, kCodeLengthCodes> clLengths{};
  int clCount = 0;  // HCLEN + 4
  std::uint64_t headerBits = 0;
};

constexpr std::array<int, kCodeLengthCodes> kCodeLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                    0, 0, 0, 0, 0, 0, 2, 3, 7};

DynamicCodes BuildDynamic(const std::uint32_t* litFreq, const std::uint32_t* distFreq) noexcept {
  DynamicCodes d;
  HuffmanLengths(litFreq, kLitCodes, kMaxCodeBits, d.lengths.data());
  HuffmanLengths(distFreq, kDistCodes, kMaxCodeBits, d.lengths.data() + kLitCodes);
  d.litCount = kLitCodes;
  while (d.lengths[d.litCount - 1] == 0)
    --d.litCount;
  d.distCount = kDistCodes;
  while (d.lengths[kLitCodes + d.distCount - 1] == 0)
    --d.distCount;
  // The lengths to code: literal/length codes, then distance codes, as one sequence.
  std::array<std::uint8_t, kLitCodes + kDistCodes> all{};
  std::copy_n(d.lengths.begin(), d.litCount, all.begin());
  std::copy_n(d.lengths.begin() + kLitCodes, d.distCount, all.begin() + d.litCount);
  const int n = d.litCount + d.distCount;
  const auto emit = [&](int symbol, int extra) {
    d.sequence[d.sequenceLength++] = static_cast<std::uint16_t>(symbol | extra << 5);
    ++d.clFreq[symbol];
  };
  for (int i = 0; i < n;) {
    const int value = all[i];
    int run = 1;
    while (i + run < n && all[i + run] == value)
      ++run;
    i += run;
    if (value == 0) {
      for (; run >= 11; run -= std::min(run, 138))
        emit(18, std::min(run, 138) - 11);
      if (run >= 3) {
        emit(17, run - 3);
        run = 0;
      }
    } else {
      emit(value, 0);
      --run;
      for (; run >= 3; run -= std::min(run, 6))
        emit(16, std::min(run, 6) - 3);
    }
    for (; run > 0; --run)
      emit(value, 0);
  }
  HuffmanLengths(d.clFreq.data(), kCodeLengthCodes, kMaxCodeLengthBits, d.clLengths.data());
  d.clCount = kCodeLengthCodes;
  while (d.clCount > 4 && d.clLengths[kCodeLengthOrder[d.clCount - 1]] == 0)
    --d.clCount;
  d.headerBits = 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(d.clCount);
  for (int s = 0; s < kCodeLengthCodes; ++s) {
    d.headerBits += std::uint64_t{d.clFreq[s]} * (d.clLengths[s] + kCodeLengthExtraBits[s]);
  }
  return d;
}

// The fixed codes' lengths. The literal/length code has 288 lengths, two of them for symbols that
// never occur: they still shift the canonical codes of the 9-bit literals.
constexpr int kFixedLitCodes = 288;
constexpr std::array<std::uint8_t, kFixedLitCodes> FixedLitLengths() noexcept {
  std::array<std::uint8_t, kFixedLitCodes> lengths{};
  for (int s = 0; s < kFixedLitCodes; ++s)
    lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  return lengths;
}
constexpr std::array<std::uint8_t, kFixedLitCodes> kFixedLit = FixedLitLengths();
constexpr std::array<std::uint8_t, kDistCodes> kFixedDist = {
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

// The bits of a block's symbols coded with the given literal/length and distance code lengths,
// extra bits included.
std::uint64_t SymbolBits(const std::uint32_t* litFreq, const std::uint32_t* distFreq,
                         const std::uint8_t* litLengths, const std::uint8_t* distLengths) noexcept {
  std::uint64_t bits = 0;
  for (int s = 0; s < kLitCodes; ++s) {
    bits += std::uint64_t{litFreq[s]} *
            (litLengths[s] + (s > kEndOfBlock ? LengthExtraBits(s - kEndOfBlock - 1) : 0));
  }
  for (int c = 0; c < kDistCodes; ++c) {
    bits += std::uint64_t{distFreq[c]} * (distLengths[c] + DistanceExtraBits(c));
  }
  return bits;
}

}  // namespace

ScanlineDeflate::ScanlineDeflate()
    : buf_(SparePool<std::uint8_t>::Take()),
      hash_(SparePool<std::uint32_t>::Take()),
      symbols_(SparePool<std::uint32_t>::Take()) {
  hash_.resize(std::size_t{1} << kHashBits);
  symbols_.resize(kBlockSymbols);
}

ScanlineDeflate::~ScanlineDeflate() {
  SparePool<std::uint8_t>::Give(buf_);
  SparePool<std::uint32_t>::Give(hash_);
  SparePool<std::uint32_t>::Give(symbols_);
}

void ScanlineDeflate::Start(std::size_t rowBytes, int pixelBytes, std::vector<std::uint8_t>& out) {
  out_ = &out;
  rowBytes_ = rowBytes;
  pixelBytes_ = static_cast<std::size_t>(pixelBytes);
  const std::size_t size = kWindow + kMaxMatch + 2 * rowBytes + kBufferRoom + kSlack;
  if (buf_.size() != size) buf_.assign(size, 0);
  base_ = 0;
  end_ = next_ = 0;
  blockStart_ = 0;
  std::fill(hash_.begin(), hash_.end(), 0);
  hashBase_ = 0;
  used_ = 0;
  newBlockCounts();
  bits_ = 0;
  bitCount_ = 0;
}

std::uint8_t* ScanlineDeflate::NextRow() {
  if (end_ + rowBytes_ + kSlack > buf_.size()) slide();
  return buf_.data() + end_;
}

void ScanlineDeflate::CommitRow() {
  end_ += rowBytes_;
  if (end_ - next_ > kMaxMatch) compress(end_ - kMaxMatch);
}

void ScanlineDeflate::CommitHistory() {
  const std::uint8_t* b = buf_.data();
  for (std::size_t i = end_; i + 4 <= end_ + rowBytes_; ++i) {
    hash_[Hash(b + i)] = static_cast<std::uint32_t>(base_ + i - hashBase_);
  }
  end_ += rowBytes_;
  next_ = end_;
  blockStart_ = base_ + end_;
}

void ScanlineDeflate::Finish(bool final) {
  compress(end_);
  endBlock(final);
  if (!final) writeStored(false);  // the block starts at next_: an empty stored block
}

std::uint64_t ScanlineDeflate::storedBits(std::uint64_t raw) const noexcept {
  const std::uint64_t pieces = std::max<std::uint64_t>(1, (raw + kMaxStored - 1) / kMaxStored);
  return (static_cast<std::uint64_t>(bitCount_ + 3 + 7) / 8 * 8 -
          static_cast<std::uint64_t>(bitCount_)) +
         (pieces - 1) * 8 + 32 * pieces + 8 * raw;
}

std::uint64_t ScanlineDeflate::fixedBits() const noexcept {
  return 3 + SymbolBits(litFreq_, distFreq_, kFixedLit.data(), kFixedDist.data());
}

void ScanlineDeflate::newBlockCounts() noexcept {
  std::fill(std::begin(litFreq_), std::end(litFreq_), 0);
  std::fill(std::begin(distFreq_), std::end(distFreq_), 0);
  litFreq_[kEndOfBlock] = 1;  // every block ends with the end-of-block symbol
}

// Moves the window and the bytes not yet compressed to the buffer's front. The block ends when it
// has taken kBlockBytes, or when its start would leave the buffer and it does not compress to
// less than half its bytes.
void ScanlineDeflate::slide() {
  const std::size_t keep = next_ > kWindow ? next_ - kWindow : 0;
  const std::uint64_t raw = base_ + next_ - blockStart_;
  const bool leaving = storedAtHand() && blockStart_ < base_ + keep;
  if (raw >= kBlockBytes || (leaving && 2 * fixedBits() >= storedBits(raw))) endBlock(false);
  std::memmove(buf_.data(), buf_.data() + keep, end_ - keep);
  base_ += keep;
  end_ -= keep;
  next_ -= keep;
  // Hash entries are positions less hashBase_ in 32 bits; restart the table long before they
  // could wrap.
  if (base_ + end_ - hashBase_ > (std::uint64_t{1} << 31)) {
    std::fill(hash_.begin(), hash_.end(), 0);
    hashBase_ = base_;
  }
}

void ScanlineDeflate::compress(std::size_t limit) {
  const std::uint8_t* b = buf_.data();
  const std::size_t up = rowBytes_ <= kWindow ? rowBytes_ : 0;
  std::size_t i = next_;
  while (i < limit) {
    if (used_ == symbols_.size()) {
      next_ = i;
      endBlock(false);
    }
    const std::size_t max = std::min(kMaxMatch, end_ - i);
    std::size_t length = 0;
    std::size_t distance = 0;
    // A candidate can only be longer than the best so far if it also matches the byte after it.
    const auto tryDistance = [&](std::size_t d) {
      if (d == 0 || d > i || length == max || b[i - d + length] != b[i + length]) return;
      const std::size_t n = MatchLength(b + i, b + i - d, max);
      if (n > length) {
        length = n;
        distance = d;
      }
    };
    const std::uint64_t pos = base_ + i;
    if (max >= 4) {
      // The table is read first, so that its load overlaps the fixed-distance comparisons.
      std::uint32_t& slot = hash_[Hash(b + i)];
      const std::uint64_t candidate = hashBase_ + slot;
      slot = static_cast<std::uint32_t>(pos - hashBase_);
      tryDistance(1);
      if (pixelBytes_ != 1) tryDistance(pixelBytes_);
      tryDistance(up);
      if (candidate >= base_ && candidate < pos && pos - candidate <= kWindow && length < 4) {
        const std::size_t d = static_cast<std::size_t>(pos - candidate);
        if (d != 1 && d != pixelBytes_ && d != up) tryDistance(d);
      }
    }
    if (length >= 3) {
      symbols_[used_++] = static_cast<std::uint32_t>(distance << 8 | (length - 3));
      ++litFreq_[kEndOfBlock + 1 + LengthCode(length).code];
      ++distFreq_[DistanceCode(distance).code];
      // Short matches leave their positions in the table too, for the repeats that are not a
      // row or a pixel away (gradients, shifted copies).
      if (length <= kInsertWithin && end_ - i >= length + 3) {
        for (std::size_t k = 1; k < length; ++k) {
          hash_[Hash(b + i + k)] = static_cast<std::uint32_t>(pos + k - hashBase_);
        }
      }
      i += length;
    } else {
      symbols_[used_++] = b[i];
      ++litFreq_[b[i]];
      ++i;
    }
  }
  next_ = i;
}

void ScanlineDeflate::endBlock(bool final) {
  const DynamicCodes dynamic = BuildDynamic(litFreq_, distFreq_);
  const std::uint64_t dynamicBits =
      3 + dynamic.headerBits +
      SymbolBits(litFreq_, distFreq_, dynamic.lengths.data(), dynamic.lengths.data() + kLitCodes);
  const std::uint64_t fixed = fixedBits();
  if (storedAtHand() && storedBits(base_ + next_ - blockStart_) < std::min(dynamicBits, fixed)) {
    writeStored(final);
  } else {
    const bool useDynamic = dynamicBits < fixed;
    const std::uint64_t bits = useDynamic ? dynamicBits : fixed;
    const std::size_t at = out_->size();
    out_->resize(at + static_cast<std::size_t>((bitCount_ + bits) / 8) + 8);
    BitWriter w{out_->data() + at, bits_, bitCount_};
    const std::uint8_t* litLengths = useDynamic ? dynamic.lengths.data() : kFixedLit.data();
    const std::uint8_t* distLengths =
        useDynamic ? dynamic.lengths.data() + kLitCodes : kFixedDist.data();
    w.Put((final ? 1u : 0u) | (useDynamic ? 4u : 2u), 3);
    if (useDynamic) {
      w.Put(static_cast<std::uint32_t>(dynamic.litCount - 257), 5);
      w.Put(static_cast<std::uint32_t>(dynamic.distCount - 1), 5);
      w.Put(static_cast<std::uint32_t>(dynamic.clCount - 4), 4);
      for (int k = 0; k < dynamic.clCount; ++k)
        w.Put(dynamic.clLengths[kCodeLengthOrder[k]], 3);
      std::array<std::uint16_t, kCodeLengthCodes> clCodes{};
      CanonicalCodes(dynamic.clLengths.data(), kCodeLengthCodes, clCodes.data());
      for (int k = 0; k < dynamic.sequenceLength; ++k) {
        const int s = dynamic.sequence[k] & 31;
        w.Put(clCodes[s], dynamic.clLengths[s]);
        w.Put(dynamic.sequence[k] >> 5, kCodeLengthExtraBits[s]);
      }
    }
    std::array<std::uint16_t, kFixedLitCodes> litCodes{};
    std::array<std::uint16_t, kDistCodes> distCodes{};
    CanonicalCodes(litLengths, useDynamic ? kLitCodes : kFixedLitCodes, litCodes.data());
    CanonicalCodes(distLengths, kDistCodes, distCodes.data());
    // Each match length's code and extra bits, as one bit string.
    std::array<std::uint32_t, 256> lengthBits{};
    std::array<std::uint8_t, 256> lengthBitCount{};
    for (std::size_t k = 0; k < 256; ++k) {
      const Coded len = LengthCode(k + 3);
      const int ls = kEndOfBlock + 1 + len.code;
      lengthBits[k] = litCodes[ls] | len.extra << litLengths[ls];
      lengthBitCount[k] = static_cast<std::uint8_t>(litLengths[ls] + len.extraBits);
    }
    for (std::size_t k = 0; k < used_; ++k) {
      const std::uint32_t v = symbols_[k];
      if (v < 256) {
        w.Put(litCodes[v], litLengths[v]);
        continue;
      }
      w.Put(lengthBits[v & 255], lengthBitCount[v & 255]);
      const Coded dist = DistanceCode(v >> 8);
      w.Put(distCodes[dist.code] | dist.extra << distLengths[dist.code],
            distLengths[dist.code] + dist.extraBits);
    }
    w.Put(litCodes[kEndOfBlock], litLengths[kEndOfBlock]);
    if (final) w.Align();
    w.Flush();
    out_->resize(static_cast<std::size_t>(w.p - out_->data()));
    bits_ = w.bits;
    bitCount_ = w.count;
  }
  used_ = 0;
  newBlockCounts();
  blockStart_ = base_ + next_;
}

// Writes the block's bytes, up to next_, as stored blocks (one empty block when there are none).
// They are in the buffer (storedAtHand).
void ScanlineDeflate::writeStored(bool final) {
  const auto from0 = static_cast<std::size_t>(blockStart_ - base_);
  const std::size_t raw = next_ - from0;
  const std::size_t at = out_->size();
  out_->resize(at + raw + (raw / kMaxStored + 1) * 6 + 8);
  BitWriter w{out_->data() + at, bits_, bitCount_};
  std::size_t from = from0;
  do {
    const std::size_t n = std::min(kMaxStored, next_ - from);
    const bool last = from + n == next_;
    w.Put(final && last ? 1 : 0, 3);
    w.Align();
    w.Put(static_cast<std::uint32_t>(n | (~n & 0xffff) << 16), 32);
    std::memcpy(w.p, buf_.data() + from, n);
    w.p += n;
    from += n;
  } while (from < next_);
  out_->resize(static_cast<std::size_t>(w.p - out_->data()));
  bits_ = 0;
  bitCount_ = 0;
}

}  // namespace tickmark::drawing
