#include "banddrawing.h"

#include "pagerecordrun.h"
#include "qpaintersurface.h"
#include "recordbytes.h"

#include <QPainter>

#include <limits>
#include <optional>
#include <stdexcept>

using recordbytes::Reader;

namespace {

// Reads a run of steps across its chunks.
class RunReader {
public:
    explicit RunReader(const std::vector<PageRecord::Chunk>& chunks)
        : m_chunks(chunks)
    {
    }
    // Whether a step is left; the reader is then at it.
    bool more()
    {
        while (m_at == m_end) {
            if (m_next == m_chunks.size())
                return false;
            const PageRecord::Chunk& chunk = m_chunks[m_next++];
            m_at = chunk.data.get();
            m_end = m_at + chunk.used;
        }
        return true;
    }
    Reader reader() const { return Reader(m_at); }
    void moveTo(const Reader& r) { m_at = r.at(); }

private:
    const std::vector<PageRecord::Chunk>& m_chunks;
    size_t m_next = 0;
    const uint8_t* m_at = nullptr;
    const uint8_t* m_end = nullptr;
};

// What the steps of one run have set so far.
struct RunState {
    PageRecord::State wanted;
    DevicePoint last {};
    bool touches = true; // the group's next operation touches the band drawn
};

// Draws one band: its own steps, and its group's where they come in between. The surface
// is made anew at each Begin of a later surface; the state steps are put on it only when
// something is drawn with them: a change of font costs more than most drawing.
class BandDrawing {
public:
    BandDrawing(const PageRecord& record, int band, QPainter& painter, const SurfaceDevice& device,
        const DrawingSettings& settings, QRect clip)
        : m_record(record)
        , m_band(band)
        , m_painter(painter)
        , m_device(device)
        , m_settings(settings)
        , m_clip(clip)
    {
    }

    void draw()
    {
        RunReader own(m_record.bandSteps(m_band).chunks);
        RunReader group(m_record.groupSteps(m_band).chunks);
        RunState ownState;
        RunState groupState;
        while (own.more()) {
            Reader r = own.reader();
            const auto s = PageRecord::Step(r.byte());
            if (s == PageRecord::Step::CatchUp) {
                const uint64_t count = r.number();
                own.moveTo(r);
                drawGroup(group, groupState, count);
                continue;
            }
            step(s, r, ownState, true);
            own.moveTo(r);
        }
        drawGroup(group, groupState, std::numeric_limits<uint64_t>::max());
    }

private:
    // The group's next `count` operations, those that touch the band drawn.
    void drawGroup(RunReader& group, RunState& state, uint64_t count)
    {
        const int groupFirst = m_band / PageRecord::kGroupBands * PageRecord::kGroupBands;
        while (count > 0 && group.more()) {
            Reader r = group.reader();
            const auto s = PageRecord::Step(r.byte());
            if (s == PageRecord::Step::Rows) {
                const auto first = int(r.number());
                const auto end = int(r.number());
                state.touches = m_band >= groupFirst + first && m_band < groupFirst + end;
            } else if (step(s, r, state, state.touches)) {
                --count;
            }
            group.moveTo(r);
        }
    }

    // Reads step `s` of a run from `r`, and draws it if it is an operation and `draw`;
    // true for an operation. One handler a kind of step.
    bool step(PageRecord::Step s, Reader& r, RunState& run, bool draw)
    {
        using Step = PageRecord::Step;
        if (s >= Step::ShortText) {
            text(false, size_t(s) - size_t(Step::ShortText), r, run, draw);
            return true;
        }
        switch (s) {
        case Step::Begin:
            begin(r, run);
            return false;
        case Step::StartFont:
            startFont(r, run);
            return false;
        case Step::PenWidth:
            run.wanted.penWidth = int32_t(r.signedNumber());
            return false;
        case Step::Brush:
            run.wanted.brush = Rgb(r.number());
            return false;
        case Step::FontSize:
            run.wanted.font.points = int32_t(r.signedNumber());
            return false;
        case Step::Line:
        case Step::LineOn:
        case Step::LineAcross:
        case Step::LineDown:
        case Step::LineOnAcross:
        case Step::LineOnDown:
            line(s, r, run, draw);
            return true;
        case Step::Fill:
            fill(r, run, draw);
            return true;
        case Step::Text:
        case Step::TextRotated:
            text(s == Step::TextRotated, std::nullopt, r, run, draw);
            return true;
        case Step::CatchUp:
        case Step::Rows:
        case Step::ShortText:
            break;
        }
        throw std::logic_error("a page record step out of place");
    }

