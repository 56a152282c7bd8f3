# The staged generators of the search at the command line: engine_gen, and
# the USI text of engine moves that it shares with the engine tests.
add_library(engine_usi STATIC engine_usi.cpp)
target_include_directories(engine_usi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(engine_usi PUBLIC engine_position devkit)

add_executable(engine_gen engine_gen.cpp)
target_link_libraries(engine_gen PRIVATE engine_usi engine_interface engine_stages devkit)

if(NOT SHOGI_FUZZ)
  # A knight check: capture of the knight and king steps, no interpositions.
  add_test(NAME engine_gen_search_evasions
           COMMAND engine_gen --sfen "4k4/9/9/9/9/9/3n5/4G4/4K4 b - 1" evasions)
  set_tests_properties(engine_gen_search_evasions PROPERTIES
                       PASS_REGULAR_EXPRESSION "^5h6g TAKEBACK\n5i6h TAKEBACK\n5i4h TAKEBACK\n5i6i TAKEBACK\n5i4i TAKEBACK\n$")
  # A pawn in front of the enemy rook, and the rook swung to the seventh file.
  add_test(NAME engine_gen_special
           COMMAND engine_gen --sfen "4k4/4r4/9/9/9/9/9/1R7/4K4 b P 1" special)
  set_tests_properties(engine_gen_special PROPERTIES
                       PASS_REGULAR_EXPRESSION "^P\\*5h SPECIAL\n8h7h SPECIAL\n$")
  # The lance passes the square in front of the silver and takes it.
  add_test(NAME engine_gen_offense
           COMMAND engine_gen --sfen "k8/4s4/9/9/9/9/4L4/9/K8 b - 1" --depth 3 offense)
  set_tests_properties(engine_gen_offense PROPERTIES PASS_REGULAR_EXPRESSION "^5g5b\\+ OFFENSE\n$")
  add_test(NAME engine_gen_unknown_stage COMMAND engine_gen nonsense)
  set_tests_properties(engine_gen_unknown_stage PROPERTIES WILL_FAIL TRUE)
endif()
