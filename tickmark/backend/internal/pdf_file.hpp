#pragma once
// The object layer of a PDF file: numbered objects written one after another, streams deflated,
// and the cross-reference table and trailer that let a reader find them.
//
//   PdfFile f;
//   const int catalog = f.Reserve(), pages = f.Reserve();
//   f.Object(catalog, "<</Type/Catalog/Pages 2 0 R>>");
//   f.Stream(content, "", "0 0 m 10 10 l S");         // <</Length n/Filter/FlateDecode>>
//   std::string bytes = f.Finish(catalog, 0, "");
//
// Nothing in the file depends on the time or on chance, so the same objects give the same bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tickmark::internal {

// A PDF file being written in memory.
class PdfFile {
 public:
  // The header: version 1.7 and a comment of bytes above 127, which marks the file as binary.
  PdfFile();

  // A new object number, for an object written later (objects may refer to it before that).
  [[nodiscard]] int Reserve();
  // Writes object n (from Reserve) with the given body, a dictionary, array or other value.
  void Object(int n, std::string_view body);
  // Writes object n as a stream of data, its dictionary holding entries (written between << and >>
  // before /Length), deflated in the zlib format (/Filter/FlateDecode) unless compress is false.
  void Stream(int n, std::string_view entries, std::string_view data, bool compress = true);
  // The file: the objects, the cross-reference table and the trailer naming the catalog root and,
  // when not 0, the information dictionary info; id, when not empty, becomes the two identical
  // halves of /ID (hex). Objects reserved but not written are listed as free.
  [[nodiscard]] std::string Finish(int root, int info, std::string_view id);

 private:
  std::string out_;
  std::vector<std::size_t> offsets_;  // of object n at n - 1; 0 until written
};

// Appends a PDF text string: a literal string in parentheses when text is printable ASCII
// (with '(', ')' and '\' escaped), else UTF-16BE with a byte order mark as a hex string.
void AppendPdfTextString(std::string& out, std::string_view utf8);

}  // namespace tickmark::internal
