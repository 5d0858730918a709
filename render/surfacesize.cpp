/*
 * Converts Qt's A4 page to whole pixels at a resolution.
 */
#include "surfacesize.h"

#include <QPageSize>
#include <QSize>

PageSize a4Pixels(int32_t dpi)
{
    const QSize size = QPageSize(QPageSize::A4).sizePixels(dpi);
    return { size.width(), size.height() };
}
