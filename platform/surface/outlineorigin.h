#pragma once
// Glyphs that Qt fills as paths, placed the same whatever was drawn before them.
//
// Qt renders a glyph at a fraction of a pixel by setting that fraction as an offset on the
// font file's FreeType face, which every size of the face shares on a thread, and leaves it
// there. It takes the outlines of glyphs it fills as paths through the same face, so a large
// glyph drawn after a small one at a fraction comes out moved by part of a font unit: a few
// grey levels at its edges, depending on what the thread drew before. Qt sets the offset
// back to nothing only where it makes a font of the face afresh.

#include <QPointF>

class QGlyphRun;
class QPainter;

// Draws `run` with its baseline at `at`, as QPainter::drawGlyphRun does, for a run whose
// glyphs Qt fills as paths: the offset on its face is set back to nothing first, so that the
// outlines are taken exactly as on a fresh thread. Every glyph run that Qt fills as paths is
// drawn through here.
void drawGlyphRunAsPaths(QPainter& painter, QPointF at, const QGlyphRun& run);
