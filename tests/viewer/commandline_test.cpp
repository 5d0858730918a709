#include "commandline.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, CountsArgumentsUpToTheFirstEmptyOne)
{
    struct Row {
        const char* name;
        std::vector<std::string> argv;
        int count;
    };
    const Row rows[] = {
        {"program only", {"tessaglyph"}, 0},
        {"no argv at all", {}, 0},
        {"one path", {"tessaglyph", "form.txt"}, 1},
        {"a path with blanks is one argument", {"tessaglyph", "my form.txt"}, 1},
        {"two", {"tessaglyph", "my", "form.txt"}, 2},
        {"an empty first argument", {"tessaglyph", "", "form.txt"}, 0},
        {"an empty second argument", {"tessaglyph", "form.txt", "", "x"}, 1},
        {"bytes above 127", {"tessaglyph", "\xd1\x84\xd0\xbe\xd1\x80\xd0\xbc\xd0\xb0.txt"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommandLine(row.argv).paramCount(), row.count);
    }
}

TEST(CommandLine, TakesArgvAsBytes)
{
    const char* argv[] = {"/usr/bin/tessaglyph", "/tmp/\xef\xbb\xbf odd\tname", nullptr};
    const CommandLine line(2, argv);
    EXPECT_EQ(line.paramCount(), 1);
    EXPECT_EQ(line.paramStr(0), "/usr/bin/tessaglyph");
    EXPECT_EQ(line.paramStr(1), "/tmp/\xef\xbb\xbf odd\tname");
    EXPECT_EQ(line.paramStr(2), "");
    EXPECT_EQ(line.paramStr(-1), "");
}

} // namespace
