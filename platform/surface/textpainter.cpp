#include "textpainter.h"

#include "deviceclip.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

TextPainter::TextPainter(
    QPainter& painter, TextFace& face, const GlyphCaches& caches, QRect clip, const DrawingSettings& settings)
    : m_painter(painter)
    , m_textFace(face)
    , m_clip(clip)
    , m_settings(settings)
    , m_cellDrawer(painter, face, caches.cells, caches.images, clip)
    , m_runDrawer(painter, face)
    , m_imageDrawer(painter, face, caches.images, m_runDrawer, clip, settings)
{
}

void TextPainter::setBackground(QColor background)
{
    m_background = background;
    m_cellDrawer.setBackground(background);
}

void TextPainter::setPage(RasterPixels* page) { m_cellDrawer.setPage(page); }

void TextPainter::setPainterFacts(const PainterFacts& facts) { m_imageDrawer.setPainterFacts(facts); }

void TextPainter::setScaledPage(ScaledPixels* page) { m_cellDrawer.setScaledPage(page); }

void TextPainter::fontChanged() { m_cellDrawer.forget(); }

// Draws `bytes` with the top-left corner of its cell at `at`, turned by `tenths` of a
// degree counterclockwise as seen (Qt's rotation turns clockwise on a Y-down device).
//
// Of a text reaching past the clip box only the run of characters that can show is handed
// to Qt: a glyph a page tall costs a page of filling, and a line of them out of sight
// would cost as many. Each glyph lands exactly where it would in the whole text; a glyph's
// ink is taken to stay within one cell height of its own cell.
void TextPainter::draw(DevicePoint at, std::string_view bytes, int32_t tenths)
{
    const QPointF anchor(at.x, at.y);
    const std::optional<VisibleRun> visible = visibleRun(anchor, bytes, tenths, m_clip);
    if (!visible)
        return;
    const std::string_view run = bytes.substr(visible->first, visible->end - visible->first);
    if (tenths == 0) {
        // A copy: the painter's own changes while the glyphs are drawn.
        const QTransform surfaceToDevice = m_painter.deviceTransform();
        drawGlyphs(QPointF(anchor.x() + visible->offset, anchor.y()), run, 0, surfaceToDevice);
        return;
    }
    const QTransform kept = m_painter.transform();
    const QTransform surfaceToDevice = m_painter.deviceTransform();
    m_painter.translate(anchor);
    m_painter.rotate(-tenths / 10.0);
    const Qt::BGMode mode = m_painter.backgroundMode();
    if (fillTurnedCellAsPage(anchor, bytes, tenths, surfaceToDevice))
        m_painter.setBackgroundMode(Qt::TransparentMode);
    drawGlyphs(QPointF(visible->offset, 0), run, tenths, surfaceToDevice);
    m_painter.setBackgroundMode(mode);
    m_painter.setTransform(kept);
}

// The run of `bytes` whose glyphs can reach the clip box, for a text whose cell's top-left
// corner is at `anchor`, turned by `tenths`; none when no glyph can.
std::optional<TextPainter::VisibleRun> TextPainter::visibleRun(
    QPointF anchor, std::string_view bytes, int32_t tenths, const QRect& clipBox)
{
    const QRectF clip(clipBox);
    const double turn = tenths * std::numbers::pi / 1800;
    const QPointF along(std::cos(turn), -std::sin(turn)); // the baseline's direction
    const QPointF down(std::sin(turn), std::cos(turn)); // from the cell's top to its bottom
    const double reach = m_textFace.textReach(bytes);
    if (!withinReach(anchor, reach, clip))
        return std::nullopt;
    if (clip.contains(QRectF(anchor.x() - reach, anchor.y() - reach, 2 * reach, 2 * reach)))
        return VisibleRun { 0, bytes.size(), 0 };
    const double margin = m_textFace.cellHeight();
    std::optional<VisibleRun> visible;
    double x = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const double advance = m_textFace.knownGlyph(static_cast<unsigned char>(bytes[i])).drawAdvance;
        const QPointF centre = anchor + along * (x + advance / 2) + down * (m_textFace.cellHeight() / 2.0);
        if (withinReach(
                centre, std::hypot(advance / 2 + margin, m_textFace.cellHeight() / 2.0 + margin), clip)) {
            if (!visible)
                visible = VisibleRun { i, i + 1, x };
            visible->end = i + 1;
        }
        x += advance;
    }
    return visible;
}

