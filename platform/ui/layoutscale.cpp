/*
 * Turns a stored layout into a font height and a control ratio by measuring fonts through Qt,
 * which needs the application object.
 */
#include "layoutscale.h"

#include "int32.h"

#include <QFont>
#include <QFontMetrics>

#include <cstdlib>

int32_t LayoutScale::apply(int32_t value) const { return int32::mulDiv(value, num, den); }

QRect LayoutScale::edges(const QRect& stored) const
{
    // At 4 / 3, a control at 10 of width 10 gets edges 13 and 27, and its neighbour at 20 also
    // starts at 27; a width scaled by itself would be 13 and leave a gap.
    const int32_t left = apply(stored.left());
    const int32_t top = apply(stored.top());
    const int32_t right = apply(stored.left() + stored.width());
    const int32_t bottom = apply(stored.top() + stored.height());
    return QRect(left, top, right - left, bottom - top);
}

namespace {

int cellHeight(const QString& face, int32_t height)
{
    return QFontMetrics(fontAtHeight(face, height)).height();
}

} // namespace

int32_t textHeightOf(const StoredLayout& layout, int32_t height)
{
    const int stored = cellHeight(layout.fontFace, layout.fontHeight);
    return int32::mulDiv(cellHeight(layout.fontFace, height), layout.textHeight, stored);
}

FormScaling formScalingFor(const StoredLayout& layout, int32_t screenDpi)
{
    FormScaling scaling;
    scaling.fontHeight = layout.fontHeight;
    // From 120 to 96 pixels per inch, -13 becomes -10.
    if (screenDpi != layout.pixelsPerInch)
        scaling.fontHeight = int32::mulDiv(layout.fontHeight, screenDpi, layout.pixelsPerInch);
    const int32_t textHeight = textHeightOf(layout, scaling.fontHeight);
    if (textHeight != layout.textHeight)
        scaling.controls = { textHeight, layout.textHeight };
    return scaling;
}

QFont fontAtHeight(const QString& face, int32_t height)
{
    QFont font(face);
    // setPixelSize takes only positive sizes, so the sign is dropped and 0 becomes 1.
    font.setPixelSize(std::max(1, std::abs(height)));
    return font;
}
