#pragma once
// Black at a coverage (an alpha-only image, one byte a pixel) blended straight into the
// pixels of a raster page: what QPainter::drawImage gives for the same black as a
// premultiplied ARGB32 image, to the bit, on the page formats the painter blends so:
// - RGB32 and ARGB32_Premultiplied: a pixel p under coverage a becomes a's black plus each
//   channel of p times 255 - a, divided by 255 as the painter divides (x + x / 256 + 128)
//   / 256, four pixels at a time;
// - Grayscale8: the painter's own result for each grey level and coverage, taken once from
//   the painter into a table.
// A painter whose state the blend cannot reproduce (a transform, a clip that is not a
// rectangle, an opacity or composition of its own, another format or engine) draws the
// image itself.

#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>

class QPainter;

class CoverageBlend {
public:
    // Whether coverage is blended on pages of `format`.
    static bool blendsOn(QImage::Format format);

    // The pixels behind `painter`, when blending on them is the same as the painter's drawing
    // of the image: a raster image of a format blended on, no transform to its pixels, no
    // opacity or composition of the painter's own, and a clip that is none or one rectangle.
    // The painter's state must stay so while the blend is used.
    static std::optional<CoverageBlend> forPainter(QPainter& painter);

    // The pixels of `image` (of a format blended on), written within `clip` only.
    CoverageBlend(QImage& image, const QRect& clip);

    // Blends `coverage` (Format_Alpha8) with its top-left pixel at `at`, within the clip.
    void blend(const QImage& coverage, QPoint at) const;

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
