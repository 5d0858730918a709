#include "pagerecord.h"

#include "qpaintersurface.h"
#include "recordbytes.h"
#include "strokereach.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

using recordbytes::Reader;
using recordbytes::Writer;

// A piece of a run of steps, never cut in the middle of a step.
struct PageRecord::Chunk {
    std::unique_ptr<uint8_t[]> data;
    size_t used = 0;
    size_t capacity = 0;
};

// The steps of a band or of a group of bands, and what its last steps left: the surface,
// the state and the line's end. `groupOps` counts, for a group, the operations kept; for a
// band, those of its group that come before its next.
struct PageRecord::Run {
    std::vector<Chunk> chunks;
    uint64_t surface = 0;
    State state;
    DevicePoint last {};
    uint64_t groupOps = 0;
};

namespace {

// A band's first chunk is small (a band of a large page holds little), each next one
// twice the last, up to this.
constexpr size_t kFirstChunk = 1024;
constexpr size_t kLargestChunk = 64 * 1024;
// The most bytes the state before an operation and the operation take, but for a text's own.
constexpr size_t kMaxStepsBytes = 1 + 4 * (1 + 2 * recordbytes::kMaxNumberBytes);
constexpr size_t kMaxOperationBytes = 1 + 5 * recordbytes::kMaxNumberBytes;

bool isGrey(Rgb c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); }

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

