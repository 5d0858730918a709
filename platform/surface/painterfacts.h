#pragma once
// What a painter lets the surface do by hand, taken from the painter once a page or band:
// the image it paints on and its format, whether its transform only moves or scales, and
// its clip, as a region and, where it is one rectangle, as that rectangle. The direct pixel
// writes (RasterPixels, ScaledPixels), the coverage blend, the text painter and the band
// player each work out from these whether their fast path gives the painter's own drawing;
// none asks the painter again. Asking a painter for its clip costs as much as blending a
// few glyphs, so it is asked once.
//
// The painter's transform, clip, opacity and composition must stay as they were taken while
// the facts are used; a turned text's transform, and a clip set for a moment and put back,
// are the surface's own and come back before the next text.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <optional>

class QPainter;

class PainterFacts {
public:
    // A painter that allows no fast path.
    PainterFacts() = default;

    // `painter` as it is now. On a raster image the painter's world transform is put aside
    // for a moment to take the device's own transform and clip, and put back.
    static PainterFacts of(QPainter& painter);

    // The raster image the painter paints on with no opacity or composition of its own, so
    // that its pixels may be written as the painter writes them; null otherwise.
    QImage* image() const { return m_image; }

    // From the painter's coordinates to the device's pixels.
    const QTransform& toDevice() const { return m_toDevice; }
    // Whether the painter's coordinates are the device's pixels moved by whole pixels if at
    // all.
    bool movesByWholePixels() const;
    // Whether they are the device's pixels scaled by the same positive factor both ways
    // (other than 1) and moved.
    bool scalesEvenly() const;

    // Whether the painter clips, and where, in its coordinates (empty where it does not).
    bool clips() const { return m_clips; }
    const QRegion& clip() const { return m_clip; }

    // With the world transform put aside, on an image(): whether the device's own transform
    // is none, and the clip in the device's pixels where it is one rectangle (the image's
    // where there is no clip); none where it is another shape or there is no image.
    bool deviceUntransformed() const { return m_deviceUntransformed; }
    const std::optional<QRect>& deviceClipRect() const { return m_deviceClipRect; }

    // Whether Qt draws text on the device through the raster engine, antialiased, on the
    // device's pixels as they are (no view transform, a device pixel ratio of 1): so the
    // glyph images may stand in for its glyphs.
    bool rastersPlainText() const { return m_rastersPlainText; }

private:
    QImage* m_image = nullptr;
    QTransform m_toDevice;
    bool m_clips = false;
    QRegion m_clip;
    bool m_deviceUntransformed = false;
    std::optional<QRect> m_deviceClipRect;
    bool m_rastersPlainText = false;
};
