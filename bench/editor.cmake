# The editor's check as the user types.
add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/bench_editor.cpp)
target_link_libraries(bench_editor PRIVATE viewer_memo benchmark::benchmark Qt6::Widgets)
