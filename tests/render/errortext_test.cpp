#include "errortext.h"

#include <gtest/gtest.h>

// A full stop unless the message is empty or ends in a character not above '.'.
TEST(ErrorText, FullStopRule)
{
    struct Row {
        std::string message;
        std::string shown;
    };
    const Row rows[] = {
        { "", "" },
        { "File not found", "File not found." },
        { "Done.", "Done." },
        { "Trailing blank ", "Trailing blank " },
        { "Alarm!", "Alarm!" },
        { "quoted 'x'", "quoted 'x'" },
        { "dash-", "dash-" },
        { "slash/", "slash/." },
        { "I/O error 21", "I/O error 21." },
        { "cp1251 \xFF", "cp1251 \xFF." },
        { "utf-8 \xD1\x8F", "utf-8 \xD1\x8F." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(withFullStop(row.message), row.shown);
    }
}
