# The board artwork, drawn from data/artwork/ into the install tree, and the
# tool that composes a board picture the way the view does.
find_package(Qt6 REQUIRED COMPONENTS Gui)
file(GLOB artwork_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/artwork/*.cpp)
add_library(artwork STATIC ${artwork_sources})
target_include_directories(artwork PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(artwork PUBLIC view app platform_qt platform Qt6::Gui)

add_executable(make_artwork make_artwork.cpp)
target_link_libraries(make_artwork PRIVATE artwork Qt6::Gui)

set(ARTWORK_SOURCE_DIR ${PROJECT_SOURCE_DIR}/data/artwork)
set(ARTWORK_STAMP ${CMAKE_CURRENT_BINARY_DIR}/artwork.stamp)
set(artwork_environment QT_QPA_PLATFORM=offscreen)
if(SHOGI_TSAN)
  list(APPEND artwork_environment TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/artwork/qt_thread_pool.supp)
endif()
add_custom_command(OUTPUT ${ARTWORK_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env ${artwork_environment}
          $<TARGET_FILE:make_artwork> ${ARTWORK_SOURCE_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  COMMAND ${CMAKE_COMMAND} -E touch ${ARTWORK_STAMP}
  DEPENDS make_artwork ${ARTWORK_SOURCE_DIR}/artwork.txt ${CMAKE_CURRENT_SOURCE_DIR}/artwork/qt_thread_pool.supp
  COMMENT "Drawing data/configP2.dat and bitmaps/ from data/artwork/"
  VERBATIM)
add_custom_target(artwork_files ALL DEPENDS ${ARTWORK_STAMP})
if(NOT SHOGI_FUZZ)
  add_test(NAME artwork_rebuilds_identically
    COMMAND make_artwork --check ${ARTWORK_SOURCE_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set_tests_properties(artwork_rebuilds_identically PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()

add_executable(render_board render_board.cpp)
target_link_libraries(render_board PRIVATE view app devkit kifu_files record platform Qt6::Gui)
add_dependencies(render_board artwork_files)

# data_check reads the design file the build wrote, and tells where a broken one stops.
if(NOT SHOGI_FUZZ)
  add_test(NAME data_check_accepts_the_design_file
    COMMAND data_check ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data/configP2.dat)
  set_tests_properties(data_check_accepts_the_design_file PROPERTIES
    PASS_REGULAR_EXPRESSION "^ok [^\n]*configP2.dat backgrounds 2 layouts 10 pieces 2 menu 11 480x400\n$")
  add_test(NAME data_check_refuses_a_broken_design_file
    COMMAND data_check ${PROJECT_SOURCE_DIR}/tests/view/fixtures/broken_design/configP2.dat)
  set_tests_properties(data_check_refuses_a_broken_design_file PROPERTIES
    PASS_REGULAR_EXPRESSION "^bad [^\n]*configP2.dat: line 6: expected a menu count, width and height of 1 or more\n$")
endif()
