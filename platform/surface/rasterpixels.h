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

class QPainter;

class RasterPixels {
public:
    // The pixels behind `painter`, when drawing on them directly within `clip` is the same
    // as drawing through the painter: the painter paints on a 32-bit raster image, moved by
    // whole pixels if at all, with no opacity or composition of its own and no clip
    // narrower than `clip`, which lies within the image. Coordinates are the painter's.
    // The painter's state must stay so while the pixels are used.
    static std::optional<RasterPixels> forPainter(QPainter& painter, QRect clip);

    // The pixels of the image behind `painter`, in the image's own coordinates, whatever the
    // painter's transform: a 32-bit raster image, painted with no opacity, composition or
    // clip of the painter's own.
    static std::optional<RasterPixels> ofImage(QPainter& painter);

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

    // Whether blendCoverage blends as the painter would: its formats are those whose pixels
    // the painter blends as premultiplied colours.
    bool blendsCoverage() const
    {
        return m_format == QImage::Format_RGB32 || m_format == QImage::Format_ARGB32_Premultiplied;
    }

    // Draws black at the coverage of `coverage` (an alpha-only image) placed at `at`, within
    // `clip`, which lies within the image: what the painter draws for the same black as a
    // premultiplied image, to the bit. The painter blends a pixel of coverage a over a
    // pixel p as a's black plus p scaled by 255 - a, each channel rounded as below, and
    // leaves p where a is 0.
    void blendCoverage(const QImage& coverage, QPoint at, QRect clip)
    {
        const QRect part = QRect(at, coverage.size()) & clip;
        if (part.isEmpty())
            return;
        const qsizetype sourceLine = coverage.bytesPerLine();
        const uchar* from
            = coverage.constBits() + (part.top() - at.y()) * sourceLine + (part.left() - at.x());
        uint32_t* to = row(part.top()) + (part.left() + m_origin.x());
        for (int n = part.height(); n > 0; --n, from += sourceLine, to = next(to)) {
            for (int x = 0; x < part.width(); ++x) {
                const uint32_t a = from[x];
                if (a == 255)
                    to[x] = 0xff000000u;
                else if (a != 0)
                    to[x] = (a << 24) + scaled(to[x], 255 - a);
            }
        }
    }

private:
    // Each channel of `p` times `a` / 255, rounded as the painter rounds it.
    static uint32_t scaled(uint32_t p, uint32_t a)
    {
        uint32_t rb = (p & 0xff00ffu) * a;
        rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
        uint32_t ag = ((p >> 8) & 0xff00ffu) * a;
        ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
        return ag | rb;
    }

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
