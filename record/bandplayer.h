#pragma once
// The band player: draws a band of a page record, its operations in the order they were
// drawn, through a QPainterSurface, passing over what the hiding pass (hiddenops.h) marked.
// It draws and does nothing else.

#include "drawingsettings.h"
#include "pagerecord.h"
#include "surface.h"

#include <QRect>

class PainterFacts;
struct GlyphCaches;
class QPainter;
struct HiddenOps;

// Draws band `band` of `record` through QPainterSurfaces on `painter` (one for each Begin),
// whose facts `facts` were taken for the band, with glyphs from the band worker's `caches`,
// `device`, `settings` and the clip box
// `clip`, passing over the texts and fills that `hidden` marks (none: draws them all).
// Throws std::logic_error where the band holds other than as many texts and fills as
// `hidden` marks, and as readBand does.
void playBand(const PageRecord& record, int band, QPainter& painter, const PainterFacts& facts,
    const GlyphCaches& caches, const SurfaceDevice& device, const DrawingSettings& settings, QRect clip,
    const HiddenOps* hidden);
