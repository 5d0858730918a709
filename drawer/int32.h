#pragma once
// 32-bit signed arithmetic as a 32-bit machine without overflow checks does it.
// The drawing-command language computes in 32-bit two's complement; C++ leaves signed
// overflow undefined, so every sum, difference and product of drawing state goes
// through these helpers: the result is formed wider and wrapped to 32 bits.

#include <cstdint>

namespace int32 {

constexpr int32_t wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
constexpr int32_t add(int32_t a, int32_t b) { return wrap(int64_t { a } + b); }
constexpr int32_t sub(int32_t a, int32_t b) { return wrap(int64_t { a } - b); }
constexpr int32_t mul(int32_t a, int32_t b) { return wrap(int64_t { a } * b); }
constexpr int32_t neg(int32_t a) { return wrap(-int64_t { a }); }

// a * b / c with the product formed in 64 bits and the quotient rounded to the nearest
// integer, halves away from zero. A zero divisor or a result outside the 32-bit range
// gives -1, as the system routine of the same name does.
constexpr int32_t mulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t p = int64_t { a } * b;
    const int64_t absP = p < 0 ? -p : p;
    const int64_t absC = c < 0 ? -int64_t { c } : int64_t { c };
    const int64_t q = (absP + absC / 2) / absC;
    if (q > INT32_MAX)
        return -1;
    return static_cast<int32_t>((p < 0) != (c < 0) ? -q : q);
}

} // namespace int32
