// Files that are not command files and numbers out of all reason: the file always reads
// as some list, and a pass either goes through or stops at a malformed number, on a
// screen and on a printer alike.

#include "hostiletest.h"
#include "reader.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

TEST(Garbage, EveryFileReadsAsSomeList)
{
    ScratchDir dir;
    for (const GarbageFile& file : garbageFiles()) {
        SCOPED_TRACE(file.name);
        const std::string path = dir.write("garbage", file.bytes);
        tdrawer drawer(path);
        for (size_t i = 0; i < drawer.Lines.size(); ++i) {
            const std::string_view entry = drawer.Lines[i];
            EXPECT_GE(entry.size(), 2u);
            EXPECT_LE(entry.size(), 1024u);
            EXPECT_EQ(entry.find_first_of(std::string_view("\r\0\x1A", 3)), std::string_view::npos);
        }
        RecordingSurface screen = RecordingSurface::screen();
        const std::string screenFailure = passFailure(drawer, screen);
        RecordingSurface printer = RecordingSurface::printer(600, 100, 100);
        EXPECT_EQ(passFailure(drawer, printer), screenFailure);
        EXPECT_GE(drawer.Extent, 0);
    }
}

TEST(Garbage, AbsurdNumbersDrawOrStopWithAMessage)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::string boxText;  // empty: the pass goes through
    } const rows[] = {
        {"largest margins", {"LM 2147483647", "TM 2147483647", "LL 10", "TX far"}, ""},
        {"most negative margins", {"LM -2147483647", "TM $80000000", "LD 10"}, ""},
        {"largest positions", {"XP 2147483647", "YP $7FFFFFFF", "LL 2147483647", "LD 2147483647"}, ""},
        {"most negative positions", {"XP -2147483647", "YP $80000000", "LR 2147483647", "LU $80000000"}, ""},
        {"moves that wrap around", {"ML $7FFFFFFF", "ML $7FFFFFFF", "MD $FFFFFFFF", "MU $80000000", "SP", "RP"}, ""},
        {"font sizes at both ends", {"TS 2147483647", "TX a", "TS $80000000", "TX b", "TS -2147483647", "TT c"}, ""},
        {"angles at both ends", {"TD 2147483647", "TT a", "TD $80000000", "TT b"}, ""},
        {"buffer counts at both ends", {"BT abc", "TB $80000000", "TB 2147483647", "TB -2147483647"}, ""},
        {"one past the largest", {"XP 2147483648"}, "' 2147483648' is not a valid integer value."},
        {"the most negative in decimal", {"XP -2147483648"}, "' -2147483648' is not a valid integer value."},
        {"one past the largest in hex", {"XP $100000000"}, "' $100000000' is not a valid integer value."},
        {"the longest argument, all digits",
         {"XP " + std::string(120, '9')},
         "' " + std::string(99, '9') + "' is not a valid integer value."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        setLines(drawer, row.lines);
        RecordingSurface screen = RecordingSurface::screen();
        EXPECT_EQ(passFailure(drawer, screen), row.boxText);
        RecordingSurface printer = RecordingSurface::printer(600, 100, 100);
        EXPECT_EQ(passFailure(drawer, printer), row.boxText);
        EXPECT_GE(drawer.Extent, 0);
    }
}
