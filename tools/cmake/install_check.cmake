# The whole install tree read by the program's own readers; a tree without
# the content reports every file missing and fails.
if(NOT SHOGI_FUZZ)
  add_test(NAME install_tree_reads COMMAND data_check --install ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  add_test(NAME install_tree_empty COMMAND data_check --install ${CMAKE_CURRENT_BINARY_DIR}/no_install_tree)
  set_tests_properties(install_tree_empty PROPERTIES WILL_FAIL TRUE)
  add_test(NAME install_tree_empty_lists COMMAND data_check --install ${CMAKE_CURRENT_BINARY_DIR}/no_install_tree)
  set_tests_properties(install_tree_empty_lists PROPERTIES
    PASS_REGULAR_EXPRESSION "^missing data\\\\akg\\.dat\n.*missing wave\\\\k000\\.wav\n.*\nfiles [0-9]+ ok 0\n$")
endif()
