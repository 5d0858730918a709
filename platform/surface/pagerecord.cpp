/*
 * Files the drawing operations of a page into the horizontal bands whose rows they can touch, as
 * compact byte steps, and plays one band back through a surface. State setters such as brush only
 * change the current state; line, fill and the texts pick their bands with bandsOf, and prepare
 * writes into a band just the state it still lacks before the operation follows. BandDrawing reads
 * the same bytes in the same order, so a step's writer and its reader must change together. Line
 * and text positions are differences from the band's last line end, which both sides track alike.
 */
#include "pagerecord.h"

#include "qpaintersurface.h"
#include "recordbytes.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

using recordbytes::Reader;
using recordbytes::Writer;

// A run of steps, never cut in the middle of one.
struct PageRecord::Chunk {
    std::unique_ptr<uint8_t[]> data;
    size_t used = 0;
    size_t capacity = 0;
};

// A band's steps, and what its last steps left: the surface, the state and the line's end.
struct PageRecord::Band {
    std::vector<Chunk> chunks;
    // The value of m_surface when the band was last written to. Both start at 0, so what is drawn
    // before the first begin() gets no Begin step and playback passes over it.
    uint64_t surface = 0;
    State state;
    // The end of the band's last line. Texts are measured from it too, but leave it where it is.
    DevicePoint last {};
};

namespace {

// A band's first chunk is small (a band of a large page holds little), each next one
// twice the last, up to this.
constexpr size_t kFirstChunk = 1024;
constexpr size_t kLargestChunk = 64 * 1024;
// The most bytes the state before an operation and the operation take, but for a text's own.
constexpr size_t kMaxStepsBytes = 1 + 4 * (1 + 2 * recordbytes::kMaxNumberBytes);
// Lines, fills and turned texts write at most four numbers after their step byte; textRotated adds
// the room for the text's own bytes.
constexpr size_t kMaxOperationBytes = 1 + 5 * recordbytes::kMaxNumberBytes;

bool isGrey(Rgb c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); }

// Rounds down where plain division rounds towards zero: -1 over 100 gives -1, not 0, so rows just
// above the first band are not taken for its own.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

void step(Writer& w, PageRecord::Step s) { w.byte(uint8_t(s)); }

// The surface a band draws on, one for each Begin. The state steps are put on the surface
// only when something is drawn with them: a change of font costs more than most drawing.
class BandDrawing {
public:
    BandDrawing(const PageRecord& record, QPainter& painter, const SurfaceDevice& device, QRect pageArea,
        QRect pageClip, QRect clip)
        : m_record(record)
        , m_painter(painter)
        , m_device(device)
        , m_pageArea(pageArea)
        , m_pageClip(pageClip)
        , m_clip(clip)
    {
    }

    // Draws the steps from `at` to `end`.
    void draw(const uint8_t* at, const uint8_t* end)
    {
        using Step = PageRecord::Step;
        Reader r(at);
        while (r.at() < end) {
            const Step s = Step(r.byte());
            switch (s) {
            case Step::Begin:
                m_surface.reset();
                m_surface.emplace(m_painter, m_device, m_clip, Qt::white);
                m_surface->setWholePageArea(m_pageArea);
                m_surface->setWholePageClip(m_pageClip);
                // prepare forgets the band's state and last point at the same step. Without this,
                // later differences and left-out state steps would be read against the old
                // surface's values.
                m_wanted = m_applied = PageRecord::State {};
                m_last = {};
                break;
            case Step::StartFont: {
                const auto face = int32_t(r.signedNumber());
                // A start font drops the point size, as startFont does when recording; a FontSize
                // step after it sets one again.
                m_wanted.font = { face, int32_t(r.signedNumber()), std::nullopt };
                break;
            }
            case Step::PenWidth:
                m_wanted.penWidth = int32_t(r.signedNumber());
                break;
            case Step::Brush:
                m_wanted.brush = Rgb(r.number());
                break;
            case Step::FontSize:
                m_wanted.font.points = int32_t(r.signedNumber());
                break;
            case Step::Line:
            case Step::LineOn: {
                const DevicePoint from = s == Step::Line ? pointFrom(r, m_last) : m_last;
                m_last = pointFrom(r, from);
                drawLine(from, m_last);
                break;
            }
            case Step::Fill: {
                DeviceRect rect;
                rect.left = int32_t(r.signedNumber());
                rect.top = int32_t(r.signedNumber());
                rect.right = int32_t(r.signedNumber());
                rect.bottom = int32_t(r.signedNumber());
                drawFill(rect);
                break;
            }
            case Step::Text:
            case Step::TextRotated: {
                const DevicePoint at = pointFrom(r, m_last);
                const auto escapement = s == Step::TextRotated ? int32_t(r.signedNumber()) : 0;
                const std::string_view text = r.bytes(size_t(r.number()));
                drawText(at, text, s == Step::TextRotated, escapement);
                break;
            }
            }
        }
    }

private:
    static DevicePoint pointFrom(Reader& r, DevicePoint from)
    {
        // Read in a statement of its own so that x is taken from the bytes before y.
        const auto x = int32_t(from.x + r.signedNumber());
        return { x, int32_t(from.y + r.signedNumber()) };
    }

