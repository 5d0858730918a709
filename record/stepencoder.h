#pragma once
// The one writer of a page record's steps (recordops.h): each in a few bytes (see
// recordbytes.h), a place as a move from the run's last (a line's end, a text's place), a
// line drawn on from there or along a row or a column in fewer. stepdecoder.h reads them.

#include "recordbytes.h"
#include "recordops.h"

#include <cstddef>
#include <cstdint>

class StepEncoder {
public:
    // The most bytes a step takes, but for a text's own bytes: an operation, a CatchUp, a
    // Rows, and the Begin and state steps before an operation together.
    static constexpr size_t kMaxOperationBytes = 1 + 5 * recordbytes::kMaxNumberBytes;
    static constexpr size_t kMaxCatchUpBytes = 1 + recordbytes::kMaxNumberBytes;
    static constexpr size_t kMaxRowsBytes = 1 + 2 * recordbytes::kMaxNumberBytes;
    static constexpr size_t kMaxStateBytes = 1 + 4 * (1 + 2 * recordbytes::kMaxNumberBytes);

    // Writes at `at`, into room the caller has made, a run whose last place is `last`, which
    // it keeps up to date. Never throws.
    StepEncoder(uint8_t* at, DevicePoint& last)
        : m_w(at)
        , m_last(last)
    {
    }

    void operator()(const recordop::Begin& s);
    void operator()(const recordop::StartFont& s);
    void operator()(const recordop::PenWidth& s);
    void operator()(const recordop::Brush& s);
    void operator()(const recordop::FontSize& s);
    void operator()(const recordop::Line& s);
    void operator()(const recordop::Fill& s);
    void operator()(const recordop::Text& s);
    void operator()(const recordop::CatchUp& s);
    void operator()(const recordop::Rows& s);

    // Where the next step goes.
    uint8_t* at() const { return m_w.at(); }

private:
    void place(DevicePoint p);

    recordbytes::Writer m_w;
    DevicePoint& m_last;
};
