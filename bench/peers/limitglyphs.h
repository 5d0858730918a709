#pragma once
// The big-glyph page's baseline: what drawing it costs when every glyph is an image made
// once and copied to its place.

#include <QRect>

class QPainter;

// Each label's white cell, then its glyphs: the image of 'W', rendered once with QPainter
// at the label size, drawn with QPainter::drawImage wherever a glyph's cell meets `page`
// (the glyphs beyond it are skipped, as the render pass skips them). Returns the number
// of glyph images drawn.
long drawGlyphBlits(QPainter& painter, QRect page, int dpi);
