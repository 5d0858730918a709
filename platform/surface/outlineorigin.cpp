#include "outlineorigin.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

void drawGlyphRunAsPaths(QPainter& painter, QPointF at, const QGlyphRun& run)
{
    if (const QRawFont font = run.rawFont(); font.isValid()) {
        // A copy at another size is a font of the face made afresh; it goes again at once.
        QRawFont other = font;
        other.setPixelSize(font.pixelSize() > 1 ? font.pixelSize() - 1 : font.pixelSize() + 1);
    }
    painter.drawGlyphRun(at, run);
}
