// Texts as JSON strings: what JSON must escape, and bytes that are not UTF-8.

#include "jsonline.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(JsonLine, Strings)
{
    struct Row {
        std::string text;
        std::string json;
    };
    const Row rows[] = {
        { "", "\"\"" }, { "form.txt", "\"form.txt\"" }, { "say \"hi\"", "\"say \\\"hi\\\"\"" },
        { "a\\b", "\"a\\\\b\"" }, { "two\nlines\r\tend", "\"two\\nlines\\r\\tend\"" },
        { std::string("\x01\x1f", 2), "\"\\u0001\\u001f\"" }, { "Итог", "\"Итог\"" },
        { "bad\xff", "\"bad\xef\xbf\xbd\"" }, // U+FFFD
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(jsonString(row.text), row.json);
    }
}

// Numbers are written without the locale's decimal point (Russian's is a comma).
TEST(JsonLine, Members)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    EXPECT_EQ(JsonLine()
                  .add("a", "x")
                  .add("n", int64_t { -3 })
                  .add("s", 0.25)
                  .add("l", std::vector<std::string> { "p", "q" })
                  .line(),
        "{\"a\": \"x\", \"n\": -3, \"s\": 0.250, \"l\": [\"p\", \"q\"]}\n");
    std::setlocale(LC_NUMERIC, before.c_str());
}
