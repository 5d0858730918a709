#pragma once
// Text on a painter that records rather than draws (a QPicture, such as the sheets a print
// preview keeps). Qt keeps a glyph run there as the outlines of its glyphs, kilobytes a
// text, but a text drawn as characters as its characters and font, which are laid out
// again as the picture is shown. The glyphs that Qt lays out from their characters to the
// same glyph, at the same place within a fraction of a device unit, are drawn so, a few
// characters a text: shown at a zoom, a text is laid out at the font's rounded size on the
// screen, and its characters lie up to a fraction of an advance from their places.

#include "textface.h"

#include <QPointF>

#include <functional>
#include <string_view>

class QPainter;

// Whether `painter` records what it draws.
bool recordsPicture(const QPainter& painter);

// Draws the glyphs of `bytes` side by side at their whole advances in `face`'s font in use,
// which is the painter's, the cell's top-left corner at `origin`: as characters where Qt's
// layout gives the face's own glyph, each stretch of the others through `asGlyphs` with
// the top-left corner of its first glyph's cell.
void drawAsCharacters(QPainter& painter, TextFace& face, QPointF origin, std::string_view bytes,
    const std::function<void(QPointF origin, std::string_view bytes)>& asGlyphs);
