#include "glyphimages.h"

#include "outlineorigin.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A glyph filled on more pixels than this is not kept: a glyph of a few million pixels is
// as cheap to fill as to copy, and one would crowd out the rest.
constexpr qsizetype kLargestGlyphPixels = 1024 * 1024;

// A glyph's origin is taken to the nearest of this many places across a pixel, each way.
constexpr int kSteps = 16;

// What an entry costs beside its pixels: the map's node and bucket, the glyph, the image's
// header, and the allocator's overhead on each. A face's name costs two bytes a character
// besides.
constexpr qsizetype kEntryBytes = 320;
constexpr qsizetype kFaceBytes = 128;

// The smallest rectangle holding every pixel of `image` with some coverage; empty if none.
QRect inkBox(const QImage& image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && row[first] == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The coverage of `image` (black, premultiplied) within `box`, as an alpha-only image.
QImage coverageOf(const QImage& image, const QRect& box)
{
    QImage coverage(box.size(), QImage::Format_Alpha8);
    for (int y = 0; y < box.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(box.top() + y)) + box.left();
        uchar* to = coverage.scanLine(y);
        for (int x = 0; x < box.width(); ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    return coverage;
}

// A thread's transparent image to fill glyphs on, its memory kept from one glyph to the
// next: a glyph at printer resolution takes more than the allocator hands out without a
// fresh mapping.
QImage scratchImage(QSize size)
{
    thread_local std::vector<QRgb> pixels;
    const size_t count = size_t(size.width()) * size_t(size.height());
    if (pixels.size() < count)
        pixels.resize(count);
    std::fill_n(pixels.begin(), count, QRgb(0));
    return QImage(reinterpret_cast<uchar*>(pixels.data()), size.width(), size.height(),
        qsizetype(size.width()) * 4, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

GlyphImages& GlyphImages::forThisThread()
{
    thread_local GlyphImages cache;
    return cache;
}

int64_t GlyphImages::faceId(const QRawFont& font)
{
    const QString name = QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(font.familyName(), font.styleName())
                             .arg(font.pixelSize())
                             .arg(int(font.weight()))
                             .arg(int(font.style()));
    if (const auto it = m_faces.constFind(name); it != m_faces.cend())
        return *it;
    makeRoom(kFaceBytes + 2 * name.size());
    return *m_faces.insert(name, m_nextFace++);
}

void GlyphImages::clear()
{
    m_images.clear();
    m_faces.clear();
    m_bytes = 0;
}

void GlyphImages::makeRoom(qsizetype size)
{
    if (m_bytes + size > m_budget)
        clear();
    m_bytes += size;
}

const GlyphImage* GlyphImages::find(const QRawFont& font, int64_t face, quint32 index, int tenths,
    QPointF origin, const QRect& device, QPoint& at, double scale)
{
    const double stepsX = std::round(origin.x() * kSteps);
    const double stepsY = std::round(origin.y() * kSteps);
    const double wholeX = std::floor(stepsX / kSteps);
    const double wholeY = std::floor(stepsY / kSteps);
    const int phaseX = int(stepsX - wholeX * kSteps);
    const int phaseY = int(stepsY - wholeY * kSteps);
    at = QPoint(int(wholeX), int(wholeY));
    const QPointF phase = QPointF(phaseX, phaseY) / kSteps;
    Key key { face, index, tenths, scale, phaseX * kSteps + phaseY };
    const GlyphImage* whole = lookUp(key, font, phase);
    if (whole == nullptr || whole->coverage.isNull())
        return whole;
    const QRect placed = QRect(at + whole->offset, whole->coverage.size());
    if (device.contains(placed)) {
        at = placed.topLeft();
        return whole;
    }
    const QRect cut = (placed & device).translated(-at);
    ++m_cutGlyphs;
    key.cutLeft = cut.left();
    key.cutTop = cut.top();
    key.cutWidth = cut.width();
    key.cutHeight = cut.height();
    const GlyphImage* part = cut.isEmpty() ? whole : lookUp(key, font, phase);
    if (part != nullptr)
        at += part->offset;
    return part;
}

// The cached image under `key`, rendered and kept if there is none yet.
const GlyphImage* GlyphImages::lookUp(const Key& key, const QRawFont& font, QPointF phase)
{
    if (const auto it = m_images.find(key); it != m_images.end())
        return it->second.get();
    const QRect within(key.cutLeft, key.cutTop, key.cutWidth, key.cutHeight);
    std::optional<GlyphImage> made = render(font, key.index, key.tenths, key.scale, phase, within);
    makeRoom(kEntryBytes + (made ? made->coverage.sizeInBytes() : 0));
    if (!made)
        return m_images.emplace(key, nullptr).first->second.get();
    return m_images.emplace(key, std::make_unique<const GlyphImage>(std::move(*made))).first->second.get();
}

// Qt fills the glyph, in black on a transparent image, as it would on the page: the same
// path at the same angle and scale and the same place within a pixel, so the coverage is
// the same. A
// cut glyph is filled on an image whose edges are the device's, where they cut it.
std::optional<GlyphImage> GlyphImages::render(
    const QRawFont& font, quint32 index, int tenths, double scale, QPointF phase, const QRect& within)
{
    QTransform turn;
    turn.scale(scale, scale);
    turn.rotate(-tenths / 10.0);
    // The bounding box is the font's at its own size, where a pixel of rounding becomes as
    // many as the scale: the margin grows with it.
    const int margin = 2 * std::max(1, int(std::ceil(scale)));
    QRect box = turn.mapRect(font.boundingRect(index))
                    .translated(phase)
                    .toAlignedRect()
                    .adjusted(-margin, -margin, margin, margin);
    if (qsizetype(box.width()) * box.height() > kLargestGlyphPixels)
        return std::nullopt;
    if (!within.isEmpty())
        box &= within;
    if (box.isEmpty())
        return GlyphImage {};
    QImage image = scratchImage(box.size());
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.translate(phase - QPointF(box.topLeft()));
        painter.scale(scale, scale);
        painter.rotate(-tenths / 10.0);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({ index });
        run.setPositions({ QPointF(0, 0) });
        drawGlyphRunAsPaths(painter, QPointF(0, 0), run);
    }
    const QRect ink = inkBox(image);
    if (ink.isEmpty())
        return GlyphImage {};
    return GlyphImage { CoverageRuns(coverageOf(image, ink)), box.topLeft() + ink.topLeft() };
}
