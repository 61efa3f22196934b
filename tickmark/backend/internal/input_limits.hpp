#pragma once
// The limits that keep every render bounded in time and memory whatever the caller hands in, and
// the checks that enforce them. Each check throws an Error naming the limit.
//
//   internal::CheckTextLength(label);                      // before drawing or measuring text
//   internal::CheckListLength(ticks.size(), "x axis ticks");

#include <cstddef>
#include <optional>
#include <string_view>

#include "tickmark/error.hpp"

namespace tickmark::internal {

// The most bytes of text one Text or MeasureText call takes. Far more than any label wraps into
// (a page of text is 3 kB); without it a caller's 4 MB string costs a gigabyte of glyph outlines
// and seconds of layout on the PNG back-end, and every label of a formatter returning such
// strings costs that again.
inline constexpr std::size_t kMaxTextBytes = 128 * 1024;

// The most entries of a caller's list of ticks, grid lines, legend entries, pie slices or
// annotations. Each entry is measured and drawn (about 50 microseconds for a slice with its
// label), so ten thousand of them take a fraction of a second; a million take seconds and, with
// the copies a render makes, gigabytes.
inline constexpr std::size_t kMaxListEntries = 10'000;

// The longest side of a PNG back-end's picture: 131,072 pixels. Compositing and encoding keep a
// few dozen bytes and a little work per row, so a picture one pixel wide within the pixel limit
// (268 million rows) would take gigabytes beyond its pixels and minutes; at this side that is a
// few megabytes and a fraction of a second.
inline constexpr int kMaxRasterSide = 131'072;

// Throws Error "PNG: a WxH image has a side longer than 131072 pixels" past kMaxRasterSide.
void CheckRasterSides(int width, int height);

// Throws Error "text of N bytes is longer than the limit of 131072 bytes" past kMaxTextBytes.
void CheckTextLength(std::string_view text);

// Error "too many WHAT: N, the limit is 10000" when n is past kMaxListEntries, else nothing.
[[nodiscard]] std::optional<Error> ListTooLong(std::size_t n, std::string_view what);
// Throws ListTooLong's Error.
void CheckListLength(std::size_t n, std::string_view what);

// The Error a render throws in place of std::bad_alloc: "out of memory while rendering".
[[noreturn]] void ThrowOutOfMemory();

}  // namespace tickmark::internal
