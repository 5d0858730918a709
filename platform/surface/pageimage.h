#pragma once
// The image a raster page is drawn on.

#include <QImage>

// A white 32-bit image of `width` by `height` pixels, null when memory runs out. Its memory
// is offered to the system for huge pages: a 600 dpi A4 page is 139 MB, and touching it
// for the first time 4 KB at a time costs more than drawing most pages on it.
QImage pageImage(int width, int height);