    void drawLine(DevicePoint from, DevicePoint to)
    {
        if (!m_surface)
            return; // nothing draws before the first surface
        if (m_applied.penWidth != m_wanted.penWidth)
            m_surface->setPenWidth(m_applied.penWidth = m_wanted.penWidth);
        m_surface->moveTo(from);
        m_surface->lineTo(to);
    }

    void drawFill(const DeviceRect& rect)
    {
        if (!m_surface)
            return;
        applyBrush();
        m_surface->fillRect(rect);
    }

    void drawText(DevicePoint at, std::string_view text, bool rotated, int32_t escapement)
    {
        if (!m_surface)
            return;
        applyBrush();
        applyFont();
        if (rotated)
            m_surface->textOutRotated(at, text, escapement);
        else
            m_surface->textOut(at, text);
    }

    void applyBrush()
    {
        if (m_applied.brush != m_wanted.brush)
            m_surface->setBrushColor(m_applied.brush = m_wanted.brush);
    }

    // Only the last size set after a start font counts: it alone makes the font.
    void applyFont()
    {
        const PageRecord::Font& wanted = m_wanted.font;
        if (m_applied.font == wanted)
            return;
        const bool newStart = wanted.face != m_applied.font.face || wanted.height != m_applied.font.height;
        // Points set on the surface can only be dropped by starting the font again, so that
        // happens even with the same face and height when no points are wanted. A change from 12
        // to 14 points alone skips this and only sets the size. A negative face has no name to
        // look up.
        if (wanted.face >= 0 && (newStart || !wanted.points))
            m_surface->setStartFont(m_record.face(wanted.face), wanted.height);
        if (wanted.points)
            m_surface->setFontSize(*wanted.points);
        m_applied.font = wanted;
    }

    const PageRecord& m_record;
    QPainter& m_painter;
    SurfaceDevice m_device;
    QRect m_pageArea;
    QRect m_pageClip;
    QRect m_clip;
    std::optional<QPainterSurface> m_surface;
    PageRecord::State m_wanted; // as the band's steps have it so far
    PageRecord::State m_applied; // as the surface has it
    DevicePoint m_last {};
};

} // namespace

PageRecord::PageRecord(RecordBands bands) { setBands(bands); }

PageRecord::~PageRecord() = default;
PageRecord::PageRecord(PageRecord&&) noexcept = default;
PageRecord& PageRecord::operator=(PageRecord&&) noexcept = default;

void PageRecord::setBands(const RecordBands& bands)
{
    m_bands = bands;
    // At least one band, so that the { 0, 1 } bandsOf gives for an undivided page names a band
    // that exists.
    m_bands.count = std::max(1, bands.count);
    clear();
}

void PageRecord::clear()
{
    m_bandSteps.clear();
    m_bandSteps.resize(size_t(m_bands.count));
    m_state = State {};
    m_surface = 0;
    m_faces.clear();
    m_colour = false;
}

