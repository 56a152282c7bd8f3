# The script player over the real program, for the window tests.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(ui_script ${CMAKE_CURRENT_SOURCE_DIR}/ui_script/ui_script.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_script/dialog_answers.cpp)
target_link_libraries(ui_script PRIVATE view devkit document_fakes Qt6::Test)
