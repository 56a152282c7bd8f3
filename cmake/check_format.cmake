# cmake -DSOURCE_DIR=dir -DGIT=git -DCLANG_FORMAT=clang-format -P check_format.cmake
# Fails when a tracked C++ source of the tree is not laid out as .clang-format
# says. Prints "format check skipped" (a skipped test) without git, without a
# checkout or without clang-format 14, whose layout the style is pinned to.
# The generated sources that tests compare with their generators keep the
# generators' layout and are left out.
set(generated platform/cp932_table.inc record/joseki_key_table.cpp engine/position/king_value_tables.cpp)

if(NOT GIT OR NOT CLANG_FORMAT)
  message("format check skipped: git or clang-format missing")
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version MATCHES "version 14\\.")
  message("format check skipped: clang-format 14 is needed, found ${version}")
  return()
endif()
execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message("format check skipped: ${SOURCE_DIR} is not a git checkout")
  return()
endif()
string(REPLACE "\n" ";" files "${listing}")
list(REMOVE_ITEM files ${generated} "")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sources above are not formatted: run clang-format -i on them")
endif()
