/*
 * Encodes drawing operations as steps in byte chunks, in one run for each band and one for each
 * group of bands. Pen, brush and font calls change only the record's current state; an operation
 * works out its rows, bandsOf turns them into bands, and keep writes it to their runs. Each run
 * remembers the surface and state it has written, so prepare puts before an operation just the
 * steps that run lacks.
 */
#include "pagerecord.h"

#include "pagerecordrun.h"
#include "stepencoder.h"
#include "strokereach.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A band's first chunk is small (a band of a large page holds little), each next one
// twice the last, up to this.
constexpr size_t kFirstChunk = 1024;
constexpr size_t kLargestChunk = 64 * 1024;

// Compares the three low bytes alone: 0x808080 is grey, 0x808081 is not.
bool isGrey(Rgb c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); }

// Rounds down where C++ division rounds towards zero: floorDiv(-1, 100) is -1, not 0. An operation
// that ends above the first band would otherwise land in band 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

} // namespace

PageRecord::PageRecord(RecordBands bands) { setBands(bands); }

PageRecord::~PageRecord() = default;
PageRecord::PageRecord(PageRecord&&) noexcept = default;
PageRecord& PageRecord::operator=(PageRecord&&) noexcept = default;

// Drops whatever was recorded, since runs are indexed by band number. A count below 1 becomes 1,
// so there is a band 0.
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
    // Rounded up, so that a last group of fewer bands has a run too.
    m_groupSteps.resize(size_t((m_bands.count + kGroupBands - 1) / kGroupBands));
    m_state = State {};
    m_surface = 0;
    m_faces.clear();
    m_colour = false;
}

