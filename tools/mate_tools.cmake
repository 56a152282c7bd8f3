# The mate solvers behind one call each, and their lines judged by the
# application's rules: for tsume_bench and the engine tests.
add_library(mate_check STATIC mate_line_check.cpp mate_solvers.cpp)
target_link_libraries(mate_check PUBLIC engine_search engine_position devkit)

add_executable(tsume_bench tsume_bench.cpp)
target_link_libraries(tsume_bench PRIVATE mate_check)

# Both solvers on the composed problem set: every mate found, every line
# legal by the game rules, the shortest mates by the mate-problem solver.
if(NOT SHOGI_FUZZ)
  set(MATE_PROBLEMS ${PROJECT_SOURCE_DIR}/data/tsume/mate_problems.sfen)
  add_test(NAME tsume_bench_ktsume_problems COMMAND tsume_bench --solver ktsume --ms 10000 ${MATE_PROBLEMS})
  add_test(NAME tsume_bench_reply_problems COMMAND tsume_bench --solver reply --ms 10000 ${MATE_PROBLEMS})
  set_tests_properties(tsume_bench_ktsume_problems tsume_bench_reply_problems
                       PROPERTIES PASS_REGULAR_EXPRESSION "solved 28/28, wrong 0")
  add_test(NAME tsume_bench_bad_file COMMAND tsume_bench ${PROJECT_SOURCE_DIR}/data/tsume/no_such_file.sfen)
  set_tests_properties(tsume_bench_bad_file PROPERTIES WILL_FAIL TRUE)
endif()
