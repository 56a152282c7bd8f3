# The document over recording ports: a library for the tool and the tests.
add_library(document_fakes STATIC ${CMAKE_CURRENT_SOURCE_DIR}/document/recording_ports.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/document/answer_line.cpp)
target_include_directories(document_fakes PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(document_fakes PUBLIC app devkit platform)

add_executable(doc_cli ${CMAKE_CURRENT_SOURCE_DIR}/document/doc_cli.cpp)
target_link_libraries(doc_cli PRIVATE document_fakes)
