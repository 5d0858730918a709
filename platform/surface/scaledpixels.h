#pragma once
// The pixels of an image that a painter paints on scaled, by the same factor both ways, and
// moved: a zoom, a device pixel ratio. Opaque fills and lines along an axis are written
// directly, on exactly the pixels that Qt's raster engine gives them under that transform,
// which are computed here as the engine computes them:
// - a filled rectangle: its edges mapped to the device and rounded;
// - a line whose pen is a device pixel wide or less (the engine's cosmetic stroker): its
//   ends mapped and taken to 26.6 fixed point, the pixels from the first end's rounded
//   place to the last's, in the row or column the line's fixed-point place falls in;
// - a wider line (the engine's rasterizer): the pixels whose centres lie within the
//   rectangle of the line's mapped ends and the pen's width, in the rasterizer's own
//   arithmetic, rounding error and all.
// A line that the engine cuts to its own clip first is left to the painter: the cut moves
// its edges by rounding.

#include "rasterpixels.h"

#include <QLineF>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <optional>

class PainterFacts;

class ScaledPixels {
public:
    // The pixels behind a painter in `facts`, when it paints on a 32-bit raster image (see
    // RasterPixels::ofImage) through a transform that scales both ways by the same positive
    // factor, other than 1, and moves. Pixels are written within `clip` (in the painter's
    // coordinates) mapped outwards to whole pixels. The painter's state must stay so while
    // the pixels are used.
    static std::optional<ScaledPixels> forPainter(const PainterFacts& facts, QRect clip);

    std::optional<uint32_t> pixelOf(const QColor& color) const { return m_pixels.pixelOf(color); }

    // Fills `r`, in the painter's coordinates, with `pixel` as the painter would.
    void fill(const QRect& r, uint32_t pixel)
    {
        const QRect pixels = filledPixels(r) & m_writable;
        if (!pixels.isEmpty())
            m_pixels.fill(pixels, pixel);
    }

    // The pixels Qt fills for `r`, in the painter's coordinates, writable or not.
    QRect filledPixels(const QRectF& r) const;
    // Copies the part of `source` placed at `at`, in the image's own pixels, that lies within
    // the writable pixels; `source` has the image's format.
    void copy(const QImage& source, QPoint at) { m_pixels.copy(source, at, m_writable); }

    QImage::Format format() const { return m_pixels.format(); }
    // The painter's transform to the image's pixels.
    const QTransform& toDevice() const { return m_toDevice; }

    // Strokes `line`, which runs along an axis, in black (whose pixel is `black`) by a solid
    // flat-capped pen of `penWidth` units (0: a cosmetic pen), as the painter would; false,
    // drawing nothing, where the painter must draw it. A pen thinner than a device pixel the
    // painter draws a pixel wide, in black only partly opaque.
    bool strokeAxisLine(const QLineF& line, int penWidth, uint32_t black);

private:
    ScaledPixels(RasterPixels pixels, const QTransform& toDevice, QRect image, QRect writable);

    std::optional<QRect> cosmeticLinePixels(QPointF a, QPointF b) const;
    std::optional<QRect> rasterizedLinePixels(QPointF a, QPointF b, double width) const;

    RasterPixels m_pixels; // in the image's own pixels
    QTransform m_toDevice;
    QRect m_image; // the engine's device rectangle
    QRect m_writable; // the clip's pixels within the image
};
