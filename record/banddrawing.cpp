#include "banddrawing.h"

#include "bandplayer.h"
#include "hiddenops.h"
#include "painterfacts.h"

#include <QPainter>

namespace {

// Whether band `band` is looked over for what later covers hide: where the surface's units
// are the page's pixels, moved by whole pixels at most, and the band's covers repay it
// (PageRecord::hidingPays).
bool looksOver(const PageRecord& record, int band, const PainterFacts& facts)
{
    return facts.movesByWholePixels() && record.hidingPays(band);
}

} // namespace

size_t drawPageRecord(const PageRecord& record, int band, QPainter& painter, const GlyphCaches& caches,
    const SurfaceDevice& device, const DrawingSettings& settings, QRect clip)
{
    if (clip.isEmpty())
        return 0;
    const PainterFacts facts = PainterFacts::of(painter);
    std::optional<HiddenOps> hidden;
    if (looksOver(record, band, facts))
        hidden = hiddenOps(record, band, clip, { device.fontDpi, painter.device(), painter.font().family() });
    playBand(record, band, painter, facts, caches, device, settings, clip, hidden ? &*hidden : nullptr);
    return hidden ? hidden->count : 0;
}
