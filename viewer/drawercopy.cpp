#include "drawercopy.h"

std::unique_ptr<tdrawer> copyOfDrawer(const tdrawer& from)
{
    auto copy = std::make_unique<tdrawer>();
    copy->Lines = from.Lines;
    copy->PixelsPerInchX = from.PixelsPerInchX;
    copy->PixelsPerInchY = from.PixelsPerInchY;
    copy->PhysicalOffsetX = from.PhysicalOffsetX;
    copy->PhysicalOffsetY = from.PhysicalOffsetY;
    copy->SavedPos = from.SavedPos;
    copy->LeftMargin = from.LeftMargin;
    copy->TopMargin = from.TopMargin;
    copy->Extent = from.Extent;
    copy->ScrollX = from.ScrollX;
    copy->ScrollY = from.ScrollY;
    copy->TextBuffer = from.TextBuffer;
    copy->TextAngle = from.TextAngle;
    copy->keepDecoded = from.keepDecoded;
    return copy;
}
