# print_kifu: a record printed to PDF through the program's own printing.
add_executable(print_kifu ${CMAKE_CURRENT_SOURCE_DIR}/print_kifu/print_kifu.cpp)
target_include_directories(print_kifu PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(print_kifu PRIVATE kifu_print kifu_files)
