/*
 * Paints a QPainterSurface onto a white image in memory; the painter stays open from construction
 * until the image is first asked for.
 */
#include "surfacefixture.h"

SurfaceFixture::SurfaceFixture(
    QSize size, int dpi, std::function<void()> newSheet, const DrawingSettings& settings)
    : m_image(size, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
    SurfaceDevice device;
    device.dpiX = device.dpiY = device.fontDpi = dpi;
    m_surface = std::make_unique<QPainterSurface>(
        m_painter, device, QRect(QPoint(0, 0), size), QColor(Qt::white), std::move(newSheet), settings);
    m_surface->setStartFont("Courier New", fontHeightForPoints(10, dpi));
}

const QImage& SurfaceFixture::image()
{
    // A second call finds the painter already ended and just returns the image.
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}
