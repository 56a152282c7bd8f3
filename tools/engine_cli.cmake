# engine-cli: the engine through its command interface, as the application
# drives it, on a thread with the engine's 8 MB stack.
add_library(engine_cli_core STATIC
  engine_cli/cli_args.cpp engine_cli/cli_position.cpp engine_cli/engine_client.cpp
  engine_cli/engine_thread.cpp engine_cli/speed_set.cpp engine_cli/think_output.cpp)
target_include_directories(engine_cli_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(engine_cli_core PUBLIC engine_interface engine_search engine_usi devkit platform)
find_package(Threads REQUIRED)
target_link_libraries(engine_cli_core PUBLIC Threads::Threads)

add_executable(engine-cli
  engine_cli/main.cpp engine_cli/go_command.cpp engine_cli/selfplay_command.cpp
  engine_cli/selfplay_record.cpp engine_cli/mate_commands.cpp engine_cli/stdin_mode.cpp
  engine_cli/bench_command.cpp)
target_link_libraries(engine-cli PRIVATE engine_cli_core kifu_files)
add_dependencies(engine-cli sdb_file joseki_books)
