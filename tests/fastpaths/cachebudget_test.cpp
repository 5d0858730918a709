// The glyph caches keep to their budgets by counting every byte they hold: after a page
// that fills a cache many times over, what emptying it gives back to the heap is no more
// than the cache counted. A count that leaves out entries without ink, glyphs without a
// cell or too large to keep, or the table of faces, fails here.

#include "fastpathpage.h"
#include "glyphcells.h"
#include "glyphimages.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Blocks in the heap's arenas and blocks mapped on their own.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Whether the heap in use can be measured here (not under a sanitizer's own allocator).
bool heapMeasurable()
{
    const size_t before = heapInUse();
    void* volatile block = std::malloc(1 << 20);
    const size_t during = heapInUse();
    std::free(block);
    return during >= before + (1 << 20);
}

struct Held {
    qsizetype counted = 0; // what the cache counted
    qsizetype real = 0; // what emptying it gave back to the heap
};

// What `cache` counts and really holds after `lines` are drawn on a large screen page, with
// its budget `budget` for the page.
template <typename Cache>
Held heldAfter(Cache& cache, const std::vector<std::string>& lines, qsizetype budget)
{
    const qsizetype kept = cache.budget();
    cache.clear();
    cache.setBudget(budget);
    CommandList list;
    for (const std::string& line : lines)
        list.append(line);
    PageSetup setup;
    setup.size = QSize(800, 800);
    setup.clip = QRect(0, 0, 800, 800);
    drawPage(list, setup, FastPaths::All);
    Held held;
    held.counted = cache.bytes();
    const size_t before = heapInUse();
    cache.clear();
    held.real = qsizetype(before - heapInUse());
    cache.setBudget(kept);
    return held;
}

} // namespace

TEST(CacheBudget, GlyphImagesCountWhatTheyHold)
{
    if (!heapMeasurable())
        GTEST_SKIP() << "the heap in use cannot be measured under this allocator";
    // Blanks have no ink, and each size, angle and place within a pixel is an entry of its
    // own; each size is a face of its own.
    std::vector<std::string> lines;
    for (int size = 48; size < 58; ++size) {
        lines.push_back("TS " + std::to_string(size));
        for (int angle = 0; angle < 360; ++angle) {
            lines.insert(lines.end(), { "TD " + std::to_string(angle), "XP 100", "YP 100" });
            lines.push_back("TT " + std::string(250, ' '));
        }
    }
    const Held held = heldAfter(GlyphImages::forThisThread(), lines, 1 << 20);
    EXPECT_GT(held.real, 0);
    EXPECT_LE(held.real, held.counted);
    EXPECT_LE(held.counted, 1 << 20);
}

TEST(CacheBudget, GlyphCellsCountWhatTheyHold)
{
    if (!heapMeasurable())
        GTEST_SKIP() << "the heap in use cannot be measured under this allocator";
    std::string every;
    for (int c = 32; c < 256; ++c)
        every.push_back(char(c));
    std::vector<std::string> lines;
    for (int size = 1; size < 45; ++size)
        lines.insert(lines.end(), { "TS " + std::to_string(size), "XP 1", "YP 1", "TX " + every });
    const Held held = heldAfter(GlyphCells::forThisThread(), lines, 1 << 20);
    EXPECT_GT(held.real, 0);
    EXPECT_LE(held.real, held.counted);
    EXPECT_LE(held.counted, 1 << 20);
}