// The bands that rows `top` to `bottom` (exclusive) meet within the clip, as first and one past
// the last; equal numbers mean none. With 100-row bands from row 0, rows 95 to 205 give { 0, 3 }.
std::pair<int, int> PageRecord::bandsOf(int64_t top, int64_t bottom) const
{
    top = std::max(top, m_bands.clipTop);
    bottom = std::min(bottom, m_bands.clipBottom);
    if (top >= bottom)
        return { 0, 0 };
    if (m_bands.rows <= 0)
        return { 0, 1 };
    const int64_t first = std::max<int64_t>(floorDiv(top - m_bands.top, m_bands.rows), 0);
    // The last row is bottom - 1: with 100-row bands from row 0, a bottom of 200 ends in band 1,
    // not band 2.
    const int64_t last
        = std::min<int64_t>(floorDiv(bottom - 1 - m_bands.top, m_bands.rows), m_bands.count - 1);
    if (first > last)
        return { 0, 0 };
    return { int(first), int(last + 1) };
}

// Makes room for an operation of up to `bytes` and writes the state steps it needs, then returns
// where the operation goes. Only the state named in `needs` is brought up to date, so a pen change
// costs nothing before a fill. The caller must add the operation's length to the last chunk's
// `used`, or the next step overwrites it.
uint8_t* PageRecord::prepare(Band& band, uint8_t needs, size_t bytes)
{
    // State and operation are reserved together, before anything is written, so neither can run
    // past the chunk.
    const size_t room = kMaxStepsBytes + bytes;
    if (band.chunks.empty() || band.chunks.back().capacity - band.chunks.back().used < room) {
        const size_t grown
            = band.chunks.empty() ? kFirstChunk : std::min(2 * band.chunks.back().capacity, kLargestChunk);
        // A text too long for the next regular size gets a chunk just large enough for it.
        const size_t capacity = std::max(grown, room);
        band.chunks.push_back({ std::make_unique_for_overwrite<uint8_t[]>(capacity), 0, capacity });
    }
    Chunk& chunk = band.chunks.back();
    Writer w(chunk.data.get() + chunk.used);
    // Begin is written when the band is first drawn in, not when begin() is called: a band the
    // surface never touches holds no trace of it, and two begins with nothing drawn between them
    // leave one step.
    if (band.surface != m_surface) {
        step(w, Step::Begin);
        band.surface = m_surface;
        band.state = State {};
        band.last = {};
    }
    State& had = band.state;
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
        // Going from a point size back to none also needs a StartFont, since no step takes the
        // points away. If only the points differ and some are wanted, the FontSize step below is
        // enough.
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
    // Counts the state steps only; the operation is counted by the caller once written.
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
    // Only the latest name is compared, so starting the same face again keeps its index and may
    // need no new step, while A, B, A stores three names.
    if (m_faces.empty() || m_faces.back() != face)
        m_faces.push_back(face);
    m_state.font = { int32_t(m_faces.size() - 1), height, std::nullopt };
}

void PageRecord::penWidth(int32_t width) { m_state.penWidth = width; }

void PageRecord::brush(Rgb color)
{
    // Set as soon as the colour is asked for, even if nothing is drawn with it, and kept until
    // clear().
    m_colour |= !isGrey(color);
    m_state.brush = color;
}

void PageRecord::fontSize(int32_t points) { m_state.font.points = points; }

// The rows a line's stroke can cover: its ends' rows widened by more than the pen's width.
void PageRecord::line(DevicePoint from, DevicePoint to)
{
    // A pen of 3 reaches 5 rows: a line from y 50 to y 60 is filed under rows 45 to 66
    // (exclusive). The sums are 64-bit so that ends near the limits of int32_t do not overflow.
    const int64_t reach = int64_t { std::clamp(m_state.penWidth, 0, kMaxCellHeight) } + 2;
    const auto [first, end]
        = bandsOf(int64_t { std::min(from.y, to.y) } - reach, int64_t { std::max(from.y, to.y) } + reach + 1);
    for (int i = first; i < end; ++i) {
        Band& band = m_bandSteps[size_t(i)];
        uint8_t* at = prepare(band, kPen, kMaxOperationBytes);
        Writer w(at);
        if (band.last == from) {
            step(w, Step::LineOn);
        } else {
            step(w, Step::Line);
            w.signedNumber(int64_t { from.x } - band.last.x);
            w.signedNumber(int64_t { from.y } - band.last.y);
        }
        w.signedNumber(int64_t { to.x } - from.x);
        w.signedNumber(int64_t { to.y } - from.y);
        // Kept per band: a band this line misses keeps its own earlier point, so the same later
        // line can be written differently in two bands.
        band.last = to;
        band.chunks.back().used += size_t(w.at() - at);
    }
}

