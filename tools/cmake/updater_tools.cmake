# The updater's developer tools, its edition table and the sample update.

# The readable source of a book patch, turned into keys and book moves.
add_library(book_patch_source STATIC ${PROJECT_SOURCE_DIR}/tools/book_patch_source.cpp)
target_link_libraries(book_patch_source PUBLIC updater devkit record)

add_executable(updpack_tool ${PROJECT_SOURCE_DIR}/tools/updpack_tool.cpp)
target_link_libraries(updpack_tool PRIVATE book_patch_source updater)

add_executable(gen_edition_table ${PROJECT_SOURCE_DIR}/tools/gen_edition_table.cpp)
target_link_libraries(gen_edition_table PRIVATE updater platform)

# The sample update: a payload replacing the piece-square tables and adding a
# Sound.dll of clips made with sox, the book patch of data/updater/, and the
# pack of both beside the updater in the install tree.
set(UPDATE_SAMPLE_DIR ${CMAKE_CURRENT_BINARY_DIR}/update_sample)
set(UPDATE_PAYLOAD ${UPDATE_SAMPLE_DIR}/velshen4p2.dat)
set(UPDATE_PATCH ${UPDATE_SAMPLE_DIR}/velshen4p2.jdp)
set(UPDATE_SOUND ${UPDATE_SAMPLE_DIR}/Sound.dll)
set(UPDATE_PACK ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/updpack.dat)
set(UPDATE_SAMPLE_CLIPS "")
foreach(tone 440 494 523 587 659 698 784 880)
  list(APPEND UPDATE_SAMPLE_CLIPS ${UPDATE_SAMPLE_DIR}/clip${tone}.wav)
endforeach()
add_custom_command(OUTPUT ${UPDATE_SOUND}
  COMMAND ${CMAKE_COMMAND} -DOUT=${UPDATE_SOUND} "-DCLIPS=${UPDATE_SAMPLE_CLIPS}"
          -P ${PROJECT_SOURCE_DIR}/tools/make_sample_clips.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_sample_clips.cmake
  COMMENT "Making the sample update's Sound.dll with sox"
  VERBATIM)
add_custom_command(OUTPUT ${UPDATE_PATCH}
  COMMAND updpack_tool patch ${UPDATE_PATCH} ${PROJECT_SOURCE_DIR}/data/updater/sample_patch.txt
  DEPENDS updpack_tool ${PROJECT_SOURCE_DIR}/data/updater/sample_patch.txt
  VERBATIM)
add_custom_command(OUTPUT ${UPDATE_PAYLOAD}
  COMMAND updpack_tool payload ${UPDATE_PAYLOAD} data/z2_0.sdb=${SDB_FILE} Sound.dll=${UPDATE_SOUND}
  DEPENDS updpack_tool ${SDB_FILE} ${UPDATE_SOUND}
  VERBATIM)
add_custom_command(OUTPUT ${UPDATE_PACK}
  COMMAND updpack_tool pack ${UPDATE_PACK} ${UPDATE_PAYLOAD} ${UPDATE_PATCH}
  DEPENDS updpack_tool ${UPDATE_PAYLOAD} ${UPDATE_PATCH}
  COMMENT "Building the sample update pack updpack.dat"
  VERBATIM)
add_custom_target(update_sample ALL DEPENDS ${UPDATE_PACK})

# The edition table, with the sums of the shipped books before and after the
# sample patch.
set(EDITION_TABLE ${CMAKE_CURRENT_BINARY_DIR}/edition_table.cpp)
add_custom_command(OUTPUT ${EDITION_TABLE}
  COMMAND gen_edition_table ${PROJECT_SOURCE_DIR}/data/updater/editions.txt ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
          ${UPDATE_SAMPLE_DIR} ${EDITION_TABLE}
  DEPENDS gen_edition_table ${PROJECT_SOURCE_DIR}/data/updater/editions.txt ${UPDATE_PATCH} ${JOSEKI_STAMP}
  COMMENT "Building the updater's edition table"
  VERBATIM)
add_library(updater_editions STATIC ${EDITION_TABLE})
target_include_directories(updater_editions PUBLIC ${PROJECT_SOURCE_DIR})

add_executable(update_job ${PROJECT_SOURCE_DIR}/tools/update_job.cpp)
target_link_libraries(update_job PRIVATE updater updater_editions platform)
add_dependencies(update_job update_sample)
