// The output name's %d, %f and %%, and the name a command file gives %f.

#include "outputname.h"

#include <gtest/gtest.h>

TEST(OutputName, Expands)
{
    struct Row {
        const char* pattern;
        const char* file;
        int sheet;
        const char* path;
    };
    const Row rows[] = {
        { "page.png", "a.txt", 3, "page.png" },
        { "page-%d.png", "a.txt", 12, "page-12.png" },
        { "page-%03d.png", "a.txt", 7, "page-007.png" },
        { "page-%03d.png", "a.txt", 1234, "page-1234.png" },
        { "page-%3d.png", "a.txt", 7, "page-  7.png" },
        { "out/%f-%d.svg", "dir/form.v2.txt", 2, "out/form.v2-2.svg" },
        { "%f.pdf", "README", 1, "README.pdf" },
        { "%f.pdf", ".hidden", 1, ".hidden.pdf" },
        { "100%%-%f.png", "x.txt", 1, "100%-x.png" },
        // Any other % stands for itself, as in names before %d and %f.
        { "100%.png", "x.txt", 1, "100%.png" },
        { "a%", "x.txt", 1, "a%" },
        { "%x-%-3d-%0f.png", "x.txt", 1, "%x-%-3d-%0f.png" },
        { "%%%", "x.txt", 1, "%%" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(OutputName(row.pattern).path(row.file, row.sheet), row.path);
    }
}

TEST(OutputName, RefusesWhatNamesNoFile)
{
    for (const char* pattern : { "%021d.png", "page-%99999999999d.png" })
        EXPECT_THROW(OutputName { pattern }, OutputNameError) << pattern;
    // A stem of "." or ".." would put the output in the directory or its parent.
    for (const char* file : { "dir/", "..", "...txt", "a/..x", "" })
        EXPECT_THROW(fileStem(file), OutputNameError) << file;
    EXPECT_EQ(fileStem("a/..b.txt"), "..b");
}
