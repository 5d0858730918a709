# The whole-process peer comparison of scripts/bench-peers: the page generator. Built in a
# directory of its own, so that scripts/bench, which runs every bench_* program in the
# build's bench directory, leaves it to scripts/bench-peers.
set(peers_dir ${CMAKE_CURRENT_LIST_DIR}/peers)

add_executable(bench_page
    ${peers_dir}/bench_page.cpp
    ${peers_dir}/pagecommands.cpp
    ${peers_dir}/pagehpgl.cpp
    ${peers_dir}/pagepostscript.cpp
)

set_target_properties(bench_page PROPERTIES AUTOMOC OFF)
set_target_properties(bench_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/peers)
