/*
 * Converts text both ways through two tables built at compile time. A byte indexes the first
 * directly; a character is found by binary search in the second, which is the first's upper half
 * turned round and sorted. Characters below 0x80 equal their bytes and skip the search. Going from
 * bytes keeps the length, while going back gives '?' for a character without a byte.
 */
#include "ansi.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Code page 1251, 0x80 to 0xBF; 0xC0 to 0xFF are А..я in order.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98: 0x98 is undefined
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

constexpr std::array<char16_t, 256> makeToUnicode()
{
    std::array<char16_t, 256> t {};
    for (int b = 0; b < 0x80; ++b)
        t[b] = static_cast<char16_t>(b);
    for (int b = 0x80; b < 0xC0; ++b)
        t[b] = kHigh[b - 0x80];
    for (int b = 0xC0; b < 0x100; ++b)
        t[b] = static_cast<char16_t>(0x0410 + (b - 0xC0));
    return t;
}

constexpr std::array<char16_t, 256> kToUnicode = makeToUnicode();

// The upper half as (character, byte) pairs sorted by character, for the way back.
using Pair = std::pair<char16_t, unsigned char>;
constexpr std::array<Pair, 128> makeFromUnicode()
{
    std::array<Pair, 128> t {};
    for (int b = 0x80; b < 0x100; ++b)
        t[b - 0x80] = { kToUnicode[b], static_cast<unsigned char>(b) };
    std::sort(t.begin(), t.end());
    return t;
}

constexpr std::array<Pair, 128> kFromUnicode = makeFromUnicode();

char toAnsiChar(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    // The zero byte makes the probe no greater than any pair with this character, so the search
    // stops at its entry if there is one: U+0416 finds byte 0xC6.
    const auto it = std::lower_bound(kFromUnicode.begin(), kFromUnicode.end(), Pair { c, 0 });
    return it != kFromUnicode.end() && it->first == c ? static_cast<char>(it->second) : '?';
}

} // namespace

char16_t ansiToUnicode(unsigned char b) { return kToUnicode[b]; }

QString fromAnsi(std::string_view bytes)
{
    QString s(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = s.data();
    // char may be signed, so without the cast a byte from 0x80 up could index before the table.
    for (const char c : bytes)
        *out++ = QChar(kToUnicode[static_cast<unsigned char>(c)]);
    return s;
}

std::string toAnsi(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        bytes.push_back(toAnsiChar(c.unicode()));
        // The high half has already given its '?', so the low half is stepped over; an unpaired
        // surrogate still gives one of its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character beyond the 16-bit range, one '?'
    }
    return bytes;
}
