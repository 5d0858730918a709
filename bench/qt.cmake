# The render pass on the QPainter surface against QPainter alone.
add_executable(bench_qt ${CMAKE_CURRENT_LIST_DIR}/bench_qt.cpp)
target_link_libraries(bench_qt PRIVATE platform_surface udrawer benchmark::benchmark Qt6::Gui)
