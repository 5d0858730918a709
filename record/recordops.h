#pragma once
// The steps of a page record as typed operations: what the encoder (stepencoder.h) writes
// and the decoder (stepdecoder.h) gives back. Places are in device units, as the surface
// had them; a text's bytes are the record's own, valid while the record is.

#include "surface.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace recordop {

// A surface starts (a pass, or a sheet of one): the state after it is that surface's own.
struct Begin {
    uint64_t surface = 0; // counted from 1 in the record
    friend bool operator==(const Begin&, const Begin&) = default;
};

// State: what the operations after it in the same run are drawn with.
struct StartFont {
    int32_t face = -1; // an index into the record's faces; -1: the surface's own
    int32_t height = 0;
    friend bool operator==(const StartFont&, const StartFont&) = default;
};
struct PenWidth {
    int32_t width = 1;
    friend bool operator==(const PenWidth&, const PenWidth&) = default;
};
struct Brush {
    Rgb color = clWhite;
    friend bool operator==(const Brush&, const Brush&) = default;
};
struct FontSize {
    int32_t points = 0;
    friend bool operator==(const FontSize&, const FontSize&) = default;
};

// Operations: what is drawn.
struct Line {
    DevicePoint from;
    DevicePoint to;
    friend bool operator==(const Line&, const Line&) = default;
};
struct Fill {
    DeviceRect rect;
    friend bool operator==(const Fill&, const Fill&) = default;
};
struct Text {
    DevicePoint at;
    std::string_view text;
    int32_t escapement = 0; // tenths of a degree; 0: an unturned text
    bool turned() const { return escapement != 0; }
    friend bool operator==(const Text&, const Text&) = default;
};

// Where runs meet: in a band's run, the group's next `count` operations come first; in a
// group's run, the next operation touches the group's bands from `first` to `end`
// (exclusive), counted from the group's first.
struct CatchUp {
    uint64_t count = 0;
    friend bool operator==(const CatchUp&, const CatchUp&) = default;
};
struct Rows {
    int first = 0;
    int end = 0;
    friend bool operator==(const Rows&, const Rows&) = default;
};

} // namespace recordop

// One step of a record.
using RecordStep = std::variant<recordop::Begin, recordop::StartFont, recordop::PenWidth, recordop::Brush,
    recordop::FontSize, recordop::Line, recordop::Fill, recordop::Text, recordop::CatchUp, recordop::Rows>;
