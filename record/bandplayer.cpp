#include "bandplayer.h"

#include "bandreading.h"
#include "fontchange.h"
#include "hiddenops.h"
#include "qpaintersurface.h"

#include <QPainter>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// The surface is made anew at each Begin; the state is put on it only when something is
// drawn with it: a change of font costs more than most drawing.
class BandPlayer final : public BandVisitor {
public:
    BandPlayer(const PageRecord& record, QPainter& painter, const PainterFacts& facts,
        const GlyphCaches& caches, const SurfaceDevice& device, const DrawingSettings& settings, QRect clip,
        const HiddenOps* hidden)
        : m_record(record)
        , m_painter(painter)
        , m_facts(facts)
        , m_caches(caches)
        , m_device(device)
        , m_settings(settings)
        , m_clip(clip)
        , m_hidden(hidden)
    {
    }

    void begin() override
    {
        m_surface.reset();
        m_surface.emplace(
            m_painter, m_facts, m_caches, m_device, m_clip, Qt::white, std::function<void()>(), m_settings);
        m_applied = PageRecord::State {};
    }

    void line(const PageRecord::State& state, const recordop::Line& op) override
    {
        if (!m_surface)
            return; // nothing draws before the first surface
        if (m_applied.penWidth != state.penWidth)
            m_surface->setPenWidth(m_applied.penWidth = state.penWidth);
        m_surface->moveTo(op.from);
        m_surface->lineTo(op.to);
    }

    void fill(const PageRecord::State& state, const recordop::Fill& op) override
    {
        if (passedOver() || !m_surface)
            return;
        applyBrush(state);
        m_surface->fillRect(op.rect);
    }

    void text(const PageRecord::State& state, const recordop::Text& op) override
    {
        if (passedOver() || !m_surface)
            return;
        applyBrush(state);
        applyFont(state);
        if (op.turned())
            m_surface->textOutRotated(op.at, op.text, op.escapement);
        else
            m_surface->textOut(op.at, op.text);
    }

    // The player and the hiding pass read the band alike (bandreading.h), so the player
    // meets each text and fill the pass marked, once; where it does not, the marks belong
    // to other operations than those they would pass over.
    void checkMarksMet() const
    {
        if (m_hidden && m_met != m_hidden->hidden.size())
            throw std::logic_error("the band holds other texts and fills than its hiding pass marked");
    }

private:
    // Whether the next text or fill is one the hiding pass marked.
    bool passedOver()
    {
        if (!m_hidden)
            return false;
        const size_t i = m_met++;
        return i < m_hidden->hidden.size() && m_hidden->hidden[i];
    }

    void applyBrush(const PageRecord::State& state)
    {
        if (m_applied.brush != state.brush)
            m_surface->setBrushColor(m_applied.brush = state.brush);
    }

    void applyFont(const PageRecord::State& state)
    {
        changeFont(
            m_record, m_applied.font, state.font,
            [&](const QString& face, int32_t height) { m_surface->setStartFont(face, height); },
            [&](int32_t points) { m_surface->setFontSize(points); });
    }

    const PageRecord& m_record;
    QPainter& m_painter;
    const PainterFacts& m_facts;
    GlyphCaches m_caches;
    SurfaceDevice m_device;
    DrawingSettings m_settings;
    QRect m_clip;
    const HiddenOps* m_hidden;
    std::optional<QPainterSurface> m_surface;
    PageRecord::State m_applied; // as the surface has it
    size_t m_met = 0; // texts and fills
};

} // namespace

void playBand(const PageRecord& record, int band, QPainter& painter, const PainterFacts& facts,
    const GlyphCaches& caches, const SurfaceDevice& device, const DrawingSettings& settings, QRect clip,
    const HiddenOps* hidden)
{
    BandPlayer player(record, painter, facts, caches, device, settings, clip, hidden);
    readBand(record, band, player);
    player.checkMarksMet();
}
