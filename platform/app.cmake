# The stand-ins for the application side of the system: the application object with its
# message filter, forms and controls, the font report, the error box and the command line.
add_library(platform_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/align.cpp
    ${CMAKE_CURRENT_LIST_DIR}/application.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commandline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/errorbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fontreport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form.cpp
    ${CMAKE_CURRENT_LIST_DIR}/heldkeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keymessages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keypreview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layoutscale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paintbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
)
target_include_directories(platform_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB_XKB REQUIRED IMPORTED_TARGET xcb xcb-xkb)
target_link_libraries(platform_app PUBLIC platform_surface udrawer Qt6::Widgets PRIVATE PkgConfig::XCB_XKB)
