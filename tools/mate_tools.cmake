# The mate solvers behind one call each, and their lines judged by the
# application's rules: for tsume_bench and the engine tests.
add_library(mate_check STATIC mate_line_check.cpp mate_solvers.cpp)
target_link_libraries(mate_check PUBLIC engine_interface engine_mate engine_position devkit)

add_executable(tsume_bench tsume_bench.cpp)
target_link_libraries(tsume_bench PRIVATE mate_check)

# Both solvers on the composed problem set: every problem solved, every line
# legal by the game rules, the shortest mates by the mate-problem solver.
#
# The per-problem limit only keeps a runaway solver from hanging the suite;
# solving times are the bench's (bench/tsume_bench.md). The deepest problems
# take about a second optimised and over ten times that with the sanitizers or
# without optimisation, and a loaded machine stretches both, so the limit
# leaves a wide margin. -DSHOGI_MATE_PROBLEM_MS=T sets another.
if(NOT SHOGI_FUZZ)
  if(NOT DEFINED SHOGI_MATE_PROBLEM_MS)
    if(SHOGI_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
      set(SHOGI_MATE_PROBLEM_MS 300000)
    else()
      set(SHOGI_MATE_PROBLEM_MS 30000)
    endif()
  endif()
  math(EXPR mate_problems_timeout "3 * ${SHOGI_MATE_PROBLEM_MS} / 1000")
  set(MATE_PROBLEMS ${PROJECT_SOURCE_DIR}/data/tsume/mate_problems.sfen)
  # Every line that is neither blank nor a comment is a problem to solve.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MATE_PROBLEMS})
  file(STRINGS ${MATE_PROBLEMS} problem_lines REGEX "^[ \t]*[^# \t]")
  list(LENGTH problem_lines problem_count)
  foreach(solver IN ITEMS ktsume reply)
    add_test(NAME tsume_bench_${solver}_problems
      COMMAND tsume_bench --solver ${solver} --ms ${SHOGI_MATE_PROBLEM_MS} ${MATE_PROBLEMS})
    set_tests_properties(tsume_bench_${solver}_problems PROPERTIES TIMEOUT ${mate_problems_timeout}
      PASS_REGULAR_EXPRESSION "solved ${problem_count}/${problem_count}, wrong 0")
  endforeach()
  add_test(NAME tsume_bench_bad_file COMMAND tsume_bench ${PROJECT_SOURCE_DIR}/data/tsume/no_such_file.sfen)
  set_tests_properties(tsume_bench_bad_file PROPERTIES WILL_FAIL TRUE)
endif()