    // A surface starts: a new one on the painter, unless the other run began it already.
    void begin(Reader& r, RunState& run)
    {
        const uint64_t surface = r.number();
        if (surface != m_surfaceNumber) {
            m_surface.reset();
            m_surface.emplace(m_painter, m_device, m_clip, Qt::white, std::function<void()>(), m_settings);
            m_applied = PageRecord::State {};
            m_surfaceNumber = surface;
        }
        run.wanted = PageRecord::State {};
        run.last = {};
    }

    static void startFont(Reader& r, RunState& run)
    {
        const auto face = int32_t(r.signedNumber());
        run.wanted.font = { face, int32_t(r.signedNumber()), std::nullopt };
    }

    // A line from its own start, or on from the run's last place; along a row or a column,
    // its end's one delta that is not 0.
    void line(PageRecord::Step s, Reader& r, RunState& run, bool draw)
    {
        using Step = PageRecord::Step;
        const bool on = s == Step::LineOn || s == Step::LineOnAcross || s == Step::LineOnDown;
        const bool across = s == Step::LineAcross || s == Step::LineOnAcross;
        const bool down = s == Step::LineDown || s == Step::LineOnDown;
        const DevicePoint from = on ? run.last : pointFrom(r, run.last);
        const auto x = down ? from.x : int32_t(from.x + r.signedNumber());
        run.last = { x, across ? from.y : int32_t(from.y + r.signedNumber()) };
        if (draw)
            drawLine(run.wanted, from, run.last);
    }

    void fill(Reader& r, RunState& run, bool draw)
    {
        DeviceRect rect;
        rect.left = int32_t(r.signedNumber());
        rect.top = int32_t(r.signedNumber());
        rect.right = int32_t(r.signedNumber());
        rect.bottom = int32_t(r.signedNumber());
        if (draw)
            drawFill(run.wanted, rect);
    }

    // A text, its length kept after its place unless given (a short text's, in its step).
    void text(bool rotated, std::optional<size_t> length, Reader& r, RunState& run, bool draw)
    {
        const DevicePoint at = pointFrom(r, run.last);
        const auto escapement = rotated ? int32_t(r.signedNumber()) : 0;
        const std::string_view text = r.bytes(length ? *length : size_t(r.number()));
        run.last = at;
        if (draw)
            drawText(run.wanted, at, text, rotated, escapement);
    }

    static DevicePoint pointFrom(Reader& r, DevicePoint from)
    {
        const auto x = int32_t(from.x + r.signedNumber());
        return { x, int32_t(from.y + r.signedNumber()) };
    }

    void drawLine(const PageRecord::State& wanted, DevicePoint from, DevicePoint to)
    {
        if (!m_surface)
            return; // nothing draws before the first surface
        if (m_applied.penWidth != wanted.penWidth)
            m_surface->setPenWidth(m_applied.penWidth = wanted.penWidth);
        m_surface->moveTo(from);
        m_surface->lineTo(to);
    }

    void drawFill(const PageRecord::State& wanted, const DeviceRect& rect)
    {
        if (!m_surface)
            return;
        applyBrush(wanted);
        m_surface->fillRect(rect);
    }

    void drawText(const PageRecord::State& wanted, DevicePoint at, std::string_view text, bool rotated,
        int32_t escapement)
    {
        if (!m_surface)
            return;
        applyBrush(wanted);
        applyFont(wanted);
        if (rotated)
            m_surface->textOutRotated(at, text, escapement);
        else
            m_surface->textOut(at, text);
    }

    void applyBrush(const PageRecord::State& wanted)
    {
        if (m_applied.brush != wanted.brush)
            m_surface->setBrushColor(m_applied.brush = wanted.brush);
    }

    // Only the last size set after a start font counts: it alone makes the font.
    void applyFont(const PageRecord::State& state)
    {
        const PageRecord::Font& wanted = state.font;
        if (m_applied.font == wanted)
            return;
        const bool newStart = wanted.face != m_applied.font.face || wanted.height != m_applied.font.height;
        if (wanted.face >= 0 && (newStart || !wanted.points))
            m_surface->setStartFont(m_record.face(wanted.face), wanted.height);
        if (wanted.points)
            m_surface->setFontSize(*wanted.points);
        m_applied.font = wanted;
    }

    const PageRecord& m_record;
    int m_band;
    QPainter& m_painter;
    SurfaceDevice m_device;
    DrawingSettings m_settings;
    QRect m_clip;
    std::optional<QPainterSurface> m_surface;
    uint64_t m_surfaceNumber = 0;
    PageRecord::State m_applied; // as the surface has it
};

} // namespace

void drawPageRecord(const PageRecord& record, int band, QPainter& painter, const SurfaceDevice& device,
    const DrawingSettings& settings, QRect clip)
{
    if (clip.isEmpty())
        return;
    BandDrawing(record, band, painter, device, settings, clip).draw();
}
