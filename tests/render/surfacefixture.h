#pragma once
// A QPainterSurface on a white image, for direct tests of the surface, and the page of
// the tests' tables of pages.

#include "qpaintersurface.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A page of command lines drawn at a resolution on an image of a size; the name tells
// the page in a failure.
struct Page {
    const char* name;
    int dpi;
    QSize size;
    std::vector<std::string> lines;
};

class SurfaceFixture {
public:
    // An image of `size` at `dpi`; the clip box is the whole image, the brush white, the
    // start font "Courier New" at 10 points. `newSheet` is the surface's new-sheet action,
    // `settings` its fast paths.
    explicit SurfaceFixture(QSize size = QSize(400, 300), int dpi = 96, std::function<void()> newSheet = {},
        const DrawingSettings& settings = {});

    QPainterSurface& surface() { return *m_surface; }
    QPainter& painter() { return m_painter; }
    // Ends the drawing and gives the image.
    const QImage& image();

private:
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<QPainterSurface> m_surface;
};
