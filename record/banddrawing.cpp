#include "banddrawing.h"

#include "covers.h"
#include "pagerecordrun.h"
#include "qpaintersurface.h"
#include "recordbytes.h"
#include "textface.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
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
//
// A text or fill whose marks within the clip box all lie under a later text's cell or a
// later fill is passed over: those paint every pixel they cover with the brush, whatever was
// there. Where the band's cells and fills cover enough (PageRecord::hidingPays), a first
// reading of the steps measures where each text and fill can mark and what it covers
// (Reach), and finds those that later ones hide; the second reading draws the rest. Pages
// that draw over themselves many times, labels written on labels, cost then about what
// they show.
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
        // A later cover hides pixels where the surface's units are the page's pixels, moved
        // by whole pixels at most.
        const QTransform toDevice = painter.deviceTransform();
        m_hides = toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == std::floor(toDevice.dx())
            && toDevice.dy() == std::floor(toDevice.dy()) && record.hidingPays(band);
        m_startFace = painter.font().family();
    }

    void draw()
    {
        if (m_hides) {
            m_reading = true;
            readSteps();
            m_reading = false;
            findHidden();
        }
        readSteps();
    }

    size_t passedOver() const { return m_passedOver; }

private:
    // Where an operation can mark, within the clip box, and what it covers with the brush.
    struct Reach {
        QRect marks;
        QRect covers;
    };
    // A band of more operations than this (a page of millions of lines at a low resolution)
    // is drawn whole: the reaches would take more memory than they save time.
    static constexpr size_t kMostReaches = size_t(1) << 16;

    // The band's steps in the order drawn: its own, and its group's where they come in.
    void readSteps()
    {
        m_operation = 0;
        m_surfaceNumber = 0;
        RunReader own(m_record.bandSteps(m_band).chunks);
        RunReader group(m_record.groupSteps(m_band).chunks);
        RunState ownState;
        RunState groupState;
        while (!givenUp() && own.more()) {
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

    // Whether the first reading stopped at more operations than are looked at.
    bool givenUp() const { return m_reading && tooMany(); }
    // Whether the band has more operations than are looked at.
    bool tooMany() const { return m_reaches.size() == kMostReaches; }

    // Whether an operation that touches the band, reaching `reach`, is to be drawn; on the
    // first reading, none is, and its reach is kept.
    bool drawn(const Reach& reach)
    {
        if (m_reading) {
            if (!tooMany())
                m_reaches.push_back(reach);
            return false;
        }
        return m_hidden.empty() || !m_hidden[m_operation++];
    }

    // From the last operation back: each whose marks lie within what a later one covers is
    // hidden (see Covers for which covers are looked in).
    void findHidden()
    {
        if (tooMany()) {
            std::vector<Reach>().swap(m_reaches);
            return;
        }
        m_hidden.assign(m_reaches.size(), false);
        Covers covers(m_clip);
        for (size_t i = m_reaches.size(); i-- > 0;) {
            const Reach& reach = m_reaches[i];
            if (covers.hides(reach.marks)) {
                m_hidden[i] = true;
                ++m_passedOver;
            } else if (!reach.covers.isEmpty()) {
                covers.add(reach.covers);
            }
        }
        m_reaches.clear();
    }

    // The part of the rectangle from (left, top) to (right, bottom), exclusive, within the
    // clip box.
    QRect withinClip(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        left = std::max<int64_t>(left, m_clip.left());
        top = std::max<int64_t>(top, m_clip.top());
        right = std::min<int64_t>(right, int64_t { m_clip.right() } + 1);
        bottom = std::min<int64_t>(bottom, int64_t { m_clip.bottom() } + 1);
        if (left >= right || top >= bottom)
            return {};
        return QRect(int(left), int(top), int(right - left), int(bottom - top));
    }

    // The group's next `count` operations, those that touch the band drawn.
    void drawGroup(RunReader& group, RunState& state, uint64_t count)
    {
        const int groupFirst = m_band / PageRecord::kGroupBands * PageRecord::kGroupBands;
        while (!givenUp() && count > 0 && group.more()) {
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
        if (surface != m_surfaceNumber && m_reading) {
            m_measure.reset();
            m_surfaceNumber = surface;
        } else if (surface != m_surfaceNumber) {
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
        // Lines are always drawn: most cost less than looking whether a later cover hides
        // them would, and a page of millions of them would make the reaches large.
        if (draw && !m_reading)
            drawLine(run.wanted, from, run.last);
    }

    void fill(Reader& r, RunState& run, bool draw)
    {
        DeviceRect rect;
        rect.left = int32_t(r.signedNumber());
        rect.top = int32_t(r.signedNumber());
        rect.right = int32_t(r.signedNumber());
        rect.bottom = int32_t(r.signedNumber());
        if (!draw)
            return;
        Reach reach;
        if (m_reading) {
            reach.marks = withinClip(rect.left, rect.top, rect.right, rect.bottom);
            reach.covers = reach.marks;
        }
        if (drawn(reach))
            drawFill(run.wanted, rect);
    }

    // A text, its length kept after its place unless given (a short text's, in its step).
    void text(bool rotated, std::optional<size_t> length, Reader& r, RunState& run, bool draw)
    {
        const DevicePoint at = pointFrom(r, run.last);
        const auto escapement = rotated ? int32_t(r.signedNumber()) : 0;
        const std::string_view text = r.bytes(length ? *length : size_t(r.number()));
        run.last = at;
        if (!draw)
            return;
        if (drawn(m_reading ? textReach(run.wanted.font, at, text, rotated) : Reach {}))
            drawText(run.wanted, at, text, rotated, escapement);
    }

    // Where a text can mark and what its opaque cell covers, measured in the font the band's
    // surface will draw it in (see applyFont), on the band's device. A turned text covers
    // nothing; its marks are within its reach of its anchor.
    Reach textReach(const PageRecord::Font& font, DevicePoint at, std::string_view text, bool rotated)
    {
        TextFace& face = measuredIn(font);
        Reach reach;
        if (text.empty())
            return reach;
        if (rotated) {
            const auto [top, bottom] = face.turnedTextRows(at, text);
            const auto span = int64_t(std::ceil(face.textReach(text))) + kTurnedRowsSpare;
            reach.marks = withinClip(at.x - span, top, at.x + span + 1, bottom);
            return reach;
        }
        const TextFace::Marks marks = face.textMarks(text);
        reach.marks
            = withinClip(at.x + marks.left, at.y + marks.top, at.x + marks.right, at.y + marks.bottom);
        reach.covers = withinClip(
            at.x, at.y, int64_t { at.x } + face.drawnWidth(text), int64_t { at.y } + face.cellHeight());
        return reach;
    }

    // The measuring face, in `font` as applyFont puts it on the surface, which starts a
    // surface in the painter's face.
    TextFace& measuredIn(const PageRecord::Font& font)
    {
        QPaintDevice& device = *m_painter.device();
        if (!m_measure) {
            m_measure.emplace(m_device.fontDpi);
            m_measure->setStartFont(m_startFace, 0, device);
            m_measured = {};
        }
        changeFont(
            m_measured, font,
            [&](const QString& face, int32_t height) { m_measure->setStartFont(face, height, device); },
            [&](int32_t points) { m_measure->setFontSize(points, device); });
        return *m_measure;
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
        changeFont(
            m_applied.font, state.font,
            [&](const QString& face, int32_t height) { m_surface->setStartFont(face, height); },
            [&](int32_t points) { m_surface->setFontSize(points); });
    }

    // Takes a font from `had` to `wanted` through `startFont` and `fontSize`, the surface's or
    // the measuring face's, so that both come to the same font.
    template <typename StartFont, typename FontSize>
    void changeFont(
        PageRecord::Font& had, const PageRecord::Font& wanted, StartFont startFont, FontSize fontSize)
    {
        if (had == wanted)
            return;
        const bool newStart = wanted.face != had.face || wanted.height != had.height;
        if (wanted.face >= 0 && (newStart || !wanted.points))
            startFont(m_record.face(wanted.face), wanted.height);
        if (wanted.points)
            fontSize(*wanted.points);
        had = wanted;
    }

    const PageRecord& m_record;
    int m_band;
    QPainter& m_painter;
    SurfaceDevice m_device;
    DrawingSettings m_settings;
    QRect m_clip;
    std::optional<QPainterSurface> m_surface;
    uint64_t m_surfaceNumber = 0;
    bool m_hides = false; // whether operations may be passed over
    QString m_startFace; // the painter's, which a surface starts in
    std::optional<TextFace> m_measure; // on the first reading, as the surface would be
    PageRecord::Font m_measured; // as m_measure has it
    bool m_reading = false; // the first reading of the steps
    std::vector<Reach> m_reaches; // of each operation touching the band, on the first reading
    size_t m_passedOver = 0;
    std::vector<bool> m_hidden; // of each operation touching the band
    size_t m_operation = 0; // the next one's index
    PageRecord::State m_applied; // as the surface has it
};

} // namespace

size_t drawPageRecord(const PageRecord& record, int band, QPainter& painter, const SurfaceDevice& device,
    const DrawingSettings& settings, QRect clip)
{
    if (clip.isEmpty())
        return 0;
    BandDrawing drawing(record, band, painter, device, settings, clip);
    drawing.draw();
    return drawing.passedOver();
}
