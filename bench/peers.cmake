# The whole-process peer comparison of scripts/bench-peers: the page generator and the
# QPainter limit. Built in a directory of their own, so that scripts/bench, which runs
# every bench_* program in the build's bench directory, leaves them to scripts/bench-peers.
set(peers_dir ${CMAKE_CURRENT_LIST_DIR}/peers)

add_executable(bench_page
    ${peers_dir}/bench_page.cpp
    ${peers_dir}/pagecommands.cpp
    ${peers_dir}/pagehpgl.cpp
    ${peers_dir}/pagepostscript.cpp
)

add_executable(bench_limit
    ${peers_dir}/bench_limit.cpp
    ${peers_dir}/limitglyphs.cpp
    ${peers_dir}/limitpage.cpp
)
target_link_libraries(bench_limit PRIVATE render_core Qt6::Gui)

set_target_properties(bench_page PROPERTIES AUTOMOC OFF)
set_target_properties(bench_page bench_limit PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/peers)
