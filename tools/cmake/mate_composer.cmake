# The mate problems of the install tree are composed by compose_mates, which
# takes many minutes, and checked in (data/training/mates.txt); the check
# judges each problem again as the composer does.
add_executable(compose_mates mates/compose_mates.cpp)
target_include_directories(compose_mates PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(compose_mates PRIVATE mate_check devkit engine_interface engine_mate engine_position record)
if(NOT SHOGI_FUZZ)
  add_test(NAME mate_problems_judged_again
           COMMAND compose_mates --check ${PROJECT_SOURCE_DIR}/data/training/mates.txt)
endif()
