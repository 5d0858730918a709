#pragma once
// The kinds of a page record's steps, as the first byte of each step. Only the record's
// encoder (stepencoder.cpp) and decoder (stepdecoder.cpp) read or write them: everyone else
// meets the steps as the typed operations of recordops.h.

#include <cstddef>
#include <cstdint>

enum class StepKind : uint8_t {
    Begin,
    StartFont,
    PenWidth,
    Brush,
    FontSize,
    Line,
    LineOn, // a line from the end of the run's last line or text
    Fill,
    Text,
    TextRotated,
    CatchUp,
    Rows,
    LineAcross, // a Line or LineOn along a row or a column: one delta of its end
    LineDown,
    LineOnAcross,
    LineOnDown,
    ShortText = 32, // to 255: a Text of (the step's byte - ShortText) bytes, its length not kept
};

// The longest text a ShortText step holds.
inline constexpr size_t kShortTextBytes = 255 - size_t(StepKind::ShortText);
