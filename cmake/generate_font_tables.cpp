// Build-time generator: parses a TrueType file with the library's run-time parser and writes a
// C++ source defining tickmark::internal::roboto::Tables (tickmark/font/internal/roboto_tables.hpp)
// as constant arrays holding the same tables. Usage: generate_font_tables FONT.ttf OUTPUT.cpp

#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/font/internal/font_tables.hpp"

namespace {

using tickmark::GlyphExtents;
using tickmark::internal::CmapRange;
using tickmark::internal::GlyphError;
using tickmark::internal::KernPair;
using tickmark::internal::UnscaledPoint;

// WriteArray calls Put for each item and the element type picks the overload, so a table of a new
// struct type needs its own.
void Put(std::ostream& out, std::uint32_t v) {
  out << v;
}
void Put(std::ostream& out, std::int32_t v) {
  out << v;
}
// The fields are written without names, so their order here must match the member order of the
// struct. Widening First and Last makes them print as numbers, whatever their narrower type.
void Put(std::ostream& out, const CmapRange& r) {
  out << '{' << std::uint32_t{r.First} << ',' << std::uint32_t{r.Last} << ',' << r.Glyph << '}';
}
void Put(std::ostream& out, const KernPair& k) {
  out << '{' << k.Key << ',' << k.Value << '}';
}
// A stream prints a bool as 1 or 0 by default; the keywords keep the generated source readable.
void Put(std::ostream& out, const UnscaledPoint& p) {
  out << '{' << p.X << ',' << p.Y << ',' << (p.OnCurve ? "true" : "false") << '}';
}
void Put(std::ostream& out, const GlyphExtents& e) {
  out << '{' << e.MinX << ',' << e.MinY << ',' << e.MaxX << ',' << e.MaxY << ','
      << (e.Empty ? "true" : "false") << '}';
}
void Put(std::ostream& out, const GlyphError& e) {
  out << '{' << e.Glyph << ',' << e.Code << '}';
}

// constexpr std::array<type, n> name{{...}}; twelve items a line.
template <class T>
void WriteArray(std::ostream& out, const char* type, const char* name, std::span<const T> items) {
  out << "constexpr std::array<" << type << ", " << items.size() << "> " << name << "{{";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Breaks the line before items 0, 12, 24 and so on. The comma after the last item is legal in
    // a C++ initialiser.
    out << (i % 12 == 0 ? "\n" : "");
    Put(out, items[i]);
    out << ',';
  }
  out << "}};\n";
}

// Escapes every byte, so quotes, backslashes and non-ASCII need no special case: "Ro" becomes
// "\x52\x6f". A hex escape runs on over any hex digits that follow, which cannot happen here
// because the next character is a backslash or the closing quote.
std::string CString(std::string_view s) {
  std::string out = "\"";
  // Unsigned, since a negative char would be sign-extended and print as ffffffe9 instead of e9.
  for (const unsigned char c : s) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: generate_font_tables FONT.ttf OUTPUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  // The iterators work on the stream buffer and leave the stream's state alone, so what shows here
  // is a failed open.
  if (!in.eof() && in.fail()) {
    std::fprintf(stderr, "generate_font_tables: cannot read %s\n", argv[1]);
    return 1;
  }
  try {
    // The storage must outlive t, whose tables are spans, until the last array is written.
    const tickmark::internal::FontTableStorage storage = tickmark::internal::ParseFontTables(bytes);
    const tickmark::internal::FontTables t = storage.View();
    // The source is built in memory and the output opened only afterwards, so a font that fails to
    // parse leaves an existing output file untouched.
    std::ostringstream out;
    out << "// Generated from the embedded font at build time by generate_font_tables; do not "
           "edit.\n"
        << "#include <array>\n\n#include \"tickmark/font/internal/roboto_tables.hpp\"\n\n"
        << "namespace tickmark::internal::roboto {\nnamespace {\n\n";
    // The array names must match those in the Tables initialiser below.
    WriteArray(out, "GlyphIndex", "kAscii", t.Ascii);
    WriteArray(out, "CmapRange", "kRanges", t.Ranges);
    WriteArray(out, "std::int32_t", "kAdvances", t.Advances);
    WriteArray(out, "KernPair", "kKern", t.Kern);
    WriteArray(out, "std::uint32_t", "kPointStart", t.PointStart);
    WriteArray(out, "std::uint32_t", "kContourStart", t.ContourStart);
    WriteArray(out, "UnscaledPoint", "kPoints", t.Points);
    WriteArray(out, "std::uint32_t", "kContourEnds", t.ContourEnds);
    WriteArray(out, "GlyphExtents", "kExtents", t.Extents);
    WriteArray(out, "GlyphError", "kErrors", t.Errors);
    // The arrays stay local to the generated file and only Tables is visible outside. Designated
    // initialisers must follow the member order of FontTables, and constinit rejects any
    // initialiser that would have to run at startup.
    out << "\n}  // namespace\n\n"
        << "constinit const FontTables Tables{\n"
        << "    .Family = " << CString(t.Family) << ",\n"
        << "    .UnitsPerEm = " << t.UnitsPerEm << ",\n"
        << "    .Ascii = kAscii,\n    .Ranges = kRanges,\n    .Advances = kAdvances,\n"
        << "    .Kern = kKern,\n    .PointStart = kPointStart,\n    .ContourStart = "
           "kContourStart,\n"
        << "    .Points = kPoints,\n    .ContourEnds = kContourEnds,\n    .Extents = kExtents,\n"
        << "    .Errors = kErrors};\n\n"
        << "}  // namespace tickmark::internal::roboto\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    // Flushing here brings out write errors that the destructor would swallow; a failed open also
    // ends up here.
    if (!file.flush()) {
      std::fprintf(stderr, "generate_font_tables: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const tickmark::Error& e) {
    std::fprintf(stderr, "generate_font_tables: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
