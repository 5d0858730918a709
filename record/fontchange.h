#pragma once
// How a record's font is put on whatever draws or measures text: the band player's surface
// and the hiding pass's measuring face take it by this one rule, so both come to the same
// font, and the pass measures a text as the player draws it.

#include "pagerecord.h"

#include <optional>

// Takes a font from `had` to `wanted` through `startFont(face, height)` and
// `fontSize(points)`. Only the last size set after a start font counts: it alone makes the
// font. A start font of no face (-1) is the surface's own, which it keeps.
template <typename StartFont, typename FontSize>
void changeFont(const PageRecord& record, PageRecord::Font& had, const PageRecord::Font& wanted,
    StartFont startFont, FontSize fontSize)
{
    if (had == wanted)
        return;
    const bool newStart = wanted.face != had.face || wanted.height != had.height;
    if (wanted.face >= 0 && (newStart || !wanted.points))
        startFont(record.face(wanted.face), wanted.height);
    if (wanted.points)
        fontSize(*wanted.points);
    had = wanted;
}
