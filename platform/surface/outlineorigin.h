#pragma once
// Glyphs that Qt fills as paths, placed the same whatever was drawn before them.
//
// Qt renders a glyph at a fraction of a pixel by setting that fraction as an offset on the
// font file's FreeType face, which every size of the face shares on a thread, and leaves it
// there. It takes the outlines of glyphs it fills as paths through the same face, so a large
// glyph drawn after a small one at a fraction comes out moved by part of a font unit: a few
// grey levels at its edges, depending on what the thread drew before. Qt sets the offset
// back to nothing only where it makes a font of the face afresh.

#include <QRawFont>

// Sets the offset on `font`'s face back to nothing, so that Qt takes the outlines of the
// glyphs it fills next exactly as on a fresh thread.
void resetOutlineOrigin(const QRawFont& font);
