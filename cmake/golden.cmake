# Golden references (tickmark/chart/golden_test.cpp): the file of pins, the example programs whose output
# is pinned (when the examples are built), and the picture tool of scripts/golden-diff.
target_compile_definitions(tickmark_tests PRIVATE
  TICKMARK_GOLDEN_REFERENCES="${CMAKE_CURRENT_SOURCE_DIR}/tests/golden/references.txt")
if(TICKMARK_EXAMPLES)
  file(GLOB TICKMARK_GOLDEN_EXAMPLE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/examples/*.cpp)
  set(TICKMARK_GOLDEN_EXAMPLE_NAMES)
  set(TICKMARK_GOLDEN_EXAMPLE_FILES)
  foreach(src ${TICKMARK_GOLDEN_EXAMPLE_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    list(APPEND TICKMARK_GOLDEN_EXAMPLE_NAMES ${name})
    list(APPEND TICKMARK_GOLDEN_EXAMPLE_FILES "$<TARGET_FILE:${name}>")
  endforeach()
  list(JOIN TICKMARK_GOLDEN_EXAMPLE_FILES "|" TICKMARK_GOLDEN_EXAMPLE_FILES)
  target_compile_definitions(tickmark_tests PRIVATE
    TICKMARK_GOLDEN_EXAMPLES="${TICKMARK_GOLDEN_EXAMPLE_FILES}")
  add_dependencies(tickmark_tests ${TICKMARK_GOLDEN_EXAMPLE_NAMES})
endif()
add_executable(golden_diff tests/golden/golden_diff.cpp)
target_compile_options(golden_diff PRIVATE ${TICKMARK_WARNINGS})
target_link_libraries(golden_diff PRIVATE PNG::PNG)
# The independent readers' check of a directory of images, for scripts (cli/check-examples).
add_executable(check_image_files tests/readers/check_image_files.cpp)
target_compile_options(check_image_files PRIVATE ${TICKMARK_WARNINGS})
target_include_directories(check_image_files PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(check_image_files PRIVATE PNG::PNG PkgConfig::STB)
