#pragma once
// The pixels of the image a painter paints on, written directly where that gives exactly
// what the painter would: opaque fills of whole-pixel rectangles, and copies of images that
// the painter itself drew on an image of the same format. A fill through QPainter costs
// some hundred nanoseconds however small the rectangle; a short line of the page written
// here costs a tenth of that.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

class PainterFacts;

class RasterPixels {
public:
    // The pixels behind a painter in `facts`, when drawing on them directly within `clip` is
    // the same as drawing through the painter: the painter paints on a 32-bit raster image,
    // moved by whole pixels if at all, with no opacity or composition of its own and no clip
    // narrower than `clip`, which lies within the image. Coordinates are the painter's.
    // The painter's state must stay so while the pixels are used.
    static std::optional<RasterPixels> forPainter(const PainterFacts& facts, QRect clip);

    // The pixels of the image behind a painter in `facts`, in the image's own coordinates,
    // whatever the painter's transform: a 32-bit raster image, painted with no opacity,
    // composition or clip of the painter's own.
    static std::optional<RasterPixels> ofImage(const PainterFacts& facts);

    QImage::Format format() const { return m_format; }

    // The pixel the painter writes for an opaque colour; none for a colour that is not
    // opaque, which the painter must blend.
    std::optional<uint32_t> pixelOf(const QColor& color) const;

    // Sets every pixel of `r`, which lies within the image.
    void fill(QRect r, uint32_t pixel)
    {
        uint32_t* p = row(r.top()) + (r.left() + m_origin.x());
        if (r.width() == 1) { // a line down the page
            for (int n = r.height(); n > 0; --n, p = next(p))
                *p = pixel;
            return;
        }
        for (int n = r.height(); n > 0; --n, p = next(p))
            std::fill_n(p, r.width(), pixel);
    }

    // Sets every pixel of `r`, which lies within the image, to `f` of itself.
    template <typename F> void transform(QRect r, F f)
    {
        uint32_t* p = row(r.top()) + (r.left() + m_origin.x());
        for (int n = r.height(); n > 0; --n, p = next(p))
            std::transform(p, p + r.width(), p, f);
    }

    // Copies the part of `source` placed at `at` that lies within `clip`, which lies within
    // the image; `source` has the image's format.
    void copy(const QImage& source, QPoint at, QRect clip)
    {
        const QRect part = QRect(at, source.size()) & clip;
        if (part.isEmpty())
            return;
        const qsizetype sourceLine = source.bytesPerLine();
        const uchar* from = source.constBits() + (part.top() - at.y()) * sourceLine
            + (part.left() - at.x()) * qsizetype(sizeof(uint32_t));
        uint32_t* to = row(part.top()) + (part.left() + m_origin.x());
        for (int n = part.height(); n > 0; --n, from += sourceLine, to = next(to))
            copyRow(to, reinterpret_cast<const uint32_t*>(from), part.width());
    }

private:
    RasterPixels(uchar* bits, qsizetype bytesPerLine, QImage::Format format, QPoint origin)
        : m_bits(bits)
        , m_bytesPerLine(bytesPerLine)
        , m_format(format)
        , m_origin(origin)
    {
    }

    uint32_t* row(int y) const
    {
        return reinterpret_cast<uint32_t*>(m_bits + (y + m_origin.y()) * m_bytesPerLine);
    }
    // A row of a glyph cell is a few pixels: copied in register-sized moves, which costs a
    // fraction of a call to copy memory.
    static void copyRow(uint32_t* to, const uint32_t* from, int n)
    {
        if (n > 32) {
            std::memcpy(to, from, size_t(n) * sizeof(uint32_t));
            return;
        }
        for (; n >= 4; n -= 4, to += 4, from += 4)
            std::memcpy(to, from, 4 * sizeof(uint32_t));
        if (n & 2) {
            std::memcpy(to, from, 2 * sizeof(uint32_t));
            to += 2;
            from += 2;
        }
        if (n & 1)
            *to = *from;
    }

    uint32_t* next(uint32_t* p) const
    {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uchar*>(p) + m_bytesPerLine);
    }

    uchar* m_bits;
    qsizetype m_bytesPerLine;
    QImage::Format m_format;
    QPoint m_origin; // where the painter's origin lies on the image
};
