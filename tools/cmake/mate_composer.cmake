# The mate problems of the install tree are composed by compose_mates and
# checked in (data/mates/); composing takes many minutes, so the check that
# the composer gives them again is labelled slow.
add_executable(compose_mates mates/compose_mates.cpp)
target_include_directories(compose_mates PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(compose_mates PRIVATE mate_check devkit engine_search record)
if(NOT SHOGI_FUZZ)
  add_test(NAME mate_problems_compose_again
           COMMAND compose_mates --check ${PROJECT_SOURCE_DIR}/data/training/mates.txt)
  set_tests_properties(mate_problems_compose_again PROPERTIES LABELS slow TIMEOUT 7200)
endif()
