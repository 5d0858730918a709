#include "glyphrundrawer.h"

#include "glyphdrawing.h"
#include "outlineorigin.h"
#include "picturetext.h"

#include <QGlyphRun>
#include <QPainter>

GlyphRunDrawer::GlyphRunDrawer(QPainter& painter, TextFace& face)
    : m_painter(painter)
    , m_textFace(face)
{
}

// Qt draws the glyphs; a painter that records keeps what it can of them as characters.
void GlyphRunDrawer::draw(QPointF origin, std::string_view bytes)
{
    if (recordsPicture(m_painter))
        drawAsCharacters(m_painter, m_textFace, origin, bytes,
            [this](QPointF at, std::string_view glyphs) { drawRuns(at, glyphs); });
    else
        drawRuns(origin, bytes);
}

// One glyph run per stretch of bytes whose glyphs come from the same face. The runs share
// the painter's arrays, which Qt reads without copying them.
void GlyphRunDrawer::drawRuns(QPointF origin, std::string_view bytes)
{
    const QPointF baseline = origin + QPointF(0, m_textFace.ascent());
    const bool paths = glyphDrawing(m_textFace.font().pixelSize(), m_painter) != GlyphDrawing::Cached;
    int font = -1;
    int x = 0;
    auto endRun = [&] {
        if (m_runIndexes.empty())
            return;
        QGlyphRun run;
        run.setRawFont(m_textFace.glyphFont(font).drawn);
        run.setRawData(m_runIndexes.data(), m_runPositions.data(), int(m_runIndexes.size()));
        if (paths)
            drawGlyphRunAsPaths(m_painter, baseline, run);
        else
            m_painter.drawGlyphRun(baseline, run);
        m_runIndexes.clear();
        m_runPositions.clear();
    };
    for (const char c : bytes) {
        const TextFace::Glyph& glyph = m_textFace.knownGlyph(static_cast<unsigned char>(c));
        if (glyph.font != font) {
            endRun();
            font = glyph.font;
        }
        m_runIndexes.push_back(glyph.index);
        m_runPositions.emplace_back(x, 0);
        x += glyph.drawAdvance;
    }
    endRun();
}
