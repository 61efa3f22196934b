# The layers of the README's architecture table hold: no library file includes a header from a
# layer above its own. The second test proves the check catches an upward include (a small tree
# with exactly one), so a check that silently passes everything cannot go unnoticed.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME Layers.NoUpwardIncludes
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/check-layers
    ${CMAKE_CURRENT_SOURCE_DIR})
add_test(NAME Layers.CatchesAnUpwardInclude
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/check-layers
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers/upward)
set_tests_properties(Layers.CatchesAnUpwardInclude PROPERTIES PASS_REGULAR_EXPRESSION
  "^tickmark/low/l\\.hpp includes tickmark/high/h\\.hpp, a layer above its own \\(tickmark/high over tickmark/low\\)\n$")
