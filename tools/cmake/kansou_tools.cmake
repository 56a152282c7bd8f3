# The post-game commentary on a record file.
add_executable(kansou_cli ${CMAKE_CURRENT_SOURCE_DIR}/kansou/kansou_cli.cpp)
target_link_libraries(kansou_cli PRIVATE app kifu_files platform record)
