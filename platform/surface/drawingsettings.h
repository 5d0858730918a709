#pragma once
// How a QPainterSurface draws: the fast paths it takes, and where it draws one band of a
// larger page. Handed to the surface where it is made, and to every thread that draws the
// bands of a page; no thread has settings of its own.

#include <QRect>

#include <optional>

struct DrawingSettings {
    // The fast paths. Off, a surface draws as plain painter calls would, lines stroked and
    // glyphs left to Qt: the drawing that the fast paths are held to. On but in tests and
    // the differential fuzz targets.
    bool axisLinesFilled = true; // a line along an axis filled as the rectangle of its pixels
    bool directPixels = true; // fills and glyph cells written straight into an image's pixels
    bool glyphImages = true; // glyphs that Qt fills as paths copied from images (GlyphImages)

    // Where the surface draws one band of a larger page, both in the surface's coordinates:
    // the whole page's device (its paper), so that a glyph the band's edges cut is drawn from
    // the image the whole page would use; and the whole page's clip box, to which the whole
    // page's painter is clipped unless it is the paper, so that a turned text's cell is
    // filled as on the whole page. None on a whole page.
    std::optional<QRect> wholePageArea;
    std::optional<QRect> wholePageClip;

    // Every fast path on, or every one off.
    static DrawingSettings withFastPaths(bool on)
    {
        DrawingSettings settings;
        settings.axisLinesFilled = settings.directPixels = settings.glyphImages = on;
        return settings;
    }
};
