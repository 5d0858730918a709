#include "rasterpixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

std::optional<RasterPixels> RasterPixels::forPainter(QPainter& painter, QRect clip)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image || painter.paintEngine() == nullptr
        || painter.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QTransform& toImage = painter.deviceTransform();
    const QPoint origin(qRound(toImage.dx()), qRound(toImage.dy()));
    if (image->depth() != 32 || image->pixelFormat().colorModel() != QPixelFormat::RGB
        || toImage.type() > QTransform::TxTranslate || QPointF(origin) != QPointF(toImage.dx(), toImage.dy())
        || painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !image->rect().contains(clip.translated(origin)))
        return std::nullopt;
    if (painter.hasClipping() && !(QRegion(clip) - painter.clipRegion()).isEmpty())
        return std::nullopt;
    // An image being painted on is never shared, so this does not copy it.
    return RasterPixels(image->bits(), image->bytesPerLine(), image->format(), origin);
}

// What the painter itself writes, taken from a pixel it fills.
std::optional<uint32_t> RasterPixels::pixelOf(const QColor& color) const
{
    if (color.alpha() != 255)
        return std::nullopt;
    QImage one(1, 1, m_format);
    one.fill(Qt::transparent);
    {
        QPainter painter(&one);
        painter.fillRect(QRect(0, 0, 1, 1), color);
    }
    return *reinterpret_cast<const uint32_t*>(one.constScanLine(0));
}
