/*
 * Writes each step as a kind byte followed by its numbers, in the order in which StepDecoder reads
 * them. The last place is a reference to the caller's, so a later encoder on the same run can
 * carry on from it. Room is not checked here: the caller must have made enough for the step, a
 * text's own bytes included.
 */
#include "stepencoder.h"

#include "recordsteps.h"

namespace {

uint8_t byteOf(StepKind k) { return uint8_t(k); }

} // namespace

void StepEncoder::place(DevicePoint p)
{
    // Widened first: from x 2000000000 to -2000000000 the move is -4000000000, too large for an
    // int32_t.
    m_w.signedNumber(int64_t { p.x } - m_last.x);
    m_w.signedNumber(int64_t { p.y } - m_last.y);
}

// A surface starts from the origin.
void StepEncoder::operator()(const recordop::Begin& s)
{
    m_w.byte(byteOf(StepKind::Begin));
    m_w.number(s.surface);
    // The decoder resets at a Begin too; if only one side did, the places after it would come out
    // shifted.
    m_last = {};
}

void StepEncoder::operator()(const recordop::StartFont& s)
{
    m_w.byte(byteOf(StepKind::StartFont));
    m_w.signedNumber(s.face);
    m_w.signedNumber(s.height);
}

void StepEncoder::operator()(const recordop::PenWidth& s)
{
    m_w.byte(byteOf(StepKind::PenWidth));
    m_w.signedNumber(s.width);
}

void StepEncoder::operator()(const recordop::Brush& s)
{
    m_w.byte(byteOf(StepKind::Brush));
    m_w.number(s.color);
}

void StepEncoder::operator()(const recordop::FontSize& s)
{
    m_w.byte(byteOf(StepKind::FontSize));
    m_w.signedNumber(s.points);
}

// On from the last place, its start is not written; along a row or a column, only the
// delta of its end that is not 0.
void StepEncoder::operator()(const recordop::Line& s)
{
    // With the last place at (10, 20), a line from there to (40, 20) is a LineOnAcross of two
    // bytes: 14, then 60, the zigzag of 30.
    const bool on = m_last == s.from;
    // A line of no length is neither across nor down, so both its zero deltas are written.
    const bool across = s.from.y == s.to.y && s.from.x != s.to.x;
    const bool down = s.from.x == s.to.x && s.from.y != s.to.y;
    if (across)
        m_w.byte(byteOf(on ? StepKind::LineOnAcross : StepKind::LineAcross));
    else if (down)
        m_w.byte(byteOf(on ? StepKind::LineOnDown : StepKind::LineDown));
    else
        m_w.byte(byteOf(on ? StepKind::LineOn : StepKind::Line));
    if (!on)
        place(s.from);
    if (!down)
        m_w.signedNumber(int64_t { s.to.x } - s.from.x);
    if (!across)
        m_w.signedNumber(int64_t { s.to.y } - s.from.y);
    m_last = s.to;
}

void StepEncoder::operator()(const recordop::Fill& s)
{
    // The edges are written whole and the last place stays, so a line can still go on past a fill.
    m_w.byte(byteOf(StepKind::Fill));
    m_w.signedNumber(s.rect.left);
    m_w.signedNumber(s.rect.top);
    m_w.signedNumber(s.rect.right);
    m_w.signedNumber(s.rect.bottom);
}

// A short unturned text keeps its length in its step's byte.
void StepEncoder::operator()(const recordop::Text& s)
{
    // A turned text needs its escapement written, so it never takes the short form. The limit is
    // 223 bytes, which gives the step byte 255; one more would wrap to 0.
    const bool shortText = !s.turned() && s.text.size() <= kShortTextBytes;
    if (shortText)
        m_w.byte(uint8_t(size_t(StepKind::ShortText) + s.text.size()));
    else
        m_w.byte(byteOf(s.turned() ? StepKind::TextRotated : StepKind::Text));
    place(s.at);
    if (s.turned())
        m_w.signedNumber(s.escapement);
    if (!shortText)
        m_w.number(s.text.size());
    m_w.bytes(s.text);
    m_last = s.at;
}

void StepEncoder::operator()(const recordop::CatchUp& s)
{
    m_w.byte(byteOf(StepKind::CatchUp));
    m_w.number(s.count);
}

void StepEncoder::operator()(const recordop::Rows& s)
{
    m_w.byte(byteOf(StepKind::Rows));
    // Both count from the group's first band, so they are not negative and take a byte each in a
    // group of 16.
    m_w.number(uint64_t(s.first));
    m_w.number(uint64_t(s.end));
}
