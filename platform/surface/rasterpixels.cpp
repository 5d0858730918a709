#include "rasterpixels.h"

#include "painterfacts.h"

#include <QPainter>
#include <QRegion>

namespace {

// The image behind the painter where its pixels may be written as the painter writes them:
// a 32-bit raster image, with no opacity or composition of the painter's own.
QImage* plainImageOf(const PainterFacts& facts)
{
    QImage* image = facts.image();
    if (image == nullptr || image->depth() != 32 || image->pixelFormat().colorModel() != QPixelFormat::RGB)
        return nullptr;
    return image;
}

} // namespace

std::optional<RasterPixels> RasterPixels::forPainter(const PainterFacts& facts, QRect clip)
{
    QImage* image = plainImageOf(facts);
    if (image == nullptr)
        return std::nullopt;
    const QTransform& toImage = facts.toDevice();
    const QPoint origin(qRound(toImage.dx()), qRound(toImage.dy()));
    if (toImage.type() > QTransform::TxTranslate || QPointF(origin) != QPointF(toImage.dx(), toImage.dy())
        || !image->rect().contains(clip.translated(origin)))
        return std::nullopt;
    if (facts.clips() && !(QRegion(clip) - facts.clip()).isEmpty())
        return std::nullopt;
    // An image being painted on is never shared, so this does not copy it.
    return RasterPixels(image->bits(), image->bytesPerLine(), image->format(), origin);
}

std::optional<RasterPixels> RasterPixels::ofImage(const PainterFacts& facts)
{
    QImage* image = plainImageOf(facts);
    if (image == nullptr || facts.clips())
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
