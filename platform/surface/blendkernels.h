#pragma once
// The kernels of the coverage blend: a row of 32-bit pixels (RGB32 or premultiplied ARGB32)
// under a row of black coverage, each pixel p under coverage a becoming a's black plus each
// channel of p times 255 - a, divided by 255 as the painter divides: (x + x / 256 + 128) / 256.
// Each kernel has a plain C++ version and, where the compiler targets SSE2, an SSE2 one that
// writes the same bytes. blendRow32 is the one the build uses: SSE2 where there is SSE2,
// unless the build forces the plain kernels (TESSAGLYPH_PLAIN_KERNELS).

#include <cstdint>

namespace blendkernels {

// `n` pixels at `to` under the `n` coverages at `from`.
void blendRow32(uint32_t* to, const unsigned char* from, int n);

namespace plain {
void blendRow32(uint32_t* to, const unsigned char* from, int n);
}

#if defined(__SSE2__)
namespace sse2 {
void blendRow32(uint32_t* to, const unsigned char* from, int n);
}
#endif

} // namespace blendkernels
