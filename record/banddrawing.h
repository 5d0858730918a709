#pragma once
// One band of a PageRecord drawn again: the hiding pass (hiddenops.h), where it pays,
// marks what later texts and fills paint over, and the player (bandplayer.h) draws the rest.

#include "drawingsettings.h"
#include "pagerecord.h"
#include "surface.h"

#include <QRect>

#include <cstddef>

class QPainter;
struct GlyphCaches;

// Draws band `band` of `record` through QPainterSurfaces on `painter` (one for each Begin)
// with glyphs from the drawing thread's `caches`, `device`, `settings` and the clip box
// `clip`, which holds no row outside the band.
// The settings give the whole page's area and clip box (see DrawingSettings). The painter
// is set up as for the whole page and clipped to the band's rows as well; the pixels within
// `clip` are those the whole page, drawn with the same fast paths, has there. Rows outside
// the band may be drawn on too. A text or fill that marks nothing within `clip` that a later
// text's cell or fill does not cover again is passed over; returns how many were.
size_t drawPageRecord(const PageRecord& record, int band, QPainter& painter, const GlyphCaches& caches,
    const SurfaceDevice& device, const DrawingSettings& settings, QRect clip);
