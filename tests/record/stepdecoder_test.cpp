// The record's steps written by StepEncoder and read back by StepDecoder: every step comes
// back as it went in, in as few bytes as the format promises, across chunks, and a byte
// that starts no step is an error.

#include "pagerecordrun.h"
#include "stepdecoder.h"
#include "stepencoder.h"
#include "stepprint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace recordop;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

const std::string k223(223, 'a'); // the longest text whose length its step's byte holds
const std::string k224(224, 'b');

// A chunk of `capacity` bytes, poisoned so that a step read past what was written shows.
PageRecord::Chunk chunkOf(size_t capacity)
{
    // The chunk owns its bytes and starts with none used; make_unique zeroes them, so the poison
    // has to be written afterwards.
    PageRecord::Chunk chunk { std::make_unique<uint8_t[]>(capacity), 0, capacity };
    std::memset(chunk.data.get(), 0xEE, capacity);
    return chunk;
}

// `steps` written into a run, each chunk holding `perChunk` of them.
PageRecord::Run encoded(const std::vector<RecordStep>& steps, size_t perChunk)
{
    PageRecord::Run run;
    // One place for the whole run, kept outside the loop: each step gets an encoder of its own,
    // and a line that goes on from the step before is written short even when a new chunk starts
    // between them.
    DevicePoint last;
    for (size_t i = 0; i < steps.size(); ++i) {
        // The 300 bytes a step are more than the longest text of the cases, 224 bytes.
        if (i % perChunk == 0)
            run.chunks.push_back(chunkOf(perChunk * (StepEncoder::kMaxOperationBytes + 300)));
        PageRecord::Chunk& chunk = run.chunks.back();
        StepEncoder e(chunk.data.get() + chunk.used, last);
        // The visit picks the encoder's overload for the step's type; `e` is passed as it is, not
        // copied, so `at()` then stands just past the bytes written.
        std::visit(e, steps[i]);
        chunk.used = size_t(e.at() - chunk.data.get());
    }
    return run;
}

std::vector<RecordStep> decoded(const PageRecord::Run& run)
{
    std::vector<RecordStep> steps;
    StepDecoder decoder(run);
    while (const std::optional<RecordStep> s = decoder.next())
        steps.push_back(*s);
    return steps;
}

// Sums the bytes used, not the capacities, so the total doesn't depend on how the steps are split
// into chunks.
size_t bytesOf(const PageRecord::Run& run)
{
    size_t bytes = 0;
    for (const PageRecord::Chunk& chunk : run.chunks)
        bytes += chunk.used;
    return bytes;
}

struct StepsCase {
    const char* name;
    std::vector<RecordStep> steps;
    size_t bytes; // the format's promise
};

// The sums list the bytes step by step. A line on from the last place along a row takes 2, one
// from elsewhere 4; a slanting one takes 3 or 5. A text of 223 bytes takes 3 + 223 = 226, but one
// of 224 takes 229, as its length needs two bytes more.
const StepsCase kSteps[] = {
    { "no steps", {}, 0 },
    { "a surface and its state",
        { Begin { 1 }, StartFont { 0, 50 }, FontSize { 10 }, PenWidth { 3 }, Brush { 0xC0C0C0 } },
        2 + 3 + 2 + 2 + 5 },
    { "a start font of the surface's own face", { Begin { 7 }, StartFont { -1, 0 } }, 2 + 3 },
    { "a line along a row on from the start, then down a column",
        { Begin { 1 }, Line { { 0, 0 }, { 5, 0 } }, Line { { 5, 0 }, { 5, 9 } } }, 2 + 2 + 2 },
    { "lines along a row and a column from elsewhere",
        { Line { { 3, 4 }, { -60, 4 } }, Line { { 1, 2 }, { 1, -2 } } }, 4 + 4 },
    { "a slanting line on, one from elsewhere, one of no length",
        { Line { { 0, 0 }, { 3, 3 } }, Line { { 9, 9 }, { 10, 11 } }, Line { { 10, 11 }, { 10, 11 } } },
        3 + 5 + 3 },
    { "lines to the ends of the 32-bit range and back",
        { Line { { kMin, kMax }, { kMax, kMin } }, Line { { kMax, kMin }, { kMin, kMax } } },
        1 + 5 + 5 + 5 + 5 + 1 + 5 + 5 },
    { "a fill of negative corners", { Fill { { -5, -6, 7, 8 } } }, 5 },
    { "texts of the edge lengths, unturned and turned",
        { Text { { 1, 1 }, "", 0 }, Text { { 1, 1 }, "ab", 0 }, Text { { 0, 0 }, k223, 0 },
            Text { { 0, 0 }, k224, 0 }, Text { { 2, 3 }, "up", 900 }, Text { { 2, 3 }, "", -2700 } },
        3 + 5 + 226 + 229 + 8 + 6 },
    { "a line on from a text's place", { Text { { 4, 4 }, "x", 0 }, Line { { 4, 4 }, { 9, 4 } } }, 4 + 2 },
    { "a new surface starts from the origin",
        { Line { { 9, 9 }, { 9, 20 } }, Begin { 2 }, Line { { 0, 0 }, { 0, 5 } } }, 4 + 2 + 2 },
    { "where runs meet", { CatchUp { 300 }, Rows { 0, 16 }, Rows { 15, 16 } }, 3 + 3 + 3 },
};

} // namespace

TEST(StepDecoder, GivesBackWhatTheEncoderWrote)
{
    for (const StepsCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        // With 1 every step has its own chunk, with 2 chunks end between some steps, and with 100
        // each case fits in one chunk.
        for (const size_t perChunk : { size_t(1), size_t(2), size_t(100) }) {
            SCOPED_TRACE(perChunk);
            const PageRecord::Run run = encoded(c.steps, perChunk);
            EXPECT_EQ(decoded(run), c.steps);
            EXPECT_EQ(bytesOf(run), c.bytes);
        }
    }
}

TEST(StepDecoder, AByteOfNoStepIsAnError)
{
    for (const uint8_t junk : { uint8_t(16), uint8_t(31) }) {
        SCOPED_TRACE(int(junk));
        PageRecord::Run run;
        run.chunks.push_back(chunkOf(4));
        run.chunks.back().data[0] = junk;
        // Only the junk byte counts as written; the three poisoned bytes after it lie outside the
        // run.
        run.chunks.back().used = 1;
        StepDecoder decoder(run);
        EXPECT_THROW(decoder.next(), std::logic_error);
    }
}
