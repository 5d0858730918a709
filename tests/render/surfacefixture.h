#pragma once
// A QPainterSurface on a white image, for direct tests of the surface.

#include "qpaintersurface.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

class SurfaceFixture {
public:
    // An image of `size` at `dpi`; the clip box is the whole image, the brush white, the
    // start font "Courier New" at 10 points. `newSheet` is the surface's new-sheet action.
    explicit SurfaceFixture(QSize size = QSize(400, 300), int dpi = 96, std::function<void()> newSheet = {});

    QPainterSurface& surface() { return *m_surface; }
    QPainter& painter() { return m_painter; }
    // Ends the drawing and gives the image.
    const QImage& image();

private:
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<QPainterSurface> m_surface;
};
