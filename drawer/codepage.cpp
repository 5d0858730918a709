#include "codepage.h"

#include <array>

namespace {

// Code page 866, 0xB0 to 0xDF: shades, box drawing and blocks, by look-alike.
constexpr char kBoxLookAlikes[] = "###|++++++|+++++" // B0 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
                                  "++++-++++++++-++" // C0 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
                                  "+++++++++++#####"; // D0 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
static_assert(sizeof kBoxLookAlikes == 0x30 + 1, "one look-alike for each of 0xB0 to 0xDF");

// Code page 866, 0xF0 to 0xFF: ЁёЄєЇїЎў°∙·√№¤■ and the no-break space.
constexpr unsigned char kHighTail[16]
    = { 0xA8, 0xB8, 0xAA, 0xBA, 0xAF, 0xBF, 0xA1, 0xA2, 0xB0, 0xB7, 0xB7, 'v', 0xB9, 0xA4, '#', 0xA0 };

constexpr std::array<unsigned char, 256> makeTable()
{
    std::array<unsigned char, 256> t {};
    for (int b = 0; b < 0x80; ++b)
        t[b] = static_cast<unsigned char>(b);
    for (int b = 0x80; b < 0xB0; ++b) // А..я up to п
        t[b] = static_cast<unsigned char>(b + 0x40);
    for (int b = 0xB0; b < 0xE0; ++b)
        t[b] = static_cast<unsigned char>(kBoxLookAlikes[b - 0xB0]);
    for (int b = 0xE0; b < 0xF0; ++b) // р..я
        t[b] = static_cast<unsigned char>(b + 0x10);
    for (int b = 0xF0; b < 0x100; ++b)
        t[b] = kHighTail[b - 0xF0];
    return t;
}

} // namespace

const std::array<unsigned char, 256> kOemToAnsi = makeTable();
