/*
 * Carries out the pen operations: millimetres become device units, absolute positions take in
 * margin and scroll, and the result goes to Canvas. The surface holds the pen, so operations read
 * it back from there, and moves, lines and upright text raise Extent from what they read.
 * attachCanvas has to come first, as it supplies both the surface and the resolution used in the
 * conversions.
 */
#include "udrawer.h"

#include "int32.h"
#include "reader.h"

tdrawer::tdrawer(const std::string& path)
{
    readCommandFile(path, Lines, &FileLines);
    // Must follow the reading, because it ties the line numbers to the list as it stands now.
    FileLines.describe(Lines);
}

int32_t tdrawer::MmToPixelsX(int32_t mm) const
{
    // Multiplying before dividing keeps the precision: 25 mm at 96 units per inch is 250 * 96 /
    // 254 = 94.
    return int32::mul(int32::mul(mm, 10), PixelsPerInchX) / 254;
}

int32_t tdrawer::MmToPixelsY(int32_t mm) const
{
    return int32::mul(int32::mul(mm, 10), PixelsPerInchY) / 254;
}

void tdrawer::raiseExtent(int32_t coordinate)
{
    if (coordinate > Extent)
        Extent = coordinate;
}

// A margin is measured from the sheet's edge, so the unprintable strip comes off it.
void tdrawer::SetLeftMargin(int32_t mm)
{
    const int32_t m = MmToPixelsX(mm);
    // With a strip of 30 units, a margin of 100 becomes 70; one of 30 or less becomes 0.
    LeftMargin = m > PhysicalOffsetX ? int32::sub(m, PhysicalOffsetX) : 0;
}

void tdrawer::SetTopMargin(int32_t mm)
{
    const int32_t m = MmToPixelsY(mm);
    TopMargin = m > PhysicalOffsetY ? int32::sub(m, PhysicalOffsetY) : 0;
}

namespace {

int32_t absolute(int32_t device, int32_t margin, int32_t scroll)
{
    return int32::sub(int32::add(device, margin), scroll);
}

} // namespace

void tdrawer::MoveToXY(int32_t xMm, int32_t yMm)
{
    const DevicePoint p { absolute(MmToPixelsX(xMm), LeftMargin, ScrollX),
        absolute(MmToPixelsY(yMm), TopMargin, ScrollY) };
    Canvas->moveTo(p);
    const DevicePoint pen = Canvas->penPosition();
    raiseExtent(pen.x);
    raiseExtent(pen.y);
}

void tdrawer::SetX(int32_t mm)
{
    // The old y goes back as it is, since it already contains its margin and scroll.
    Canvas->moveTo({ absolute(MmToPixelsX(mm), LeftMargin, ScrollX), Canvas->penPosition().y });
    raiseExtent(Canvas->penPosition().x);
}

void tdrawer::SetY(int32_t mm)
{
    Canvas->moveTo({ Canvas->penPosition().x, absolute(MmToPixelsY(mm), TopMargin, ScrollY) });
    raiseExtent(Canvas->penPosition().y);
}

// Relative steps: the pen already holds margins and scroll offsets. Only the coordinate
// along the step enters the extent.
void tdrawer::moveBy(Axis axis, int32_t delta, PenAction action)
{
    const DevicePoint pen = Canvas->penPosition();
    const DevicePoint target = axis == Axis::X ? DevicePoint { int32::add(pen.x, delta), pen.y }
                                               : DevicePoint { pen.x, int32::add(pen.y, delta) };
    if (action == PenAction::Draw)
        Canvas->lineTo(target);
    else
        Canvas->moveTo(target);
    const DevicePoint now = Canvas->penPosition();
    raiseExtent(axis == Axis::X ? now.x : now.y);
}

// Each step is truncated by itself: at 96 units per inch three steps of 1 mm move 9 units, one of
// 3 mm moves 11.
void tdrawer::LineXInc(int32_t mm) { moveBy(Axis::X, MmToPixelsX(mm), PenAction::Draw); }
void tdrawer::LineXDec(int32_t mm) { moveBy(Axis::X, int32::neg(MmToPixelsX(mm)), PenAction::Draw); }
void tdrawer::LineYInc(int32_t mm) { moveBy(Axis::Y, MmToPixelsY(mm), PenAction::Draw); }
void tdrawer::LineYDec(int32_t mm) { moveBy(Axis::Y, int32::neg(MmToPixelsY(mm)), PenAction::Draw); }
void tdrawer::MoveXInc(int32_t mm) { moveBy(Axis::X, MmToPixelsX(mm), PenAction::Move); }
void tdrawer::MoveXDec(int32_t mm) { moveBy(Axis::X, int32::neg(MmToPixelsX(mm)), PenAction::Move); }
void tdrawer::MoveYInc(int32_t mm) { moveBy(Axis::Y, MmToPixelsY(mm), PenAction::Move); }
void tdrawer::MoveYDec(int32_t mm) { moveBy(Axis::Y, int32::neg(MmToPixelsY(mm)), PenAction::Move); }

// Saved in device units, so later changes of margin or scroll don't shift the position restored.
void tdrawer::SavePos() { SavedPos = Canvas->penPosition(); }

void tdrawer::RestorePos() { Canvas->moveTo(SavedPos); }

void tdrawer::SetTextSize(int32_t points) { Canvas->setFontSize(points); }

void tdrawer::TextOutMove(std::string_view text)
{
    const DevicePoint pen = Canvas->penPosition();
    const int32_t width = Canvas->textOut(pen, text);
    // textOut leaves the pen alone, so the advance by the text's width is made here.
    Canvas->moveTo({ int32::add(pen.x, width), pen.y });
    const DevicePoint now = Canvas->penPosition();
    raiseExtent(now.x);
    raiseExtent(now.y);
}

void tdrawer::TextOutStay(std::string_view text)
{
    const DevicePoint pen = Canvas->penPosition();
    // Going through TextOutMove lets the end of the text count in Extent, though the pen then
    // returns to its start.
    TextOutMove(text);
    Canvas->moveTo(pen);
}

void tdrawer::TextOutRotated(std::string_view text)
{
    const DevicePoint pen = Canvas->penPosition();
    Canvas->textOutRotated(pen, text, int32::mul(TextAngle, 10));
    Canvas->moveTo(pen);
}

void tdrawer::SetTextBuffer(std::string_view text) { TextBuffer.assign(text); }

void tdrawer::TextFromBuffer(int32_t count)
{
    std::string piece;
    const auto length = static_cast<int64_t>(TextBuffer.size());
    // With "ABCDE" stored, a count of 2 draws "AB" and leaves "CDE"; a count of 3 or more then
    // draws the rest and empties the buffer. Zero or a negative count draws an empty piece and
    // keeps the text.
    if (count < length) {
        if (count > 0) {
            piece = TextBuffer.substr(0, static_cast<size_t>(count));
            TextBuffer.erase(0, static_cast<size_t>(count));
        }
    } else {
        piece.swap(TextBuffer);
    }
    TextOutStay(piece);
}

void tdrawer::ClearPage(Rgb color)
{
    // Set before the fill, which uses the brush; the colour also stays on as the background of
    // later text.
    Canvas->setBrushColor(color);
    Canvas->fillRect(Canvas->clipBox());
}

void tdrawer::PageBreak()
{
    if (Canvas->deviceCaps(DeviceCap::Technology) != DT_RASPRINTER)
        return;
    Canvas->newSheet();
    // Puts the pen at the margins less the scroll offsets, not at device position 0, 0.
    MoveToXY(0, 0);
}
