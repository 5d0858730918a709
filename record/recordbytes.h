#pragma once
// The byte form of a page record's steps: a step's kind in a byte, then its numbers as
// variable-length integers (seven bits a byte, low bits first; signed numbers zigzagged so
// that small negative ones stay short), then a text's bytes as they are.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recordbytes {

// The most bytes a number takes.
inline constexpr size_t kMaxNumberBytes = 10;

inline uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
inline int64_t unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

// Writes into room the caller has made.
class Writer {
public:
    explicit Writer(uint8_t* at)
        : m_at(at)
    {
    }
    void byte(uint8_t b) { *m_at++ = b; }
    void number(uint64_t v)
    {
        while (v >= 0x80) {
            *m_at++ = uint8_t(v | 0x80);
            v >>= 7;
        }
        *m_at++ = uint8_t(v);
    }
    void signedNumber(int64_t v) { number(zigzag(v)); }
    void bytes(std::string_view text)
    {
        for (const char c : text)
            *m_at++ = uint8_t(c);
    }
    uint8_t* at() const { return m_at; }

private:
    uint8_t* m_at;
};

// Reads what a Writer wrote; the caller knows where it ends.
class Reader {
public:
    explicit Reader(const uint8_t* at)
        : m_at(at)
    {
    }
    uint8_t byte() { return *m_at++; }
    uint64_t number()
    {
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = *m_at++;
            v |= uint64_t(b & 0x7F) << shift;
            if (b < 0x80 || shift >= 63)
                return v;
        }
    }
    int64_t signedNumber() { return unzigzag(number()); }
    std::string_view bytes(size_t length)
    {
        const std::string_view text(reinterpret_cast<const char*>(m_at), length);
        m_at += length;
        return text;
    }
    const uint8_t* at() const { return m_at; }

private:
    const uint8_t* m_at;
};

} // namespace recordbytes
