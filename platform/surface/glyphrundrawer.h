#pragma once
// Text left to Qt as glyph runs: one run per stretch of glyphs from the same face, drawn by
// the painter, or filled as paths where Qt itself would fill them so (glyphDrawing,
// outlineorigin.h); a painter that records a picture keeps what it can as characters. One
// of the ways a TextPainter draws, and where the others fall back.

#include "textface.h"

#include <QPointF>

#include <string_view>
#include <vector>

class QPainter;

class GlyphRunDrawer {
public:
    // Draws on `painter` in `face`; both must outlive the drawer.
    GlyphRunDrawer(QPainter& painter, TextFace& face);

    // Draws `bytes` with the top-left corner of its cell at `origin`.
    void draw(QPointF origin, std::string_view bytes);

private:
    void drawRuns(QPointF origin, std::string_view bytes);

    QPainter& m_painter;
    TextFace& m_textFace;
    std::vector<quint32> m_runIndexes; // the glyph run being drawn
    std::vector<QPointF> m_runPositions;
};
