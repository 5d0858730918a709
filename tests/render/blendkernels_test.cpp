// The blend's kernels held to one another: the plain kernel and the SSE2 kernel write the
// same bytes for every coverage under every value of every channel, in rows whose coverage
// is all one value (sixteen at once), changes from pixel to pixel (four at a time) or ends in
// a tail of fewer than four.

#include "blendkernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#if defined(__SSE2__)

namespace {

// A pixel with `v` in one channel and other values in the others, so that each channel
// meets every value in a row of 256.
uint32_t pixelOf(int v)
{
    return uint32_t(v) | uint32_t(255 - v) << 8 | uint32_t((v * 7 + 3) & 255) << 16
        | uint32_t((v * 13) & 255) << 24;
}

} // namespace

TEST(BlendKernels, PlainAndSse2WriteTheSameBytes)
{
    const struct {
        const char* name;
        int length;
        int (*coverage)(int x, int row); // of pixel x in row `row` of 256
        int (*channel)(int x, int row);
    } cases[] = {
        { "one coverage a row, every channel value along it", 256, [](int, int row) { return row; },
            [](int x, int) { return x; } },
        { "every coverage along a row, one channel value a row", 256, [](int x, int) { return x; },
            [](int, int row) { return row; } },
        { "coverage and channel both changing, with a tail of three", 259,
            [](int x, int row) { return (x * 5 + row) & 255; },
            [](int x, int row) { return (x + row * 3) & 255; } },
        { "runs of none and full between partial ones", 67,
            [](int x, int row) { return (x / 16) % 3 == 0 ? 0
                                     : (x / 16) % 3 == 1  ? 255
                                                          : (x + row) & 255; },
            [](int x, int row) { return (x * 11 + row) & 255; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int row = 0; row < 256; ++row) {
            std::vector<unsigned char> coverage(size_t(c.length));
            std::vector<uint32_t> plain(size_t(c.length));
            for (int x = 0; x < c.length; ++x) {
                coverage[size_t(x)] = (unsigned char)c.coverage(x, row);
                plain[size_t(x)] = pixelOf(c.channel(x, row));
            }
            std::vector<uint32_t> sse2 = plain;
            blendkernels::plain::blendRow32(plain.data(), coverage.data(), c.length);
            blendkernels::sse2::blendRow32(sse2.data(), coverage.data(), c.length);
            ASSERT_EQ(plain, sse2) << "row " << row;
        }
    }
}

#endif
