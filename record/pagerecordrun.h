#pragma once
// How a PageRecord keeps a run of steps: in chunks of bytes (see recordbytes.h), which the
// record writes through StepEncoder and StepDecoder reads.

#include "pagerecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A piece of a run of steps, never cut in the middle of a step.
struct PageRecord::Chunk {
    std::unique_ptr<uint8_t[]> data;
    size_t used = 0;
    size_t capacity = 0;
};

// The steps of a band or of a group of bands, and what its last steps left: the surface,
// the state and the line's end. `groupOps` counts, for a group, the operations kept; for a
// band, those of its group that come before its next.
struct PageRecord::Run {
    std::vector<Chunk> chunks;
    uint64_t surface = 0;
    State state;
    DevicePoint last {};
    uint64_t groupOps = 0;
    // The operations kept in the run, and the pixels their opaque cells and fills cover.
    uint64_t operations = 0;
    uint64_t coverPixels = 0;
};