void step(Writer& w, PageRecord::Step s) { w.byte(uint8_t(s)); }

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
            line(s == Step::LineOn, r, run, draw);
            return true;
        case Step::Fill:
            fill(r, run, draw);
            return true;
        case Step::Text:
        case Step::TextRotated:
            text(s == Step::TextRotated, r, run, draw);
            return true;
        case Step::CatchUp:
        case Step::Rows:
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

    // A line from its own start, or on from the end of the run's last.
    void line(bool on, Reader& r, RunState& run, bool draw)
    {
        const DevicePoint from = on ? run.last : pointFrom(r, run.last);
        run.last = pointFrom(r, from);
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

    void text(bool rotated, Reader& r, RunState& run, bool draw)
    {
        const DevicePoint at = pointFrom(r, run.last);
        const auto escapement = rotated ? int32_t(r.signedNumber()) : 0;
        const std::string_view text = r.bytes(size_t(r.number()));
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

PageRecord::PageRecord(RecordBands bands) { setBands(bands); }

PageRecord::~PageRecord() = default;
PageRecord::PageRecord(PageRecord&&) noexcept = default;
PageRecord& PageRecord::operator=(PageRecord&&) noexcept = default;

void PageRecord::setBands(const RecordBands& bands)
{
    m_bands = bands;
    m_bands.count = std::max(1, bands.count);
    clear();
}

void PageRecord::clear()
{
    m_bandSteps.clear();
    m_bandSteps.resize(size_t(m_bands.count));
    m_groupSteps.clear();
    m_groupSteps.resize(size_t((m_bands.count + kGroupBands - 1) / kGroupBands));
    m_state = State {};
    m_surface = 0;
    m_faces.clear();
    m_colour = false;
}

std::pair<int, int> PageRecord::bandsOf(int64_t top, int64_t bottom) const
{
    top = std::max(top, m_bands.clipTop);
    bottom = std::min(bottom, m_bands.clipBottom);
    if (top >= bottom)
        return { 0, 0 };
    if (m_bands.rows <= 0)
        return { 0, 1 };
    const int64_t first = std::max<int64_t>(floorDiv(top - m_bands.top, m_bands.rows), 0);
    const int64_t last
        = std::min<int64_t>(floorDiv(bottom - 1 - m_bands.top, m_bands.rows), m_bands.count - 1);
    if (first > last)
        return { 0, 0 };
    return { int(first), int(last + 1) };
}

// An operation of one or two bands goes to each; a taller one to each group it touches,
// after the bands it touches there. A band's next step then says how many of its group's
// operations come first.
template <typename Write> void PageRecord::keep(int first, int end, uint8_t needs, size_t bytes, Write write)
{
    if (end - first <= 2) {
        for (int i = first; i < end; ++i) {
            Run& run = m_bandSteps[size_t(i)];
            Run& group = m_groupSteps[size_t(i / kGroupBands)];
            const uint64_t catchUp = group.groupOps - run.groupOps;
            run.groupOps = group.groupOps;
            Writer w(prepare(run, needs, bytes, catchUp));
            write(w, run);
            run.chunks.back().used = size_t(w.at() - run.chunks.back().data.get());
        }
        return;
    }
    for (int g = first / kGroupBands; g <= (end - 1) / kGroupBands; ++g) {
        Run& group = m_groupSteps[size_t(g)];
        Writer w(prepare(group, needs, bytes + 1 + 2 * recordbytes::kMaxNumberBytes, 0));
        const int start = g * kGroupBands;
        step(w, Step::Rows);
        w.number(uint64_t(std::max(first, start) - start));
        w.number(uint64_t(std::min(end, start + kGroupBands) - start));
        write(w, group);
        group.chunks.back().used = size_t(w.at() - group.chunks.back().data.get());
        ++group.groupOps;
    }
}

uint8_t* PageRecord::prepare(Run& run, uint8_t needs, size_t bytes, uint64_t catchUp)
{
    const size_t room = kMaxStepsBytes + 1 + recordbytes::kMaxNumberBytes + bytes;
    if (run.chunks.empty() || run.chunks.back().capacity - run.chunks.back().used < room) {
        const size_t grown
            = run.chunks.empty() ? kFirstChunk : std::min(2 * run.chunks.back().capacity, kLargestChunk);
        const size_t capacity = std::max(grown, room);
        run.chunks.push_back({ std::make_unique_for_overwrite<uint8_t[]>(capacity), 0, capacity });
    }
    Chunk& chunk = run.chunks.back();
    Writer w(chunk.data.get() + chunk.used);
    if (catchUp > 0) { // before any Begin: the group's operations came before this surface's
        step(w, Step::CatchUp);
        w.number(catchUp);
    }
    if (run.surface != m_surface) {
        step(w, Step::Begin);
        w.number(m_surface);
        run.surface = m_surface;
        run.state = State {};
        run.last = {};
    }
    State& had = run.state;
    if ((needs & kPen) && had.penWidth != m_state.penWidth) {
        step(w, Step::PenWidth);
        w.signedNumber(had.penWidth = m_state.penWidth);
    }
    if ((needs & kBrush) && had.brush != m_state.brush) {
        step(w, Step::Brush);
        w.number(had.brush = m_state.brush);
    }
    if ((needs & kFont) && had.font != m_state.font) {
        const Font& wanted = m_state.font;
        if (had.font.face != wanted.face || had.font.height != wanted.height || !wanted.points) {
            step(w, Step::StartFont);
            w.signedNumber(wanted.face);
            w.signedNumber(wanted.height);
            had.font = { wanted.face, wanted.height, std::nullopt };
        }
        if (wanted.points && had.font.points != wanted.points) {
            step(w, Step::FontSize);
            w.signedNumber(*wanted.points);
        }
        had.font = wanted;
    }
    chunk.used = size_t(w.at() - chunk.data.get());
    return w.at();
}

void PageRecord::begin()
{
    ++m_surface;
    m_state = State {};
}

void PageRecord::startFont(const QString& face, int32_t height)
{
    if (m_faces.empty() || m_faces.back() != face)
        m_faces.push_back(face);
    m_state.font = { int32_t(m_faces.size() - 1), height, std::nullopt };
}

void PageRecord::penWidth(int32_t width) { m_state.penWidth = width; }

void PageRecord::brush(Rgb color)
{
    m_colour |= !isGrey(color);
    m_state.brush = color;
}

void PageRecord::fontSize(int32_t points) { m_state.font.points = points; }

// The rows a line's stroke can cover: its ends' rows widened by the stroke's margin, as the
// band's surface strokes it.
void PageRecord::line(DevicePoint from, DevicePoint to)
{
    const int64_t reach = strokeMargin(strokedPenWidth(m_state.penWidth));
    const auto [first, end]
        = bandsOf(int64_t { std::min(from.y, to.y) } - reach, int64_t { std::max(from.y, to.y) } + reach + 1);
    keep(first, end, kPen, kMaxOperationBytes, [&](Writer& w, Run& run) {
        if (run.last == from) {
            step(w, Step::LineOn);
        } else {
            step(w, Step::Line);
            w.signedNumber(int64_t { from.x } - run.last.x);
            w.signedNumber(int64_t { from.y } - run.last.y);
        }
        w.signedNumber(int64_t { to.x } - from.x);
        w.signedNumber(int64_t { to.y } - from.y);
        run.last = to;
    });
}

void PageRecord::fill(const DeviceRect& r)
{
    const auto [first, end] = bandsOf(std::min(r.top, r.bottom), std::max(r.top, r.bottom));
    keep(first, end, kBrush, kMaxOperationBytes, [&](Writer& w, Run&) {
        step(w, Step::Fill);
        w.signedNumber(r.left);
        w.signedNumber(r.top);
        w.signedNumber(r.right);
        w.signedNumber(r.bottom);
    });
}

void PageRecord::text(DevicePoint at, std::string_view text, int64_t top, int64_t bottom)
{
    textRotated(at, text, 0, top, bottom);
}

void PageRecord::textRotated(
    DevicePoint at, std::string_view text, int32_t escapement, int64_t top, int64_t bottom)
{
    const auto [first, end] = bandsOf(top, bottom);
    keep(first, end, kBrush | kFont, kMaxOperationBytes + text.size(), [&](Writer& w, Run& run) {
        step(w, escapement == 0 ? Step::Text : Step::TextRotated);
        w.signedNumber(int64_t { at.x } - run.last.x);
        w.signedNumber(int64_t { at.y } - run.last.y);
        if (escapement != 0)
            w.signedNumber(escapement);
        w.number(text.size());
        w.bytes(text);
    });
}

size_t PageRecord::stepBytes() const
{
    size_t bytes = 0;
    for (const std::vector<Run>* runs : { &m_bandSteps, &m_groupSteps })
        for (const Run& run : *runs)
            for (const Chunk& chunk : run.chunks)
                bytes += chunk.used;
    return bytes;
}

const PageRecord::Run& PageRecord::bandSteps(int band) const
{
    if (band < 0 || band >= int(m_bandSteps.size()))
        throw std::out_of_range("no such band in the page record");
    return m_bandSteps[size_t(band)];
}

const PageRecord::Run& PageRecord::groupSteps(int band) const
{
    bandSteps(band); // a band there is
    return m_groupSteps[size_t(band / kGroupBands)];
}

void drawPageRecord(const PageRecord& record, int band, QPainter& painter, const SurfaceDevice& device,
    const DrawingSettings& settings, QRect clip)
{
    if (clip.isEmpty())
        return;
    BandDrawing(record, band, painter, device, settings, clip).draw();
}
