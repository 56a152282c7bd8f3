# dialog_shot draws a training dialog offscreen over the install tree and
# writes its picture, for a look at the dialogs without the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(dialog_shot ${CMAKE_CURRENT_SOURCE_DIR}/dialog_shot/dialog_shot.cpp)
target_include_directories(dialog_shot PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(dialog_shot PRIVATE view app platform Qt6::Widgets)
add_dependencies(dialog_shot artwork_files)
if(NOT SHOGI_FUZZ)
  add_test(NAME dialog_shot_certificate
    COMMAND dialog_shot certificate 0 2002-03-05 ${CMAKE_CURRENT_BINARY_DIR}/certificate0.png)
  set_tests_properties(dialog_shot_certificate PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    PASS_REGULAR_EXPRESSION "number TDH00002933\ntitle [^\n]+\ndate 03/05/02\n$")
  add_test(NAME dialog_shot_panels
    COMMAND dialog_shot panels 1 0 1 3210000000000003 ${CMAKE_CURRENT_BINARY_DIR}/panels.png)
  set_tests_properties(dialog_shot_panels PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    PASS_REGULAR_EXPRESSION "progress 18 %\npanel 0 state 3 from 640 0\npanel 1 state 2 from 400 0\npanel 2 state 1 from 160 0\npanel 15 state 3 from 880 270\n$")
  add_test(NAME dialog_shot_refuses_bad_states
    COMMAND dialog_shot panels 0 0 0 0123 ${CMAKE_CURRENT_BINARY_DIR}/bad.png)
  set_tests_properties(dialog_shot_refuses_bad_states PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    WILL_FAIL TRUE)
endif()
