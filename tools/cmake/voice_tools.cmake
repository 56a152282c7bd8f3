# The program's voice: make_voices speaks the wording table data/voices/
# wording.txt into the install tree's wave folder (clips, fanfare and size
# cache), once per change of the table or the tool; the check makes them
# again and compares, and looks at every clip's level and length.
include(${CMAKE_CURRENT_SOURCE_DIR}/content/content_step.cmake)
add_executable(make_voices voices/make_voices.cpp voices/wording_table.cpp voices/clip_synth.cpp)
target_include_directories(make_voices PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_voices PRIVATE app content_tool platform)

set(VOICE_WORDING ${PROJECT_SOURCE_DIR}/data/voices/wording.txt)
content_step(voices make_voices ${VOICE_WORDING}
  DEPENDS ${VOICE_WORDING}
  COMMENT "Speaking wave/*.wav from data/voices/wording.txt")
if(NOT SHOGI_FUZZ)
  # The shipped clips and cache start the player ready: a move read aloud.
  add_test(NAME voices_read_a_move
           COMMAND voice_tool --data ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} --set 0 --out ${CMAKE_CURRENT_BINARY_DIR}/move.wav
                   move "▲７六歩")
  set_tests_properties(voices_read_a_move PROPERTIES PASS_REGULAR_EXPRESSION "^clips s00000.wav s00094.wav s00015.wav\n")
endif()
if(NOT SHOGI_FUZZ)
  # Wording tables that are refused before anything is spoken.
  foreach(table_case IN ITEMS "repeated_file|named twice" "short_table|no line for b00000.wav" "no_tabs|not FILE<tab>READING<tab>NOTE")
    string(REPLACE "|" ";" table_case "${table_case}")
    list(GET table_case 0 table)
    list(GET table_case 1 message)
    add_test(NAME voices_refuse_${table}
             COMMAND make_voices ${PROJECT_SOURCE_DIR}/tests/tools/voices/${table}.txt ${CMAKE_CURRENT_BINARY_DIR}/refused_voices)
    set_tests_properties(voices_refuse_${table} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
  endforeach()
endif()
