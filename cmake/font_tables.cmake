# The embedded font's parsed tables, generated at build time by the library's own font parser.
# The parser is compiled once, into an object library that both the library and the generator
# use. Expects TICKMARK_SOURCES, TICKMARK_WARNINGS and ROBOTO_TTF; takes the parser's sources out
# of TICKMARK_SOURCES and sets TICKMARK_FONT_TABLES_CPP to the generated source.
set(TICKMARK_FONT_PARSER_SOURCES font/free_type_font.cpp font/internal/table_font.cpp
  font/internal/free_type_error.cpp font/internal/font_encoding.cpp font/internal/kern_table.cpp
  font/internal/font_units.cpp font/internal/shaping_face.cpp font/glyph_extents.cpp
  util/internal/utf8.cpp)
list(TRANSFORM TICKMARK_FONT_PARSER_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/tickmark/)
list(REMOVE_ITEM TICKMARK_SOURCES ${TICKMARK_FONT_PARSER_SOURCES})
add_library(tickmark_font_parser OBJECT ${TICKMARK_FONT_PARSER_SOURCES})
target_compile_options(tickmark_font_parser PRIVATE ${TICKMARK_WARNINGS})
target_include_directories(tickmark_font_parser PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tickmark_font_parser PUBLIC absl::str_format Freetype::Freetype
  PkgConfig::HARFBUZZ)
set_target_properties(tickmark_font_parser PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_executable(generate_font_tables ${PROJECT_SOURCE_DIR}/cmake/generate_font_tables.cpp)
target_compile_options(generate_font_tables PRIVATE ${TICKMARK_WARNINGS})
target_link_libraries(generate_font_tables PRIVATE tickmark_font_parser)

set(TICKMARK_FONT_TABLES_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/roboto_tables.cpp)
add_custom_command(
  OUTPUT ${TICKMARK_FONT_TABLES_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND generate_font_tables ${ROBOTO_TTF} ${TICKMARK_FONT_TABLES_CPP}
  DEPENDS generate_font_tables ${ROBOTO_TTF}
  COMMENT "Generating the parsed tables of Roboto-Medium.ttf")
