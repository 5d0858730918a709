# The view's repaint at each zoom, and the time and memory of opening the print preview.
add_executable(bench_view ${CMAKE_CURRENT_LIST_DIR}/bench_view.cpp)
target_link_libraries(bench_view PRIVATE viewer_forms benchmark::benchmark Qt6::Gui)
target_compile_definitions(bench_view PRIVATE TESSAGLYPH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_executable(bench_preview ${CMAKE_CURRENT_LIST_DIR}/bench_preview.cpp)
target_link_libraries(bench_preview PRIVATE viewer_forms Qt6::Widgets)
