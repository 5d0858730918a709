#pragma once
// How far a line's stroke reaches, written once for the surface that strokes lines and the
// page record that keeps each line for the bands whose rows it can mark.

#include <algorithm>
#include <cstdint>

// Pen widths beyond this draw nothing more on any page; it keeps Qt's stroker sane. It is
// the largest character cell (kMaxCellHeight), a size no page reaches.
inline constexpr int32_t kMaxPenWidth = 16000;

// A pen's width as the surface strokes with it; the record reaches by the same width.
inline int32_t strokedPenWidth(int32_t width) { return std::clamp(width, 0, kMaxPenWidth); }

// How far past its ends' pixels a line's stroke can mark, each way: half the pen's width
// across the line, the unit by which a line running toward smaller coordinates is moved,
// and Qt's rounding, with the other half of the width to spare.
// - The surface cuts a line that runs far off its clip box to the box widened by this, so
//   what it cuts off marks nothing within the box.
// - The record keeps a line for every band whose rows lie within this of its ends' rows:
//   a band's surface strokes no row farther out.
inline int64_t strokeMargin(int32_t penWidth) { return int64_t { penWidth } + 2; }

// How near the clip box both ends of a line must lie for the surface to stroke it whole,
// without cutting it. Cutting draws the same pixels within the box (see strokeMargin), so
// this is not the margin and need not agree with it: it only spares the cut for the lines
// of a page, nearly all of which end within a pen's width of the box.
inline int64_t uncutLineReach(int32_t penWidth) { return int64_t { penWidth } + 1; }