// In a band of a larger page, fills the background of a turned text's cell exactly as the
// whole page does: the cell of the run the whole page draws, its edges on the pixels they
// take on the whole page. Qt fills a turned rectangle by stepping its edges row by row from
// the first row of the clip's bounding rectangle that they reach, and cuts the rectangle's
// axis at the bounding rectangle's sides; where the clip is cut to the band's rows the
// steps start elsewhere and an edge may land a pixel over. So the fill is clipped to a
// region of the band's rows and one pixel in each of two corners, which make its bounding
// rectangle reach the sides of the whole page's clip or, where the cell stops short of
// them, the rows just past the cell: every edge steps from where it does on the whole page,
// only the band's rows take paint (and the corner pixels, which the band's caller keeps
// nothing of), and no more rows are stepped than the cell has. The painter is turned to
// the text. False where the cell is left to drawGlyphs: not in a band, or not opaque.
bool TextPainter::fillTurnedCellAsPage(
    QPointF anchor, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice)
{
    const std::optional<QRect>& wholePageClip = m_settings.wholePageClip;
    const std::optional<QRect>& wholePageArea = m_settings.wholePageArea;
    if (!wholePageClip || !wholePageArea || m_painter.backgroundMode() != Qt::OpaqueMode)
        return false;
    const std::optional<VisibleRun> run = visibleRun(anchor, bytes, tenths, *wholePageClip);
    if (!run)
        return true; // the whole page draws none of it
    const QRect paper = surfaceToDevice.mapRect(QRectF(*wholePageArea)).toAlignedRect();
    const QRect page = paper & surfaceToDevice.mapRect(QRectF(*wholePageClip)).toAlignedRect();
    const QRect band = page & surfaceToDevice.mapRect(QRectF(m_clip)).toAlignedRect();
    if (band.isEmpty())
        return true;
    const QRectF cell(QPointF(run->offset, 0),
        QSizeF(m_textFace.textCell(bytes.substr(run->first, run->end - run->first))));
    const QRectF reach = m_painter.deviceTransform().map(cell).boundingRect();
    const int top = std::max(double(page.top()), std::floor(reach.top()) - 1);
    const int bottom = std::min(double(page.bottom()), std::ceil(reach.bottom()) + 1);
    if (top > band.bottom() || bottom < band.top())
        return true; // the cell misses the band's rows
    QRegion clip(band);
    clip += QRect(page.left(), top, 1, 1);
    clip += QRect(page.right(), bottom, 1, 1);
    const QTransform turned = m_painter.worldTransform();
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setClipRegion(clip);
    m_painter.setWorldTransform(turned);
    m_painter.fillRect(cell, m_background);
    m_painter.restore();
    return true;
}

// The glyphs of `bytes` side by side at their whole advances, the cell's top-left corner at
// `origin`, on the cell's background while the brush is solid. `tenths` is the angle the
// painter is turned by; `surfaceToDevice` takes the surface's coordinates (those of the clip
// box) to the device's pixels.
void TextPainter::drawGlyphs(
    QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice)
{
    if (tenths == 0 && (m_cellDrawer.draw(origin, bytes) || m_cellDrawer.drawScaled(origin, bytes)))
        return;
    const QSize cell = m_textFace.textCell(bytes);
    // The background is filled here: Qt 6.4 misplaces turned glyph runs drawn in opaque mode.
    const Qt::BGMode mode = m_painter.backgroundMode();
    if (mode == Qt::OpaqueMode)
        m_painter.fillRect(QRectF(origin, QSizeF(cell)), m_background);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    if (m_imageDrawer.draws(tenths))
        m_imageDrawer.draw(origin, bytes, tenths, surfaceToDevice);
    else
        m_runDrawer.draw(origin, bytes);
    m_painter.setBackgroundMode(mode);
}
