// The QPainter surface's font and text output.

#include "qpaintersurface.h"

#include "ansi.h"
#include "deviceclip.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The em size the face is measured at to relate its cell to its em.
constexpr int kReferenceEm = 1000;

} // namespace

// The cell height for an em of one unit, measured once per face: the measuring loads the
// face at a size of its own, which costs more than a whole pass of a page.
void QPainterSurface::setStartFont(const QString& face, int32_t height)
{
    static QHash<QString, double> cellPerEm;
    m_face = face;
    auto it = cellPerEm.find(face);
    if (it == cellPerEm.end()) {
        QFont reference(face);
        reference.setPixelSize(kReferenceEm);
        const double cell = QFontMetricsF(reference, m_painter.device()).height();
        it = cellPerEm.insert(face, cell > 0 ? cell / kReferenceEm : 1.0);
    }
    m_cellPerEm = *it;
    applyFont(height);
}

int32_t QPainterSurface::setFontSize(int32_t points)
{
    const int32_t height = fontHeightForPoints(points, m_device.fontDpi);
    applyFont(height);
    return height;
}

// The em in pixels for a height by the rule of the system's font description: a negative
// height is the em itself, a positive one the whole cell, 0 the default.
int QPainterSurface::emPixelsFor(int32_t height) const
{
    double em = 0;
    if (height < 0)
        em = -double(height);
    else if (height > 0)
        em = std::round(height / m_cellPerEm);
    else
        em = int32::mulDiv(10, m_device.fontDpi, 72);
    const double cap = std::min(double(kMaxCellHeight), std::floor(kMaxCellHeight / m_cellPerEm));
    return static_cast<int>(std::clamp(em, 1.0, std::max(cap, 1.0)));
}

void QPainterSurface::applyFont(int32_t height)
{
    m_font = QFont(m_face);
    m_font.setPixelSize(emPixelsFor(height));
    m_font.setKerning(false);  // text goes out glyph by glyph, at the face's own advances
    m_font.setStyleStrategy(QFont::PreferNoShaping);
    m_painter.setFont(m_font);
    m_metrics = m_painter.fontMetrics();
    m_metricsF = QFontMetricsF(m_metrics);
    m_advances.fill(kUnknownAdvance);
    m_ascent = m_metrics.ascent();
    m_cellHeight = m_metrics.height();
}

// The sum of the glyphs' advances, as Qt lays out unshaped text, or a negative value for a
// text that Qt lays out its own way: one with characters that Qt treats specially
// (controls, the soft hyphen) or that the face lacks (drawn from a fallback face). The
// advance of each byte is looked up once per font.
qreal QPainterSurface::plainWidth(std::string_view bytes)
{
    qreal width = 0;
    for (const char c : bytes) {
        qreal& advance = m_advances[static_cast<unsigned char>(c)];
        if (advance == kUnknownAdvance)
            advance = plainAdvance(static_cast<unsigned char>(c));
        if (advance == kSpecialAdvance)
            return -1;
        width += advance;
    }
    return width;
}

qreal QPainterSurface::plainAdvance(unsigned char b) const
{
    const QChar c(ansiToUnicode(b));
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x98 || c.unicode() == 0xAD || !m_metricsF.inFont(c))
        return kSpecialAdvance;
    return m_metricsF.horizontalAdvance(c);
}

int32_t QPainterSurface::textOut(DevicePoint at, std::string_view text)
{
    const QString s = fromAnsi(text);
    const qreal plain = plainWidth(text);
    const int width = plain >= 0 ? qRound(plain) : m_metrics.horizontalAdvance(s);
    if (!s.isEmpty())
        drawVisible(at, text, s, width, plain >= 0, 0);
    return width;
}

void QPainterSurface::textOutRotated(DevicePoint at, std::string_view text, int32_t escapement)
{
    const QString s = fromAnsi(text);
    const qreal plain = plainWidth(text);
    const int width = plain >= 0 ? qRound(plain) : m_metrics.horizontalAdvance(s);
    if (!s.isEmpty())
        drawVisible(at, text, s, width, plain >= 0, escapement % 3600);
}

// Draws `s` with the top-left corner of its cell at `at`, turned by `tenths` of a degree
// counterclockwise as seen (Qt's rotation turns clockwise on a Y-down device).
//
// Of a text reaching past the clip box only the run of characters that can show is handed
// to Qt: a glyph a page tall costs a page of filling, and a line of them out of sight
// would cost as many. The run starts at its place in the whole text, so each glyph lands
// exactly where it would; a glyph's ink is taken to stay within one cell height of its
// own cell.
void QPainterSurface::drawVisible(DevicePoint at, std::string_view bytes, const QString& s, int width,
    bool plain, int32_t tenths)
{
    const QRectF clip(m_clip);
    const QPointF anchor(at.x, at.y);
    const double turn = tenths * std::numbers::pi / 1800;
    const QPointF along(std::cos(turn), -std::sin(turn));  // the baseline's direction
    const QPointF down(std::sin(turn), std::cos(turn));    // from the cell's top to its bottom
    const double reach = double(width) + 2.0 * m_cellHeight;
    if (!withinReach(anchor, reach, clip))
        return;
    qsizetype first = 0;
    qsizetype end = s.size();
    qreal offset = 0;
    if (plain && !clip.contains(QRectF(anchor.x() - reach, anchor.y() - reach, 2 * reach, 2 * reach))) {
        const double margin = m_cellHeight;
        first = -1;
        qreal x = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const qreal advance = m_advances[static_cast<unsigned char>(bytes[size_t(i)])];
            const QPointF centre = anchor + along * (x + advance / 2) + down * (m_cellHeight / 2.0);
            if (withinReach(centre, std::hypot(advance / 2 + margin, m_cellHeight / 2.0 + margin), clip)) {
                if (first < 0) {
                    first = i;
                    offset = x;
                }
                end = i + 1;
            }
            x += advance;
        }
        if (first < 0)
            return;
    }
    const QString run = first == 0 && end == s.size() ? s : s.mid(first, end - first);
    if (tenths == 0) {
        m_painter.drawText(QPointF(anchor.x() + offset, anchor.y() + m_ascent), run);
        return;
    }
    const QTransform kept = m_painter.transform();
    m_painter.translate(anchor);
    m_painter.rotate(-tenths / 10.0);
    m_painter.drawText(QPointF(offset, m_ascent), run);
    m_painter.setTransform(kept);
}
