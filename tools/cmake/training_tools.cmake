# The training courses' files: make_training writes them into the install
# tree from their sources in data/training/; the check makes them again and
# compares.
add_executable(make_training training/make_training.cpp training/usi_record.cpp training/joseki_lessons.cpp
               training/mate_problems.cpp training/selfplay_games.cpp)
target_include_directories(make_training PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_training PRIVATE app devkit joseki_source kifu_files platform record)

set(TRAINING_SOURCE_DIR ${PROJECT_SOURCE_DIR}/data/training)
file(GLOB training_sources CONFIGURE_DEPENDS ${TRAINING_SOURCE_DIR}/*.txt ${TRAINING_SOURCE_DIR}/*.dat
     ${TRAINING_SOURCE_DIR}/selfplay/*.kif)
set(TRAINING_STAMP ${CMAKE_CURRENT_BINARY_DIR}/training.stamp)
add_custom_command(OUTPUT ${TRAINING_STAMP}
  COMMAND make_training ${TRAINING_SOURCE_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  COMMAND ${CMAKE_COMMAND} -E touch ${TRAINING_STAMP}
  DEPENDS make_training ${training_sources}
  COMMENT "Making the training files from data/training/"
  VERBATIM)
add_custom_target(training_files ALL DEPENDS ${TRAINING_STAMP})
if(NOT SHOGI_FUZZ)
  add_test(NAME training_files_rebuild_identically
           COMMAND make_training --check ${TRAINING_SOURCE_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endif()
