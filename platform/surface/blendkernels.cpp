#include "blendkernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

namespace blendkernels {

namespace {

// Each channel of `p` times `a` / 255, rounded as the painter rounds it.
inline uint32_t scaled(uint32_t p, uint32_t a)
{
    uint32_t rb = (p & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t ag = ((p >> 8) & 0xff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return ag | rb;
}

// One pixel under coverage `a`.
inline uint32_t blendOne(uint32_t p, uint32_t a) { return (a << 24) + scaled(p, 255 - a); }

#if defined(__SSE2__)
// Four 32-bit pixels at `p` under the four coverages of `four`, the first in its lowest
// byte. Where the coverage is 0 the pixel stays, where it is 255 the pixel becomes black:
// the general sum gives both too, so those are only short cuts.
inline void blendFour(uint32_t* p, uint32_t four)
{
    if (four == 0)
        return;
    auto* at = reinterpret_cast<__m128i*>(p);
    if (four == 0xffffffffu) {
        _mm_storeu_si128(at, _mm_set1_epi32(int(0xff000000u)));
        return;
    }
    const __m128i rbMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), _mm_setzero_si128());
    a = _mm_unpacklo_epi16(a, a); // each pixel's coverage in both of its 16-bit halves
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(0xff), a);
    const __m128i d = _mm_loadu_si128(at);
    __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), rest);
    __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, rbMask), rest);
    rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
    ag = _mm_andnot_si128(rbMask, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
    _mm_storeu_si128(at, _mm_add_epi32(_mm_or_si128(ag, rb), _mm_slli_epi32(a, 24)));
}
#endif

} // namespace

namespace plain {

// Pixel by pixel, passing over those without coverage.
void blendRow32(uint32_t* to, const unsigned char* from, int n)
{
    for (int x = 0; x < n; ++x) {
        const uint32_t a = from[x];
        if (a != 0)
            to[x] = blendOne(to[x], a);
    }
}

} // namespace plain

#if defined(__SSE2__)
namespace sse2 {

// Sixteen pixels without or with full coverage (most of a glyph's box) are passed over or
// set at once, the rest blended four at a time, and a tail of fewer than four one by one.
void blendRow32(uint32_t* to, const unsigned char* from, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi8(char(0xff));
    const __m128i black = _mm_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, zero)) == 0xffff)
            continue;
        auto* p = reinterpret_cast<__m128i*>(to + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, full)) == 0xffff) {
            _mm_storeu_si128(p, black);
            _mm_storeu_si128(p + 1, black);
            _mm_storeu_si128(p + 2, black);
            _mm_storeu_si128(p + 3, black);
            continue;
        }
        for (int k = 0; k < 16; k += 4) {
            uint32_t four;
            std::memcpy(&four, from + x + k, sizeof four);
            blendFour(to + x + k, four);
        }
    }
    for (; x + 4 <= n; x += 4) {
        uint32_t four;
        std::memcpy(&four, from + x, sizeof four);
        blendFour(to + x, four);
    }
    plain::blendRow32(to + x, from + x, n - x);
}

} // namespace sse2
#endif

#if defined(__SSE2__) && !defined(TESSAGLYPH_PLAIN_KERNELS)
void blendRow32(uint32_t* to, const unsigned char* from, int n) { sse2::blendRow32(to, from, n); }
#else
void blendRow32(uint32_t* to, const unsigned char* from, int n) { plain::blendRow32(to, from, n); }
#endif

} // namespace blendkernels
