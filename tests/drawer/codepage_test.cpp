// The conversion from code page 866 to 1251: one byte to one byte, letters to letters,
// and a visible look-alike for every character that 1251 lacks.

#include "codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks the table kOemToAnsi, indexed by the 866 byte and holding the 1251 byte, from several
// sides. Two tests compare chosen bytes with named characters, one for characters that both pages
// have and one for look-alikes. The rest sweep whole ranges: ASCII, the upper half and the
// alphabet. Byte values are compared as hex text so that a failure prints codes that can be looked
// up in a code page chart.
std::string hex(int b)
{
    char s[8];
    std::snprintf(s, sizeof s, "0x%02X", b);
    return s;
}

} // namespace

TEST(CodePage, MapsCharactersThatExistInBoth)
{
    // The rows take the ends of the letter ranges, where a shifted table would show first, and the
    // characters from 0xF0 on that lie outside the alphabet's regular order.
    struct Row {
        unsigned char oem;
        unsigned char ansi;
        const char* what;
    } const rows[] = {
        { 0x00, 0x00, "NUL" },
        { 0x20, 0x20, "space" },
        { 0x41, 0x41, "Latin A" },
        { 0x7F, 0x7F, "DEL" },
        { 0x80, 0xC0, "capital A" },
        { 0x85, 0xC5, "capital Ie" },
        { 0x9F, 0xDF, "capital Ya" },
        { 0xA0, 0xE0, "small a" },
        { 0xAF, 0xEF, "small pe" },
        { 0xE0, 0xF0, "small er" },
        { 0xEF, 0xFF, "small ya" },
        { 0xF0, 0xA8, "capital Yo" },
        { 0xF1, 0xB8, "small yo" },
        { 0xF2, 0xAA, "capital Ukrainian Ie" },
        { 0xF3, 0xBA, "small Ukrainian ie" },
        { 0xF4, 0xAF, "capital Yi" },
        { 0xF5, 0xBF, "small yi" },
        { 0xF6, 0xA1, "capital short U" },
        { 0xF7, 0xA2, "small short u" },
        { 0xF8, 0xB0, "degree sign" },
        { 0xFA, 0xB7, "middle dot" },
        { 0xFC, 0xB9, "numero sign" },
        { 0xFD, 0xA4, "currency sign" },
        { 0xFF, 0xA0, "no-break space" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(hex(kOemToAnsi[row.oem]), hex(row.ansi));
    }
}

TEST(CodePage, AsciiStaysAsItIs)
{
    // The counter is an int, here and in the loops below: an unsigned char could not reach the
    // bound 0x100 and would wrap to 0 without ending the loop.
    for (int b = 0; b < 0x80; ++b) {
        SCOPED_TRACE(hex(b));
        EXPECT_EQ(kOemToAnsi[b], b);
    }
}

TEST(CodePage, FormCharactersBecomeLookAlikes)
{
    // Single, double and mixed lines share their substitutes, so a frame keeps its shape but loses
    // its line style: horizontals become '-', verticals '|', corners and crossings '+'. Shades and
    // blocks become '#'. This direction can't be undone, as many 866 bytes meet in one 1251 byte.
    struct Row {
        unsigned char oem;
        char ansi;
        const char* what;
    } const rows[] = {
        { 0xC4, '-', "light horizontal" },
        { 0xCD, '-', "double horizontal" },
        { 0xB3, '|', "light vertical" },
        { 0xBA, '|', "double vertical" },
        { 0xDA, '+', "light down and right" },
        { 0xBF, '+', "light down and left" },
        { 0xC0, '+', "light up and right" },
        { 0xD9, '+', "light up and left" },
        { 0xC9, '+', "double down and right" },
        { 0xBB, '+', "double down and left" },
        { 0xC8, '+', "double up and right" },
        { 0xBC, '+', "double up and left" },
        { 0xC3, '+', "light vertical and right" },
        { 0xB4, '+', "light vertical and left" },
        { 0xC2, '+', "light down and horizontal" },
        { 0xC1, '+', "light up and horizontal" },
        { 0xC5, '+', "light cross" },
        { 0xCC, '+', "double vertical and right" },
        { 0xB9, '+', "double vertical and left" },
        { 0xCB, '+', "double down and horizontal" },
        { 0xCA, '+', "double up and horizontal" },
        { 0xCE, '+', "double cross" },
        { 0xD5, '+', "down single and right double" },
        { 0xD6, '+', "down double and right single" },
        { 0xD8, '+', "vertical single and horizontal double" },
        { 0xD7, '+', "vertical double and horizontal single" },
        { 0xB0, '#', "light shade" },
        { 0xB1, '#', "medium shade" },
        { 0xB2, '#', "dark shade" },
        { 0xDB, '#', "full block" },
        { 0xDC, '#', "lower half block" },
        { 0xDD, '#', "left half block" },
        { 0xDE, '#', "right half block" },
        { 0xDF, '#', "upper half block" },
        { 0xFE, '#', "black square" },
        { 0xFB, 'v', "square root" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " " + hex(row.oem));
        EXPECT_EQ(hex(kOemToAnsi[row.oem]), hex(static_cast<unsigned char>(row.ansi)));
    }
}

// No character is lost: nothing above 0x7F becomes a control character, NUL or '?'.
TEST(CodePage, NoHighCharacterBecomesControlOrQuestionMark)
{
    // Upper bytes without a row in the tables above, such as 0xB5 and 0xF9, are held to this
    // weaker rule. '?' is ruled out because converters commonly put it where a character has no
    // counterpart.
    for (int b = 0x80; b < 0x100; ++b) {
        SCOPED_TRACE(hex(b));
        EXPECT_GE(kOemToAnsi[b], 0x20);
        EXPECT_NE(kOemToAnsi[b], '?');
        EXPECT_NE(kOemToAnsi[b], 0x7F);
    }
}

// The letters of 866 reach 1251 as 64 distinct letters in their 1251 places.
TEST(CodePage, CyrillicAlphabetIsComplete)
{
    std::string got;
    // The letters lie in two runs in 866, with the form characters between them. The first 48 move
    // up by 0x40, from 0x80 to 0xC0 and from 0xAF to 0xEF; the last 16 move up by 0x10, from 0xE0
    // to 0xF0.
    for (int b = 0x80; b < 0xB0; ++b)
        got += static_cast<char>(kOemToAnsi[b]);
    for (int b = 0xE0; b < 0xF0; ++b)
        got += static_cast<char>(kOemToAnsi[b]);
    std::string want;
    for (int c = 0xC0; c < 0x100; ++c)
        want += static_cast<char>(c);
    // Comparing the strings whole checks the order too, so two swapped letters fail as surely as a
    // missing one. Yo is not in these runs and has its rows in the first table.
    EXPECT_EQ(got, want);
}
