# The drawer's benchmarks: the reader's throughput and the render pass per line.
add_executable(bench_drawer bench_drawer.cpp)
target_include_directories(bench_drawer PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_drawer PRIVATE udrawer benchmark::benchmark)
