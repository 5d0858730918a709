/*
 * Renders one 'W' to an image, then stamps it in a row for each label. Image, advance and baseline
 * all come from one font, so the copies line up.
 */
#include "limitglyphs.h"

#include "benchpage.h"
#include "limitpage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// The glyph's ink as a black image on transparent pixels; `offset` is where its top-left
// pixel lies from the glyph's origin on the baseline.
QImage glyphImage(const QFont& font, QChar c, QPoint& offset)
{
    const QRect ink = QFontMetrics(font).boundingRect(c);
    offset = ink.topLeft();
    QImage image(ink.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the ink goes on.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Moves the ink's top-left to pixel (0, 0); the caller adds `offset` back when placing the
    // image.
    painter.drawText(-ink.left(), -ink.top(), QString(c));
    return image;
}

} // namespace

long drawGlyphBlits(QPainter& painter, QRect page, int dpi)
{
    const QFont font = limitFont(pixelsForPoints(benchpage::kBigGlyphPoints, dpi));
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QChar('W'));
    QPoint offset;
    const QImage glyph = glyphImage(font, QChar('W'), offset);
    const QRect cells(0, 0, advance * benchpage::kBigGlyphCount, metrics.height());
    const QPoint baseline(0, metrics.ascent());
    long drawn = 0;
    for (int label = 0; label < benchpage::kBigGlyphLabels; ++label) {
        painter.fillRect(cells & page, Qt::white);
        // right() is left + width - 1: on a page 794 wide from 0, an advance of 320 draws three
        // glyphs.
        for (int i = 0; i < benchpage::kBigGlyphCount && i * advance < page.right() + 1; ++i) {
            painter.drawImage(baseline + QPoint(i * advance, 0) + offset, glyph);
            ++drawn;
        }
    }
    return drawn;
}
