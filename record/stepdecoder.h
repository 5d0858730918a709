#pragma once
// The one reader of a page record's steps: gives back, one by one, the typed operations
// (recordops.h) that StepEncoder wrote into a run, its places made whole again.

#include "pagerecord.h"
#include "recordbytes.h"
#include "recordops.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class StepDecoder {
public:
    // Reads `run`, which stays as it is while the decoder reads it.
    explicit StepDecoder(const PageRecord::Run& run);

    // The run's next step; none at its end. Throws std::logic_error on a byte that starts
    // no step.
    std::optional<RecordStep> next();

private:
    bool more();
    RecordStep decode(uint8_t kind, recordbytes::Reader& r);
    DevicePoint point(recordbytes::Reader& r) const;
    recordop::Line line(uint8_t kind, recordbytes::Reader& r) const;
    static recordop::Fill fill(recordbytes::Reader& r);
    recordop::Text text(uint8_t kind, recordbytes::Reader& r) const;

    const PageRecord::Run& m_run;
    size_t m_nextChunk = 0;
    const uint8_t* m_at = nullptr;
    const uint8_t* m_end = nullptr;
    DevicePoint m_last {};
};
