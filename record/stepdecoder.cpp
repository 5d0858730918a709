/*
 * Walks the chunks of a run and rebuilds each step as a typed operation. next() finds the step
 * through more(), has decode() read it, then moves on both the read position and the last place.
 * Places are stored as moves from that last place, so a run has to be read from its start, in
 * order, and the last place must change here just as it does in StepEncoder. Texts are views into
 * the chunk's bytes.
 */
#include "stepdecoder.h"

#include "pagerecordrun.h"
#include "recordsteps.h"

#include <stdexcept>

using recordbytes::Reader;

StepDecoder::StepDecoder(const PageRecord::Run& run)
    : m_run(run)
{
}

// Whether a step is left; m_at is then at it. A chunk is never cut in the middle of a step.
bool StepDecoder::more()
{
    // A loop, so that a chunk with no bytes used is passed over. Both pointers start null, which
    // makes the first call load the first chunk.
    while (m_at == m_end) {
        if (m_nextChunk == m_run.chunks.size())
            return false;
        const PageRecord::Chunk& chunk = m_run.chunks[m_nextChunk++];
        m_at = chunk.data.get();
        m_end = m_at + chunk.used;
    }
    return true;
}

std::optional<RecordStep> StepDecoder::next()
{
    if (!more())
        return std::nullopt;
    // The reader works on a copy of the position. If decode() throws, m_at still points at the
    // same step.
    Reader r(m_at);
    const uint8_t kind = r.byte();
    RecordStep step = decode(kind, r);
    m_at = r.at();
    // Only now may the last place change, since decode() measures from the previous one. A text
    // leaves its place, not its end; a Fill or a state step leaves the last place alone.
    if (const auto* line = std::get_if<recordop::Line>(&step))
        m_last = line->to;
    else if (const auto* text = std::get_if<recordop::Text>(&step))
        m_last = text->at;
    else if (std::holds_alternative<recordop::Begin>(step))
        m_last = {};
    return step;
}

// One case a kind of step.
RecordStep StepDecoder::decode(uint8_t kind, Reader& r)
{
    // Tested before the switch because a short text's byte also holds its length: 37 is a text of
    // 5 bytes and matches no enumerator.
    if (kind >= uint8_t(StepKind::ShortText))
        return text(kind, r);
    switch (StepKind(kind)) {
    case StepKind::Begin:
        return recordop::Begin { r.number() };
    case StepKind::StartFont: {
        // Numbers must be read in the order written. Braces evaluate left to right, which a
        // function call's arguments need not do.
        const auto face = int32_t(r.signedNumber());
        return recordop::StartFont { face, int32_t(r.signedNumber()) };
    }
    case StepKind::PenWidth:
        return recordop::PenWidth { int32_t(r.signedNumber()) };
    case StepKind::Brush:
        return recordop::Brush { Rgb(r.number()) };
    case StepKind::FontSize:
        return recordop::FontSize { int32_t(r.signedNumber()) };
    case StepKind::Line:
    case StepKind::LineOn:
    case StepKind::LineAcross:
    case StepKind::LineDown:
    case StepKind::LineOnAcross:
    case StepKind::LineOnDown:
        return line(kind, r);
    case StepKind::Fill:
        return fill(r);
    case StepKind::Text:
    case StepKind::TextRotated:
        return text(kind, r);
    case StepKind::CatchUp:
        return recordop::CatchUp { r.number() };
    case StepKind::Rows: {
        const auto first = int(r.number());
        return recordop::Rows { first, int(r.number()) };
    }
    case StepKind::ShortText:
        break;
    }
    // Reached by the bytes 16 to 31, which name no kind.
    throw std::logic_error("a page record step of no kind");
}

DevicePoint StepDecoder::point(Reader& r) const
{
    // The move is added in 64 bits and narrowed afterwards, as it can be wider than an int32_t.
    const auto x = int32_t(m_last.x + r.signedNumber());
    return { x, int32_t(m_last.y + r.signedNumber()) };
}

// A line from its own start, or on from the run's last place; along a row or a column, its
// end's one delta that is not 0.
recordop::Line StepDecoder::line(uint8_t kind, Reader& r) const
{
    const auto k = StepKind(kind);
    const bool on = k == StepKind::LineOn || k == StepKind::LineOnAcross || k == StepKind::LineOnDown;
    const bool across = k == StepKind::LineAcross || k == StepKind::LineOnAcross;
    const bool down = k == StepKind::LineDown || k == StepKind::LineOnDown;
    // With the last place at (10, 20), a LineDown with the numbers 5, 0 and 8 runs from (15, 20)
    // to (15, 28): the end is measured from the line's own start, not from the last place.
    const DevicePoint from = on ? m_last : point(r);
    const auto x = down ? from.x : int32_t(from.x + r.signedNumber());
    return { from, { x, across ? from.y : int32_t(from.y + r.signedNumber()) } };
}

// A rectangle's edges are kept whole, not as moves, so no last place is needed.
recordop::Fill StepDecoder::fill(Reader& r)
{
    DeviceRect rect;
    rect.left = int32_t(r.signedNumber());
    rect.top = int32_t(r.signedNumber());
    rect.right = int32_t(r.signedNumber());
    rect.bottom = int32_t(r.signedNumber());
    return { rect };
}

// A text, its length kept after its place unless its step's byte holds it.
recordop::Text StepDecoder::text(uint8_t kind, Reader& r) const
{
    const bool shortText = kind >= uint8_t(StepKind::ShortText);
    const bool turned = StepKind(kind) == StepKind::TextRotated;
    const DevicePoint at = point(r);
    const auto escapement = turned ? int32_t(r.signedNumber()) : 0;
    // The length comes after the escapement and before the bytes. A short text reads none: its
    // kind less 32 is the length.
    const size_t length = shortText ? size_t(kind) - size_t(StepKind::ShortText) : size_t(r.number());
    return { at, r.bytes(length), escapement };
}
