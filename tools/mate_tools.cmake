# The mate solvers behind one call each, and their lines judged by the
# application's rules: for tsume_bench and the engine tests.
add_library(mate_check STATIC mate_line_check.cpp mate_solvers.cpp)
target_link_libraries(mate_check PUBLIC engine_search engine_position devkit)

add_executable(tsume_bench tsume_bench.cpp)
target_link_libraries(tsume_bench PRIVATE mate_check)
