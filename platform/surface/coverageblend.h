#pragma once
// Black at a coverage (an alpha-only image, one byte a pixel) blended straight into the
// pixels of a raster page: what QPainter::drawImage gives for the same black as a
// premultiplied ARGB32 image, to the bit, on the page formats the painter blends so:
// - RGB32 and ARGB32_Premultiplied: a pixel p under coverage a becomes a's black plus each
//   channel of p times 255 - a, divided by 255 as the painter divides (x + x / 256 + 128)
//   / 256, by the kernels of blendkernels.h;
// - Grayscale8: the painter's own result for each grey level and coverage, taken once from
//   the painter into a table.
// The coverage of a large glyph is kept as runs (CoverageRuns), which at printer
// resolutions take a third of the image's bytes or less: a glyph's edges are a pixel or two
// wide between stretches of no and of full coverage. A painter whose state the blend cannot
// reproduce (a transform, a clip that is not a rectangle, an opacity or composition of its
// own, another format or engine) draws the image itself.

#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

class PainterFacts;
class QPainter;

// An alpha-only image (Format_Alpha8) kept row by row as runs (or, when small, as it is): a
// stretch without coverage,
// a stretch of full coverage, or a stretch of partial coverage byte by byte (where a
// pixel or two without or with full coverage may lie among the others). A row ends after
// its last covered pixel.
class CoverageRuns {
public:
    CoverageRuns() = default;
    // An image of `plainPixels` pixels or fewer is kept pixel by pixel, with no rows of
    // runs: it is blended faster so, and its runs would save little.
    static constexpr qsizetype kPlainPixels = 4096;
    explicit CoverageRuns(const QImage& coverage, qsizetype plainPixels = kPlainPixels);

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    // The memory the runs take.
    qsizetype sizeInBytes() const
    {
        return qsizetype(m_codes.capacity() + m_rows.capacity() * sizeof(uint32_t));
    }
    // The image the runs were made of.
    QImage toImage() const;

private:
    friend class CoverageBlend;
    // A run is a byte, its kind in the top two bits and its length less 1 in the others,
    // followed by the coverage of each pixel for a partial run.
    enum Kind : uchar { None = 0x00, Full = 0x40, Partial = 0x80 };
    static constexpr int kLongestRun = 64;

    // Calls full(from, to) or partial(from, to, coverage) for the part within [left, right)
    // of each run of row `y` with coverage, x counted from the row's start.
    template <typename OnFull, typename OnPartial>
    void forRuns(int y, int left, int right, OnFull full, OnPartial partial) const;

    QSize m_size;
    std::vector<uint32_t> m_rows; // where each row's runs start in m_codes, and where the last ends
    std::vector<uchar> m_codes;
};

class CoverageBlend {
public:
    // Whether coverage is blended on pages of `format`.
    static bool blendsOn(QImage::Format format);

    // The pixels behind a painter in `facts`, when blending on them is the same as the
    // painter's drawing of the image with its world transform put aside (as the text painter
    // draws glyph images): a raster image of a format blended on, no transform of the
    // device's own, no opacity or composition of the painter's own, and a clip that is none
    // or one rectangle. The painter's state must stay so while the blend is used. The clip
    // is taken as the painter reports it, which is where the raster engine clips for clips
    // set as QRect, QRegion or a path under any transform, but not for a QRectF under a
    // transform that takes its edges off whole pixels (the engine rounds those otherwise): a
    // page painter clipped so must not be given.
    static std::optional<CoverageBlend> forDevice(const PainterFacts& facts);
    // The same for the painter's drawing at its transform as it is, which must be none.
    static std::optional<CoverageBlend> forPainter(QPainter& painter);

    // The pixels of `image` (of a format blended on), written within `clip` only.
    CoverageBlend(QImage& image, const QRect& clip);

    // Blends `coverage` with its top-left pixel at `at`, within the clip.
    void blend(const CoverageRuns& coverage, QPoint at) const;

    // Where pixels are written: the clip within the image.
    const QRect& writable() const { return m_writable; }

private:
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    QImage::Format m_format;
    QRect m_writable;
};

// `coverage` (Format_Alpha8) as the same black in a premultiplied ARGB32 image, for a
// painter to draw. The image's pixels are the calling thread's, valid until its next call.
QImage coverageAsBlack(const QImage& coverage);
