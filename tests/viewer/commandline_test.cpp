/*
 * Checks that CommandLine passes over empty arguments both when it counts and when it numbers
 * them, and gives the others back byte for byte.
 */
#include "commandline.h"

#include <gtest/gtest.h>

namespace {

// An empty argument is a pair of double quotes with nothing between: skipped, not counted.
TEST(CommandLine, CountsTheArgumentsThatAreNotEmpty)
{
    struct Row {
        const char* name;
        std::vector<std::string> argv;
        int count;
    };
    // The program's own name is not counted, so a lone name and an empty argv both give 0.
    const Row rows[] = {
        { "program only", { "tessaglyph" }, 0 },
        { "no argv at all", {}, 0 },
        { "one path", { "tessaglyph", "form.txt" }, 1 },
        { "a path with blanks is one argument", { "tessaglyph", "my form.txt" }, 1 },
        { "two", { "tessaglyph", "my", "form.txt" }, 2 },
        { "an empty first argument", { "tessaglyph", "", "form.txt" }, 1 },
        { "an empty last argument", { "tessaglyph", "form.txt", "" }, 1 },
        { "empty arguments around two", { "tessaglyph", "", "form.txt", "", "x", "" }, 2 },
        { "only empty arguments", { "tessaglyph", "", "" }, 0 },
        { "bytes above 127", { "tessaglyph", "\xd1\x84\xd0\xbe\xd1\x80\xd0\xbc\xd0\xb0.txt" }, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommandLine(row.argv).paramCount(), row.count);
    }
}

TEST(CommandLine, TheFileIsTheFirstArgumentThatIsNotEmpty)
{
    // The empty argument stands once before and once after the path; in both cases the path must
    // be parameter 1, through either constructor.
    for (const std::vector<std::string>& argv :
        { std::vector<std::string> { "tessaglyph", "", "form.txt" }, { "tessaglyph", "form.txt", "" } }) {
        std::vector<const char*> raw;
        // The pointers refer to the strings in argv, which must stay alive while they are used.
        for (const std::string& a : argv)
            raw.push_back(a.c_str());
        const CommandLine line(int(raw.size()), raw.data());
        EXPECT_EQ(line.paramCount(), 1);
        EXPECT_EQ(line.paramStr(1), "form.txt");
        EXPECT_EQ(CommandLine(argv).paramStr(1), "form.txt");
    }
}

TEST(CommandLine, TakesArgvAsBytes)
{
    // The path holds a UTF-8 byte order mark, a blank and a tab, none of which may be stripped or
    // split on.
    const char* argv[] = { "/usr/bin/tessaglyph", "/tmp/\xef\xbb\xbf odd\tname", nullptr };
    const CommandLine line(2, argv);
    EXPECT_EQ(line.paramCount(), 1);
    EXPECT_EQ(line.paramStr(0), "/usr/bin/tessaglyph");
    EXPECT_EQ(line.paramStr(1), "/tmp/\xef\xbb\xbf odd\tname");
    // An index past the last argument or below 0 gives an empty string.
    EXPECT_EQ(line.paramStr(2), "");
    EXPECT_EQ(line.paramStr(-1), "");
}

} // namespace
