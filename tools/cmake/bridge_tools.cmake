# The engine thread and the sound player driven from the shell: bridge_cli
# (ComputerCall over the engine) and voice_tool (the sound player's rules
# over a folder of clips).
add_library(bridge_tool_options STATIC bridge_tools/tool_options.cpp)
target_include_directories(bridge_tool_options PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bridge_tool_options PUBLIC platform)

add_executable(bridge_cli bridge_tools/bridge_cli.cpp bridge_tools/bridge_session.cpp)
target_link_libraries(bridge_cli PRIVATE app bridge_tool_options devkit kifu_files engine_search platform record)
add_dependencies(bridge_cli sdb_file joseki_books)

add_executable(voice_tool bridge_tools/voice_tool.cpp)
target_link_libraries(voice_tool PRIVATE app bridge_tool_options platform_audio platform)
