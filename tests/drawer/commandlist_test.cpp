// The command list keeps each entry's end in 32 bits and lists apart where its text passes
// each 4 GiB, so entries must read back whole on both sides of such a step.
#include "commandlist.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

uint64_t physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

} // namespace

TEST(CommandList, EntriesReadBackAroundEveryCopyAndClear)
{
    CommandList lines;
    const std::vector<std::string> entries { "LM 10", "", "TX hello", std::string(300, 'x'), "FF" };
    for (const std::string& entry : entries)
        lines.append(entry);
    CommandList copy(lines);
    CommandList moved(std::move(copy));
    for (const CommandList* list : { &lines, &moved }) {
        ASSERT_EQ(list->size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ((*list)[i], entries[i]) << i;
    }
    EXPECT_TRUE(copy.empty());
    lines.clear();
    lines.append("XP 5");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "XP 5");
}

// Four GiB of text and a little more: run only where the machine has room for it several
// times over, and not under AddressSanitizer, whose shadow would add half as much again.
TEST(CommandList, ATextPastFourGiBReadsBackWhole)
{
    constexpr uint64_t kGiB = uint64_t { 1 } << 30;
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "too large under AddressSanitizer";
#endif
    if (physicalMemory() < 16 * kGiB)
        GTEST_SKIP() << "needs 16 GiB of memory";
    constexpr size_t kPiece = 256u << 20;
    constexpr size_t kPieces = 16; // the last one ends exactly at 4 GiB
    CommandList lines;
    lines.reserve(4 * kGiB + 64, kPieces + 4);
    const std::string piece(kPiece, 'a');
    for (size_t i = 0; i < kPieces; ++i)
        lines.append(piece);
    for (const std::string_view entry : { "before", "", "after" })
        lines.append(entry);
    ASSERT_EQ(lines.size(), kPieces + 3);
    for (size_t i = 0; i < kPieces; ++i) {
        const std::string_view entry = lines[i];
        ASSERT_EQ(entry.size(), kPiece) << i;
        EXPECT_EQ(entry.data() - lines[0].data(), std::ptrdiff_t(i * kPiece)) << i;
    }
    EXPECT_EQ(lines[kPieces], "before");
    EXPECT_EQ(lines[kPieces + 1], "");
    EXPECT_EQ(lines[kPieces + 2], "after");
}
