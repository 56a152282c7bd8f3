# Engine search, evaluation and solvers, with the conversion of the
# application's board into the engine's position.
file(GLOB engine_search_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(REMOVE_ITEM engine_search_sources ${CMAKE_CURRENT_SOURCE_DIR}/joseki_key_table.cpp)
add_library(engine_search STATIC ${engine_search_sources})
target_include_directories(engine_search PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(engine_search PUBLIC engine_position record)
