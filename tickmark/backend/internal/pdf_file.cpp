/*
 * Builds a PDF file as one growing string and remembers where its objects start. Callers first
 * reserve numbers, then write the objects in whatever order suits them, since references between
 * objects go by number. Each write stores the current end of the string as that object's offset,
 * and finishing turns the stored offsets into the cross-reference table. Stream data is deflated
 * directly onto the end of the same string.
 */
#include "tickmark/backend/internal/pdf_file.hpp"

#include <absl/strings/str_cat.h>
#include <absl/strings/str_format.h>
#include <libdeflate.h>

#include <memory>

#include "tickmark/error.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const noexcept { libdeflate_free_compressor(c); }
};

// libdeflate's level 6: content streams of charts (repeated operators and coordinates) come out
// within 2% of level 12 at a third of its time, and a fifth smaller than level 1.
constexpr int kDeflateLevel = 6;

// Appends data in the zlib format (the format /FlateDecode names).
void appendDeflated(std::string& out, std::string_view data) {
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> c(
      libdeflate_alloc_compressor(kDeflateLevel));
  if (c == nullptr) throw std::bad_alloc();
  const std::size_t bound = libdeflate_zlib_compress_bound(c.get(), data.size());
  const std::size_t start = out.size();
  // Makes room for the worst case so the compressor can write in place; the resize after it cuts
  // off what was not used.
  out.resize(start + bound);
  const std::size_t n =
      libdeflate_zlib_compress(c.get(), data.data(), data.size(), out.data() + start, bound);
  if (n == 0) throw Error("cannot deflate a PDF stream");  // the bound makes this unreachable
  out.resize(start + n);
}

void appendHex16(std::string& out, unsigned unit) {
  absl::StrAppendFormat(&out, "%04X", unit);
}

}  // namespace

PdfFile::PdfFile() {
  out_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

// Numbers start at 1 because object 0 heads the free list. The offset 0 can mean "not written"
// since the header occupies the start of the file.
int PdfFile::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void PdfFile::Object(int n, std::string_view body) {
  offsets_[static_cast<std::size_t>(n) - 1] = out_.size();
  absl::StrAppend(&out_, n, " 0 obj\n");
  out_.append(body);
  out_.append("\nendobj\n");
}

void PdfFile::Stream(int n, std::string_view entries, std::string_view data, bool compress) {
  offsets_[static_cast<std::size_t>(n) - 1] = out_.size();
  absl::StrAppend(&out_, n, " 0 obj\n<<");
  out_.append(entries);
  if (!compress) {
    absl::StrAppend(&out_, "/Length ", data.size(), ">>\nstream\n");
    out_.append(data);
  } else {
    // The data is deflated straight into the file, so its length is known only afterwards: a
    // field of spaces keeps room for it in the dictionary before.
    out_.append("/Filter/FlateDecode/Length ");
    // Kept as an index, not a pointer, because the string may reallocate while the data is
    // appended.
    const std::size_t lengthAt = out_.size();
    out_.append(20, ' ');
    out_.append(">>\nstream\n");
    const std::size_t start = out_.size();
    appendDeflated(out_, data);
    const std::string length = absl::StrCat(out_.size() - start);
    // Overwrites as many spaces as there are digits, so nothing after the field moves and the
    // recorded offsets stay right. Twenty places hold the largest 64-bit size.
    out_.replace(lengthAt, length.size(), length);
  }
  out_.append("\nendstream\nendobj\n");
}

// Works on a copy, so the objects written so far are left as they were.
std::string PdfFile::Finish(int root, int info, std::string_view id) {
  std::string file = out_;
  const std::size_t xref = file.size();
  absl::StrAppend(&file, "xref\n0 ", offsets_.size() + 1, "\n0000000000 65535 f\r\n");
  for (const std::size_t offset : offsets_) {
    if (offset == 0) {
      file.append("0000000000 00001 f\r\n");
    } else {
      // Entries must be exactly 20 bytes, line end included, because readers find entry n by
      // multiplication: offset 1234 becomes "0000001234 00000 n" and two line-end bytes.
      absl::StrAppendFormat(&file, "%010u 00000 n\r\n", offset);
    }
  }
  absl::StrAppend(&file, "trailer\n<</Size ", offsets_.size() + 1, "/Root ", root, " 0 R");
  if (info != 0) absl::StrAppend(&file, "/Info ", info, " 0 R");
  if (!id.empty()) {
    std::string hex;
    for (const unsigned char c : id)
      absl::StrAppendFormat(&hex, "%02X", c);
    absl::StrAppend(&file, "/ID[<", hex, "><", hex, ">]");
  }
  absl::StrAppend(&file, ">>\nstartxref\n", xref, "\n%%EOF\n");
  return file;
}

void AppendPdfTextString(std::string& out, std::string_view utf8) {
  bool ascii = true;
  for (const char c : utf8)
    ascii = ascii && c >= 0x20 && c < 0x7F;
  if (ascii) {
    out.push_back('(');
    for (const char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
      out.push_back(c);
    }
    out.push_back(')');
    return;
  }
  out.append("<FEFF");
  util::ForEachCodePoint(utf8, [&](char32_t c) {
    // Characters past U+FFFF need a surrogate pair: U+1F600 leaves v = 0xF600, written as D83D
    // then DE00.
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      appendHex16(out, 0xD800 + (v >> 10));
      appendHex16(out, 0xDC00 + (v & 0x3FF));
    } else {
      appendHex16(out, c);
    }
  });
  out.push_back('>');
}

}  // namespace tickmark::internal
