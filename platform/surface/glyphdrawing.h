#pragma once
// How Qt draws a font's glyphs on a raster device: copied from its glyph cache, or filled as
// paths. Qt's own rule: paths from an em of 64 pixels, after the whole transform to the
// device's pixels (a device pixel ratio included). Qt composes that transform in its own
// order, so where the em comes out at 64 pixels within rounding (a turn at a zoom) either
// side may round the other way: there the surface can't tell, and leaves the glyphs to Qt.

#include <QPainter>
#include <QTransform>

#include <cmath>

enum class GlyphDrawing { Cached, Paths, Unsure };

// The way for a font of `em` pixels drawn by `painter` as it is now.
inline GlyphDrawing glyphDrawing(double em, const QPainter& painter)
{
    constexpr double kRounding = 1e-9;
    const double size = em * em * std::abs(painter.deviceTransform().determinant()) / (64.0 * 64.0);
    if (size < 1 - kRounding)
        return GlyphDrawing::Cached;
    return size >= 1 + kRounding ? GlyphDrawing::Paths : GlyphDrawing::Unsure;
}
