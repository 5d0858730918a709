/*
 * Reads a painter's target image, transform and clip once into a plain value, which then answers
 * questions about them without the painter. The image decides how far the reading goes: without
 * one, the device's own transform and clip keep their defaults.
 */
#include "painterfacts.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// The image behind `painter` where it paints on one through the raster engine with no
// opacity or composition of its own.
QImage* plainImageOf(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image || painter.paintEngine() == nullptr
        || painter.paintEngine()->type() != QPaintEngine::Raster || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return static_cast<QImage*>(device);
}

} // namespace

PainterFacts PainterFacts::of(QPainter& painter)
{
    PainterFacts facts;
    facts.m_image = plainImageOf(painter);
    facts.m_toDevice = painter.deviceTransform();
    facts.m_clips = painter.hasClipping();
    if (facts.m_clips)
        facts.m_clip = painter.clipRegion();
    // Taken while the world transform is still set, as is the clip above, which is therefore in
    // the painter's coordinates.
    const QPaintEngine* engine = painter.paintEngine();
    facts.m_rastersPlainText = engine != nullptr && engine->type() == QPaintEngine::Raster
        && painter.testRenderHint(QPainter::TextAntialiasing) && !painter.viewTransformEnabled()
        && painter.device()->devicePixelRatio() == 1.0;
    if (facts.m_image == nullptr)
        return facts;
    const QTransform world = painter.worldTransform();
    // With no world transform, clipRegion() answers in the device's pixels.
    painter.setWorldTransform(QTransform());
    facts.m_deviceUntransformed = painter.deviceTransform().isIdentity();
    QRect clip = facts.m_image->rect();
    if (facts.m_clips) {
        const QRegion region = painter.clipRegion();
        // An empty region counts as a rectangle too, and gives an empty one: nothing may be drawn.
        if (region.rectCount() <= 1)
            facts.m_deviceClipRect = clip & region.boundingRect();
    } else {
        facts.m_deviceClipRect = clip;
    }
    painter.setWorldTransform(world);
    return facts;
}

bool PainterFacts::movesByWholePixels() const
{
    // A move by 12 passes, one by 12.5 does not.
    return m_toDevice.type() <= QTransform::TxTranslate && m_toDevice.dx() == std::round(m_toDevice.dx())
        && m_toDevice.dy() == std::round(m_toDevice.dy());
}

bool PainterFacts::scalesEvenly() const
{
    // A factor of 2 both ways passes; 2 by 3, or a mirroring -2, does not.
    return m_toDevice.type() == QTransform::TxScale && m_toDevice.m11() == m_toDevice.m22()
        && m_toDevice.m11() > 0;
}
