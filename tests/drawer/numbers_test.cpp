// The number syntax of command arguments and its error message.

#include "drawertest.h"
#include "errors.h"
#include "numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_literals;

TEST(Numbers, ValidArguments)
{
    // Leading spaces, one sign and leading zeros are allowed for decimals. Hexadecimal takes up to
    // eight digits after leading zeros and is read as a 32-bit pattern, so $FFFFFFFE is 4294967294
    // - 4294967296 = -2. That is the way to reach INT32_MIN, since decimal -2147483648 is refused.
    struct Row {
        std::string text;
        int32_t value;
    } const rows[] = {
        { "0", 0 },
        { "7", 7 },
        { "+7", 7 },
        { "-7", -7 },
        { "-0", 0 },
        { "+0", 0 },
        { " 7", 7 },
        { "     -7", -7 },
        { "007", 7 },
        { "-007", -7 },
        { "00000000000000000000000000002147483647", 2147483647 },
        { "2147483647", 2147483647 },
        { "+2147483647", 2147483647 },
        { "-2147483647", -2147483647 },
        { "$0", 0 },
        { "$14", 20 },
        { "  $14", 20 },
        { "$ff", 255 },
        { "$FF", 255 },
        { "$aBc", 0xABC },
        { "$7FFFFFFF", 2147483647 },
        { "$80000000", INT32_MIN },
        { "$FFFFFFFE", -2 },
        { "$FFFFFFFF", -1 },
        { "$0000000000000000FFFFFFFF", -1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("'" + row.text + "'");
        EXPECT_EQ(parseNumber(row.text), std::optional<int32_t>(row.value));
        // The throwing form must agree with the optional one on each valid text.
        EXPECT_EQ(StrToInt(row.text), row.value);
    }
}

TEST(Numbers, InvalidArguments)
{
    // Only the space counts as a blank, and only in front: a tab, a no-break space or anything
    // trailing is an error. A sign cannot be combined with $ or stand apart from its digits. Some
    // literals are split because an escape would otherwise swallow the 7 that follows, and the s
    // suffix keeps embedded NULs in the string.
    const std::string rows[] = {
        "",
        " ",
        "     ",
        "+",
        "-",
        "$",
        "  $",
        "+ 7",
        "- 7",
        "$ 7",
        "7 ",
        "-7 ",
        "$14 ",
        "7mm",
        "7-",
        "1.5",
        "1,000",
        "1e3",
        "\t7",
        "7\t",
        " \t7",
        "\xA0"
        "7",
        "-$14",
        "+$14",
        "$-1",
        "$+1",
        "$$1",
        "$G",
        "$1G",
        "0x10",
        "x10",
        "--1",
        "+-1",
        "++1",
        "2147483648",
        "-2147483648",
        "+2147483648",
        "99999999999999999999999",
        "$100000000",
        "$FFFFFFFFF",
        "$10000000000000000",
        "7\0"s,
        "\0"
        "7"s,
        "\r7",
    };
    for (const std::string& text : rows) {
        SCOPED_TRACE("'" + text + "'");
        EXPECT_EQ(parseNumber(text), std::nullopt);
    }
}

TEST(Numbers, ErrorMessageQuotesTheArgumentText)
{
    struct Row {
        std::string text;
        std::string message;
    } const rows[] = {
        { "", "'' is not a valid integer value" },
        { " 20 ", "' 20 ' is not a valid integer value" },
        { " -$14", "' -$14' is not a valid integer value" },
        { "\t20", "'\t20' is not a valid integer value" },
        { "2147483648", "'2147483648' is not a valid integer value" },
        { " 10mm", "' 10mm' is not a valid integer value" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            StrToInt(row.text);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// Through a pass: the argument is columns 3 to 102 of the line, read by the syntax above.
TEST(Numbers, FormsOfTheMarginCommandThatActAsLm20)
{
    // Blanks between command and number are optional, letter case does not matter, and $14 is 16 +
    // 4 = 20.
    const std::string rows[] = {
        "LM 20",
        "LM20",
        "LM     20",
        "LM+20",
        "LM +20",
        "lm 20",
        "Lm 20",
        "lM 20",
        "LM $14",
        "LM$14",
        "LM $0014",
        "LM 020",
        "LM 0000000020",
    };
    for (const std::string& line : rows) {
        SCOPED_TRACE(line);
        // The margin command draws nothing by itself, so XP 0 makes it visible: 20 mm at 96 dpi is
        // 75.6, cut to 75.
        EXPECT_EQ(drawOnScreen({ line, "XP 0" }), std::vector<SurfaceCall> { moveTo(75, 0) });
    }
}

TEST(Numbers, InvalidNumberInALineGivesItsArgumentText)
{
    struct Row {
        std::string line;
        // The argument starts directly after the two command letters, so its leading and trailing
        // blanks belong to the message. A # after a number does not begin a comment. Long
        // arguments are quoted as cut to 100 characters: a blank and 99 ones, or 100 blanks when
        // the digits lie beyond the cut.
        std::string argument;
    } const rows[] = {
        { "LM", "" },
        { "LM ", " " },
        { "LM 20 ", " 20 " },
        { "LM -$14", " -$14" },
        { "LM\t20", "\t20" },
        { "LM 20mm", " 20mm" },
        { "lm 2O", " 2O" },
        { "XP 1 # comment", " 1 # comment" },
        { "TB x", " x" },
        { "TD 90.5", " 90.5" },
        { "TS twelve", " twelve" },
        { "XP " + std::string(120, '1'), " " + std::string(99, '1') },
        { "XP" + std::string(100, ' ') + "12", std::string(100, ' ') },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        try {
            drawOnScreen({ row.line });
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + row.argument + "' is not a valid integer value");
        }
    }
}

TEST(Numbers, OnlyTheFirstHundredCharactersOfTheArgumentCount)
{
    // With 99 blanks only the "1" of "12" is inside the limit, so the pen goes to 3. With 98 both
    // digits fit and 12 mm gives 45. Text after the hundredth character is dropped unread, so the
    // garbage there raises no error.
    struct Row {
        std::string line;
        std::vector<SurfaceCall> drawn;
    } const rows[] = {
        { "XP" + std::string(99, ' ') + "12", { moveTo(3, 0) } }, // columns 3 to 102: 99 blanks and "1"
        { "XP" + std::string(98, ' ') + "12", { moveTo(45, 0) } },
        { "XP" + std::string(98, ' ') + "12" + "garbage", { moveTo(45, 0) } },
    };
    for (const Row& row : rows) {
        // The length is traced because the long runs of blanks would be hard to tell apart in a
        // failure.
        SCOPED_TRACE(row.line.size());
        EXPECT_EQ(drawOnScreen({ row.line }), row.drawn);
    }
}
