include_guard(GLOBAL)
# What the tools that make content of the install tree share: their library
# (tools/content/content_tool.h), and content_step(), the build step of one
# such tool: TOOL SOURCE INSTALL once per change of the tool or of a file
# named after DEPENDS (a stamp tells), and the test NAME_rebuild_identically
# that makes everything again and compares, TOOL --check SOURCE INSTALL.
add_library(content_tool STATIC ${CMAKE_CURRENT_LIST_DIR}/content_tool.cpp)
target_include_directories(content_tool PUBLIC ${PROJECT_SOURCE_DIR})

function(content_step NAME TOOL SOURCE)
  cmake_parse_arguments(PARSE_ARGV 3 STEP "" "COMMENT" "DEPENDS")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${TOOL} ${SOURCE} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${TOOL} ${STEP_DEPENDS}
    COMMENT "${STEP_COMMENT}"
    VERBATIM)
  add_custom_target(${NAME} ALL DEPENDS ${stamp})
  if(NOT SHOGI_FUZZ)
    add_test(NAME ${NAME}_rebuild_identically COMMAND ${TOOL} --check ${SOURCE} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endif()
endfunction()
