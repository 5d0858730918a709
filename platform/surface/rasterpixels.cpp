#include "rasterpixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace {

// The image behind `painter` where its pixels may be written as the painter writes them: a
// 32-bit raster image, with no opacity or composition of the painter's own.
QImage* plainImageOf(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image || painter.paintEngine() == nullptr
        || painter.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->depth() != 32 || image->pixelFormat().colorModel() != QPixelFormat::RGB
        || painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return image;
}

} // namespace

std::optional<RasterPixels> RasterPixels::forPainter(QPainter& painter, QRect clip)
{
    QImage* image = plainImageOf(painter);
    if (image == nullptr)
        return std::nullopt;
    const QTransform& toImage = painter.deviceTransform();
    const QPoint origin(qRound(toImage.dx()), qRound(toImage.dy()));
    if (toImage.type() > QTransform::TxTranslate || QPointF(origin) != QPointF(toImage.dx(), toImage.dy())
        || !image->rect().contains(clip.translated(origin)))
        return std::nullopt;
    if (painter.hasClipping() && !(QRegion(clip) - painter.clipRegion()).isEmpty())
        return std::nullopt;
    // An image being painted on is never shared, so this does not copy it.
    return RasterPixels(image->bits(), image->bytesPerLine(), image->format(), origin);
}

std::optional<RasterPixels> RasterPixels::ofImage(QPainter& painter)
{
    QImage* image = plainImageOf(painter);
    if (image == nullptr || painter.hasClipping())
        return std::nullopt;
    return RasterPixels(image->bits(), image->bytesPerLine(), image->format(), QPoint(0, 0));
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
