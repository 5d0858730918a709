/*
 * Shared steps of a target's run: the input's bytes become a drawer's commands and scroll offsets,
 * a pass hands back its conversion error as text to compare, and a broken property aborts the
 * process.
 */
#include "fuzzsupport.h"

#include "errors.h"
#include "reader.h"
#include "udrawer.h"

#include <cstdio>
#include <cstdlib>

void fuzzFailure(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
    std::abort();
}

uint64_t inputSeed(std::string_view bytes)
{
    uint64_t h = 14695981039346656037u; // 64-bit FNV-1a
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211u;
    }
    return h;
}

CommandList readBytes(std::string_view bytes) { return readCommandBytes(bytes); }

bool sameEntries(const CommandList& list, const std::vector<std::string>& expected)
{
    if (list.size() != expected.size())
        return false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != expected[i])
            return false;
    }
    return true;
}

namespace {

// Bit 0 chooses between 0 and the 31 bits above it, so an offset is never negative: bits 6 give 0,
// bits 7 give 3.
int32_t scrollOffset(uint64_t bits) { return bits & 1 ? static_cast<int32_t>((bits >> 1) & 0x7FFFFFFF) : 0; }

} // namespace

void loadDrawer(tdrawer& drawer, std::string_view bytes)
{
    const uint64_t seed = inputSeed(bytes);
    drawer.Lines = readBytes(bytes);
    drawer.ScrollX = scrollOffset(seed);
    // The high half, so that the two offsets share no bits of the seed.
    drawer.ScrollY = scrollOffset(seed >> 32);
}

std::string passError(tdrawer& drawer, DrawingSurface& surface)
{
    try {
        drawer.Draw(surface);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(e.what()[0] == '\'');
        return e.what();
    }
    return {};
}
