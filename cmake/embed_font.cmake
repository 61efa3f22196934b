# Turns a binary file into a C++ source defining tickmark::internal::roboto::Roboto.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from Roboto-Medium.ttf at build time; do not edit.\n"
  "#include \"tickmark/font/internal/roboto.hpp\"\n"
  "namespace tickmark::internal::roboto {\n"
  "namespace {\nconstexpr unsigned char kData[${size}] = {\n${bytes}};\n}  // namespace\n"
  "const std::span<const unsigned char> Roboto{kData, sizeof kData};\n"
  "}  // namespace tickmark::internal::roboto\n")
