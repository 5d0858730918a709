# A 200 MB command file of short lines: load, render, render scrolled, repaint the view,
# peak memory.
add_executable(bench_bigfile ${CMAKE_CURRENT_LIST_DIR}/bench_bigfile.cpp)
target_include_directories(bench_bigfile PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_bigfile PRIVATE udrawer platform_surface platform_ui benchmark::benchmark)
