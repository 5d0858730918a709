# Reloading automatically: a rewrite of the file to the new drawing in the view.
add_executable(bench_reload ${CMAKE_CURRENT_LIST_DIR}/bench_reload.cpp)
target_compile_definitions(bench_reload PRIVATE TESSAGLYPH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(bench_reload PRIVATE viewer_forms benchmark::benchmark)
