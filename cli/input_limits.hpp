#pragma once
// The limits on what a description reads, so that a hostile description or data file ends in an
// error instead of exhausting memory or time. Each error names its limit and where it was met.

#include <cstddef>

namespace tickmark::cli {

// The most bytes of a description, from a file or standard input: about three million inline
// values. The parsed document takes several times its size, and a larger one is a mistake
// (a device or a data file given as the description).
inline constexpr std::size_t kMaxDescriptionBytes = std::size_t{64} << 20;

// The most bytes of one CSV file: about thirty million values, read in about a second; its columns
// take about as much memory again.
inline constexpr std::size_t kMaxCsvFileBytes = std::size_t{256} << 20;

// The most bytes of one CSV field: as long as the longest text a chart draws. The CSV parser
// gathers a field whole, so without it one unquoted field of a large file costs several times its
// size in copies.
inline constexpr std::size_t kMaxCsvFieldBytes = std::size_t{128} << 10;

// The most fields of a CSV header line: each name is kept, and a line of a hundred million empty
// fields would keep gigabytes of them.
inline constexpr std::size_t kMaxCsvColumns = 65'536;

// The most bytes of a font file; the largest fonts (CJK collections) take about 30 MB.
inline constexpr std::size_t kMaxFontFileBytes = std::size_t{64} << 20;

}  // namespace tickmark::cli