void PageRecord::fill(const DeviceRect& r)
{
    // The rectangle may come upside down, so its rows are ordered for choosing bands but its
    // corners are stored as given. They are absolute and do not depend on the last point.
    const auto [first, end] = bandsOf(std::min(r.top, r.bottom), std::max(r.top, r.bottom));
    for (int i = first; i < end; ++i) {
        Band& band = m_bandSteps[size_t(i)];
        uint8_t* at = prepare(band, kBrush, kMaxOperationBytes);
        Writer w(at);
        step(w, Step::Fill);
        w.signedNumber(r.left);
        w.signedNumber(r.top);
        w.signedNumber(r.right);
        w.signedNumber(r.bottom);
        band.chunks.back().used += size_t(w.at() - at);
    }
}

void PageRecord::text(DevicePoint at, std::string_view text, int64_t top, int64_t bottom)
{
    textRotated(at, text, 0, top, bottom);
}

void PageRecord::textRotated(
    DevicePoint at, std::string_view text, int32_t escapement, int64_t top, int64_t bottom)
{
    const auto [first, end] = bandsOf(top, bottom);
    for (int i = first; i < end; ++i) {
        Band& band = m_bandSteps[size_t(i)];
        uint8_t* start = prepare(band, kBrush | kFont, kMaxOperationBytes + text.size());
        Writer w(start);
        // An escapement of 0 is stored as plain text whichever method it came through, and its
        // number is left out.
        step(w, escapement == 0 ? Step::Text : Step::TextRotated);
        w.signedNumber(int64_t { at.x } - band.last.x);
        w.signedNumber(int64_t { at.y } - band.last.y);
        if (escapement != 0)
            w.signedNumber(escapement);
        w.number(text.size());
        w.bytes(text);
        band.chunks.back().used += size_t(w.at() - start);
    }
}

// The bytes written in all bands, without the unused ends of chunks.
size_t PageRecord::stepBytes() const
{
    size_t bytes = 0;
    for (const Band& band : m_bandSteps)
        for (const Chunk& chunk : band.chunks)
            bytes += chunk.used;
    return bytes;
}

// The memory the bands have allocated, used or not, with their chunk lists. Face names are not
// counted.
size_t PageRecord::heldBytes() const
{
    size_t bytes = m_bandSteps.capacity() * sizeof(Band);
    for (const Band& band : m_bandSteps) {
        bytes += band.chunks.capacity() * sizeof(Chunk);
        for (const Chunk& chunk : band.chunks)
            bytes += chunk.capacity;
    }
    return bytes;
}

const PageRecord::Band& PageRecord::band(int band) const
{
    if (band < 0 || band >= int(m_bandSteps.size()))
        throw std::out_of_range("no such band in the page record");
    return m_bandSteps[size_t(band)];
}

void drawPageRecord(const PageRecord& record, int band, QPainter& painter, const SurfaceDevice& device,
    QRect pageArea, QRect pageClip, QRect clip)
{
    if (clip.isEmpty())
        return;
    // One drawing serves all the band's chunks in order: the surface, state and last point carry
    // over from one chunk to the next, and a later chunk need not start with a Begin.
    BandDrawing drawing(record, painter, device, pageArea, pageClip, clip);
    for (const PageRecord::Chunk& chunk : record.band(band).chunks)
        drawing.draw(chunk.data.get(), chunk.data.get() + chunk.used);
}
