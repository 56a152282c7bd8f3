# The training courses' files: make_training writes them into the install
# tree from their sources in data/training/; the check makes them again and
# compares.
include(${CMAKE_CURRENT_SOURCE_DIR}/content/content_step.cmake)
add_executable(make_training training/make_training.cpp training/usi_record.cpp training/joseki_lessons.cpp
               training/mate_problems.cpp training/selfplay_games.cpp)
target_include_directories(make_training PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_training PRIVATE app content_tool devkit joseki_source kifu_files platform record)

set(TRAINING_SOURCE_DIR ${PROJECT_SOURCE_DIR}/data/training)
file(GLOB training_sources CONFIGURE_DEPENDS ${TRAINING_SOURCE_DIR}/*.txt ${TRAINING_SOURCE_DIR}/*.dat
     ${TRAINING_SOURCE_DIR}/selfplay/*.kif)
content_step(training_files make_training ${TRAINING_SOURCE_DIR}
  DEPENDS ${training_sources}
  COMMENT "Making the training files from data/training/")