// The bands that rows `top` to `bottom` (exclusive) touch, as first and end, the end exclusive
// too; equal when there are none. In bands of 100 rows from row 0, rows 150 to 300 give { 1, 3 }.
std::pair<int, int> PageRecord::bandsOf(int64_t top, int64_t bottom) const
{
    top = std::max(top, m_bands.clipTop);
    bottom = std::min(bottom, m_bands.clipBottom);
    if (top >= bottom)
        return { 0, 0 };
    // Without a band height there is nothing to divide by: whatever lies in the clip goes to band
    // 0.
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
template <typename Op>
void PageRecord::keep(int first, int end, uint8_t needs, size_t bytes, uint64_t cover, const Op& op)
{
    // An empty range comes here too and writes nothing.
    if (end - first <= 2) {
        for (int i = first; i < end; ++i) {
            Run& run = m_bandSteps[size_t(i)];
            Run& group = m_groupSteps[size_t(i / kGroupBands)];
            // The group operations kept since this band's last step: 2 if the group has 5 and the
            // band had counted 3.
            const uint64_t catchUp = group.groupOps - run.groupOps;
            run.groupOps = group.groupOps;
            StepEncoder e = prepare(run, needs, bytes, catchUp);
            e(op);
            ++run.operations;
            run.coverPixels += cover;
            // prepare counted only the steps it wrote; this moves the end past the operation, or
            // the next one would overwrite it.
            run.chunks.back().used = size_t(e.at() - run.chunks.back().data.get());
        }
        return;
    }
    for (int g = first / kGroupBands; g <= (end - 1) / kGroupBands; ++g) {
        Run& group = m_groupSteps[size_t(g)];
        StepEncoder e = prepare(group, needs, bytes + StepEncoder::kMaxRowsBytes, 0);
        const int start = g * kGroupBands;
        // Bands are given from the group's start. Were a group 16 bands, bands 10 to 20 would be
        // 10 to 16 in the first and 0 to 4 in the second.
        e(recordop::Rows { std::max(first, start) - start, std::min(end, start + kGroupBands) - start });
        e(op);
        group.chunks.back().used = size_t(e.at() - group.chunks.back().data.get());
        ++group.groupOps;
        ++group.operations;
        group.coverPixels += cover;
    }
}

StepEncoder PageRecord::prepare(Run& run, uint8_t needs, size_t bytes, uint64_t catchUp)
{
    // Asks for the most that all the steps can take, operation included, as the encoder writes on
    // without looking for room.
    Chunk& chunk = roomIn(run, StepEncoder::kMaxStateBytes + StepEncoder::kMaxCatchUpBytes + bytes);
    StepEncoder e(chunk.data.get() + chunk.used, run.last);
    if (catchUp > 0) // before any Begin: the group's operations came before this surface's
        e(recordop::CatchUp { catchUp });
    if (run.surface != m_surface) {
        e(recordop::Begin { m_surface });
        run.surface = m_surface;
        // A surface begins in the default state, so the run must forget the last one's, or
        // writeState would leave out steps the new surface needs.
        run.state = State {};
    }
    writeState(e, run.state, needs);
    chunk.used = size_t(e.at() - chunk.data.get());
    return e;
}

// The run's last chunk, with `room` bytes free: a new one where the last has less.
PageRecord::Chunk& PageRecord::roomIn(Run& run, size_t room)
{
    if (run.chunks.empty() || run.chunks.back().capacity - run.chunks.back().used < room) {
        const size_t grown
            = run.chunks.empty() ? kFirstChunk : std::min(2 * run.chunks.back().capacity, kLargestChunk);
        // Chunks grow 1024, 2048 and so on to 65536 bytes; a longer operation gets one as large as
        // it needs.
        const size_t capacity = std::max(grown, room);
        run.chunks.push_back({ std::make_unique_for_overwrite<uint8_t[]>(capacity), 0, capacity });
    }
    return run.chunks.back();
}

// The state steps that take a run from the state it `had` to the record's, of the parts
// an operation `needs`.
void PageRecord::writeState(StepEncoder& e, State& had, uint8_t needs) const
{
    if ((needs & kPen) && had.penWidth != m_state.penWidth)
        e(recordop::PenWidth { had.penWidth = m_state.penWidth });
    if ((needs & kBrush) && had.brush != m_state.brush)
        e(recordop::Brush { had.brush = m_state.brush });
    if ((needs & kFont) && had.font != m_state.font) {
        const Font& wanted = m_state.font;
        // Only a start font can take a size away, so it is written again when none is wanted. From
        // 12 points to 10 in the same face and height, a size step is enough.
        if (had.font.face != wanted.face || had.font.height != wanted.height || !wanted.points) {
            e(recordop::StartFont { wanted.face, wanted.height });
            had.font = { wanted.face, wanted.height, std::nullopt };
        }
        if (wanted.points && had.font.points != wanted.points)
            e(recordop::FontSize { *wanted.points });
        had.font = wanted;
    }
}

void PageRecord::begin()
{
    // Nothing is written yet: a run gets its Begin with its first operation on this surface.
    ++m_surface;
    m_state = State {};
}

void PageRecord::startFont(const QString& face, int32_t height)
{
    // Compared with the last face only: A, B, A makes three entries. Entries are not reordered, as
    // steps refer to them by index.
    if (m_faces.empty() || m_faces.back() != face)
        m_faces.push_back(face);
    m_state.font = { int32_t(m_faces.size() - 1), height, std::nullopt };
}

void PageRecord::penWidth(int32_t width) { m_state.penWidth = width; }

void PageRecord::brush(Rgb color)
{
    // Stays set until clear, even if nothing is painted in that colour.
    m_colour |= !isGrey(color);
    m_state.brush = color;
}

void PageRecord::fontSize(int32_t points) { m_state.font.points = points; }

// The rows a line's stroke can cover: its ends' rows widened by the stroke's margin, as the
// band's surface strokes it.
void PageRecord::line(DevicePoint from, DevicePoint to)
{
    // With a margin of 2, a line from row 10 to row 20 takes rows 8 to 23, the end exclusive. The
    // sums are in 64 bits, so ends near the limits of int32_t do not overflow.
    const int64_t reach = strokeMargin(strokedPenWidth(m_state.penWidth));
    const auto [first, end]
        = bandsOf(int64_t { std::min(from.y, to.y) } - reach, int64_t { std::max(from.y, to.y) } + reach + 1);
    keep(first, end, kPen, StepEncoder::kMaxOperationBytes, 0, recordop::Line { from, to });
}

void PageRecord::fill(const DeviceRect& r)
{
    // Edges given upside down still find their bands, but such a rectangle counts no cover.
    const auto [first, end] = bandsOf(std::min(r.top, r.bottom), std::max(r.top, r.bottom));
    const uint64_t cover = r.left < r.right && r.top < r.bottom
        ? uint64_t(int64_t { r.right } - r.left) * uint64_t(int64_t { r.bottom } - r.top)
        : 0;
    keep(first, end, kBrush, StepEncoder::kMaxOperationBytes, cover, recordop::Fill { r });
}

void PageRecord::text(DevicePoint at, std::string_view text, int64_t top, int64_t bottom, uint64_t cellPixels)
{
    keepText(at, text, 0, top, bottom, cellPixels);
}

void PageRecord::textRotated(
    DevicePoint at, std::string_view text, int32_t escapement, int64_t top, int64_t bottom)
{
    keepText(at, text, escapement, top, bottom, 0);
}

void PageRecord::keepText(
    DevicePoint at, std::string_view text, int32_t escapement, int64_t top, int64_t bottom, uint64_t cover)
{
    const auto [first, end] = bandsOf(top, bottom);
    // The text's own bytes come on top of the fixed maximum, as its length has no limit here.
    keep(first, end, kBrush | kFont, StepEncoder::kMaxOperationBytes + text.size(), cover,
        recordop::Text { at, text, escapement });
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

bool PageRecord::hidingPays(int band) const
{
    const Run& own = bandSteps(band);
    const Run& group = groupSteps(band);
    // Compares the average cover of an operation with the threshold, multiplied out to avoid
    // dividing by a count of zero. The group's sums take in operations that may miss this band.
    return own.coverPixels + group.coverPixels
        >= kCoverPixelsPerOperation * (own.operations + group.operations);
}

const PageRecord::Run& PageRecord::groupSteps(int band) const
{
    // Called for its range check alone.
    bandSteps(band); // a band there is
    return m_groupSteps[size_t(band / kGroupBands)];
}
