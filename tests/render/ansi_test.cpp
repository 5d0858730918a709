/*
 * Checks the conversion between single bytes and Unicode both ways: chosen bytes against known
 * Windows-1251 characters, all 256 bytes there and back, and characters the code page lacks.
 */
#include "ansi.h"

#include <gtest/gtest.h>

TEST(Ansi, BytesBecomeTheirCharacters)
{
    struct Row {
        unsigned char byte;
        char16_t character;
    };
    const Row rows[] = {
        { 0x00, 0x0000 },
        { 0x41, u'A' },
        { 0x7F, 0x007F },
        { 0x80, 0x0402 },
        { 0x88, 0x20AC },
        { 0x98, 0x0098 },
        { 0xA8, 0x0401 },
        { 0xB8, 0x0451 },
        { 0xB9, 0x2116 },
        { 0xC0, 0x0410 },
        { 0xDF, 0x042F },
        { 0xE0, 0x0430 },
        { 0xFF, 0x044F },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.byte));
        const char c = static_cast<char>(row.byte);
        // The explicit length of 1 keeps the zero byte as a character instead of an end of string.
        EXPECT_EQ(fromAnsi(std::string_view(&c, 1)), QString(QChar(row.character)));
        EXPECT_EQ(ansiToUnicode(row.byte), row.character);
    }
}

TEST(Ansi, EveryByteComesBackUnchanged)
{
    std::string all;
    // An int counter, since an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = fromAnsi(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The last character is a surrogate pair in a QString, yet one question mark is expected for
    // the pair, not two.
    EXPECT_EQ(toAnsi(QString::fromUtf8("a\u2500b\u00E9\U0001F600")), std::string("a?b??"));
}
