# Tools of the user store and the data files: profile_tool works on the
# program's store from the shell, data_check reads data files with the
# program's own readers (one file per kind under data_check/).
add_executable(profile_tool ${CMAKE_CURRENT_SOURCE_DIR}/profile_tool/profile_tool.cpp)
target_include_directories(profile_tool PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(profile_tool PRIVATE app platform)

file(GLOB data_check_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data_check/*.cpp)
add_executable(data_check ${data_check_sources})
target_include_directories(data_check PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(data_check PRIVATE app engine_book kifu_files mate_check platform record view)
