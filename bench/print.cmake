# "Print" from the dialog confirmed to the job handed to the print server.
add_executable(bench_print ${CMAKE_CURRENT_LIST_DIR}/bench_print.cpp)
target_link_libraries(bench_print PRIVATE viewer_forms benchmark::benchmark)
