# The drawing surface on QPainter, the sheets of a printer, the code page 1251 conversion
# and the error text rule.
add_library(platform_surface STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ansi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/deviceclip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/errortext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/facemeasures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyphcells.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyphimages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printersheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qpaintersurface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qpaintersurfacefont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qpaintersurfacetext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rasterpixels.cpp
)
target_include_directories(platform_surface PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(platform_surface PUBLIC udrawer Qt6::Gui Qt6::PrintSupport)
