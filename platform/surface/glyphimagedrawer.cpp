#include "glyphimagedrawer.h"

#include "glyphdrawing.h"
#include "glyphimages.h"
#include "glyphrundrawer.h"
#include "painterfacts.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

GlyphImageDrawer::GlyphImageDrawer(QPainter& painter, TextFace& face, GlyphImages& cache,
    GlyphRunDrawer& runs, QRect clip, const DrawingSettings& settings)
    : m_painter(painter)
    , m_textFace(face)
    , m_cache(cache)
    , m_runs(runs)
    , m_clip(clip)
    , m_settings(settings)
{
}

void GlyphImageDrawer::setPainterFacts(const PainterFacts& facts)
{
    m_coverageBlend = m_settings.directPixels ? CoverageBlend::forDevice(facts) : std::nullopt;
    m_rastersPlainText = facts.rastersPlainText();
}

// Whether the glyph images stand in for glyphs that Qt would fill as paths. The images are
// the glyphs at the font's own pixel size turned by `tenths` and scaled by the view's zoom
// (see scale), so the painter must take them to the device's pixels so: turned by
// that angle, scaled the same both ways and moved, nothing else, and a painter without a
// transform must draw on the device's pixels as they are.
bool GlyphImageDrawer::draws(int32_t tenths) const
{
    if (!m_settings.glyphImages || !m_rastersPlainText
        || glyphDrawing(m_textFace.font().pixelSize(), m_painter) != GlyphDrawing::Paths)
        return false;
    const double scale = this->scale();
    QTransform turn;
    turn.scale(scale, scale);
    turn.rotate(-tenths / 10.0);
    const QTransform& toDevice = m_painter.deviceTransform();
    const double same = 1e-9 * scale;
    return toDevice.type() <= QTransform::TxRotate && std::abs(toDevice.m11() - turn.m11()) < same
        && std::abs(toDevice.m12() - turn.m12()) < same && std::abs(toDevice.m21() - turn.m21()) < same
        && std::abs(toDevice.m22() - turn.m22()) < same;
}

// The scale from the surface's units to the device's pixels, for a painter that scales
// the same both ways: 1 but under a zoom.
double GlyphImageDrawer::scale() const
{
    return std::sqrt(std::abs(m_painter.deviceTransform().determinant()));
}

// Each glyph is blended from its image in the glyph cache into its place on the device
// (drawn by the painter where the blend cannot stand in for it), unless it falls wholly
// outside the clip box; one too large to keep is drawn by Qt.
void GlyphImageDrawer::draw(
    QPointF origin, std::string_view bytes, int32_t tenths, const QTransform& surfaceToDevice)
{
    GlyphImages& cache = m_cache;
    const QRect clip = surfaceToDevice.mapRect(QRectF(m_clip)).toAlignedRect();
    // Where the surface draws a band of a larger page, the edges that cut a glyph are the
    // page's, not the band's: the band shows its part of what the whole page shows.
    const QRect device = m_settings.wholePageArea
        ? surfaceToDevice.mapRect(QRectF(*m_settings.wholePageArea)).toAlignedRect()
        : QRect(0, 0, m_painter.device()->width(), m_painter.device()->height());
    const QTransform toDevice = m_painter.worldTransform();
    const double scale = this->scale();
    m_painter.setWorldTransform(QTransform());
    const std::optional<CoverageBlend>& pixels = m_coverageBlend;
    // Nothing changes the painter's clip while the page is drawn but for a moment, put back
    // (fillTurnedCellAsPage): the blend's stays the painter's.
    Q_ASSERT(
        !pixels || CoverageBlend::forPainter(m_painter).value_or(*pixels).writable() == pixels->writable());
    int x = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const Glyph& glyph = m_textFace.knownGlyph(static_cast<unsigned char>(bytes[i]));
        GlyphFont& face = m_textFace.glyphFont(glyph.font);
        if (face.imageFace < 0)
            face.imageFace = cache.faceId(face.drawn);
        QPoint at;
        const GlyphImage* image = cache.find(face.drawn, face.imageFace, glyph.index, tenths,
            toDevice.map(origin + QPointF(x, m_textFace.ascent())), device, at, scale);
        if (image == nullptr) {
            m_painter.setWorldTransform(toDevice);
            m_runs.draw(origin + QPointF(x, 0), bytes.substr(i, 1));
            m_painter.setWorldTransform(QTransform());
        } else if (!image->coverage.isNull() && clip.intersects(QRect(at, image->coverage.size()))) {
            if (pixels)
                pixels->blend(image->coverage, at);
            else
                m_painter.drawImage(at, coverageAsBlack(image->coverage.toImage()));
        }
        x += glyph.drawAdvance;
    }
    m_painter.setWorldTransform(toDevice);
}
