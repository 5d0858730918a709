# The stand-ins for the system's printing: the printer object, the print dialog, a render
# pass as a print job, and what the print system (CUPS) says of queues and jobs.
find_package(Cups REQUIRED)
add_library(platform_print STATIC
    ${CMAKE_CURRENT_LIST_DIR}/printdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printersettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printpass.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printsystem.cpp
)
target_include_directories(platform_print PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(platform_print PUBLIC platform_surface udrawer Qt6::Widgets Qt6::PrintSupport PRIVATE Cups::Cups)
