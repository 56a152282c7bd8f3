# The help page, written from data/help/ into help/pico2/ of the install tree
# in the program's encoding.
add_executable(make_help help/make_help.cpp)
target_include_directories(make_help PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_help PRIVATE platform)

set(HELP_SOURCE ${PROJECT_SOURCE_DIR}/data/help/index.html)
set(HELP_PAGE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help/pico2/index.html)
add_custom_command(OUTPUT ${HELP_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help/pico2
  COMMAND make_help ${HELP_SOURCE} ${HELP_PAGE}
  DEPENDS make_help ${HELP_SOURCE}
  COMMENT "Writing help/pico2/index.html"
  VERBATIM)
add_custom_target(help_page ALL DEPENDS ${HELP_PAGE})
if(NOT SHOGI_FUZZ)
  add_test(NAME help_page_rebuilds_identically COMMAND make_help --check ${HELP_SOURCE} ${HELP_PAGE})
endif()
