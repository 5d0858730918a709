/*
 * Checks how text in code page 1251 is quoted as escaped UTF-8, and how an error line is built
 * from a message.
 */
#include "traceformat.h"

#include <gtest/gtest.h>

TEST(TraceFormat, QuotedTextIsUtf8WithEscapes)
{
    struct Row {
        std::string ansi;
        std::string shown;
    };
    // The blank 0x20 stays as it is between the escaped 0x1f and 0x7f; the length 6 keeps the
    // leading zero byte from ending the string.
    const Row rows[] = {
        { "", R"("")" },
        { "Hello", R"("Hello")" },
        { "a\"b\\c", R"("a\"b\\c")" },
        { std::string("\x00\x01\x09\x1f\x20\x7f", 6), R"("\x00\x01\x09\x1f \x7f")" },
        { "\xCF\xF0\xE8\xE2\xE5\xF2", "\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"" }, // Привет
        { "\xB9\xA8\x88", "\"\xE2\x84\x96\xD0\x81\xE2\x82\xAC\"" }, // №Ё€
        { "\x98", "\"\xC2\x98\"" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(quotedText(row.ansi), row.shown);
    }
}

TEST(TraceFormat, ErrorLineHasNoFullStop)
{
    EXPECT_EQ(errorLine("'x' is not a valid integer value"), R"(error "'x' is not a valid integer value")");
}
