#pragma once
// A band of a page record read in the order it was drawn: the band's own steps, and its
// group's where they come in between them (see PageRecord), each operation that touches the
// band handed on with the state it is drawn with. The player (bandplayer.cpp) and the hiding
// pass (hiddenops.cpp) read a band through it, and so meet the same operations in the same
// order. A reading decodes each of the band's and its group's steps once, in the memory of
// two decoders.

#include "pagerecord.h"
#include "recordops.h"

// What a band's reading hands on.
class BandVisitor {
public:
    // A surface starts: the operations after it are drawn on a surface of its own.
    virtual void begin() = 0;
    virtual void line(const PageRecord::State& state, const recordop::Line& line) = 0;
    virtual void fill(const PageRecord::State& state, const recordop::Fill& fill) = 0;
    virtual void text(const PageRecord::State& state, const recordop::Text& text) = 0;
    // Whether the reading may stop here.
    virtual bool enough() const { return false; }

protected:
    ~BandVisitor() = default;
};

// Reads band `band` of `record` to `visitor`. Throws std::out_of_range for a band the
// record has not, std::logic_error for a step out of place, and lets through what the
// visitor throws.
void readBand(const PageRecord& record, int band, BandVisitor& visitor);
