#pragma once
// The caches a text painter draws glyphs from: the glyph cells (GlyphCells) and the glyph
// images (GlyphImages). Each is used by one thread only; whoever owns the thread (a band
// worker, the view, a print or render run) hands its caches in, and the text painter never
// looks them up itself.

#include "glyphcells.h"
#include "glyphimages.h"

struct GlyphCaches {
    GlyphCells& cells;
    GlyphImages& images;

    // The calling thread's own caches: made on the thread's first use, gone with the thread.
    static GlyphCaches ofThisThread()
    {
        return { GlyphCells::forThisThread(), GlyphImages::forThisThread() };
    }
};
