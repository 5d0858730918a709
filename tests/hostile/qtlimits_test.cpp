// The Qt surface against hostile commands: the longest texts at any angle and size, font
// sizes out of all reason (capped at kMaxCellHeight), coordinates far outside the view,
// garbage files and absurd numbers. Every pass must end, draw what can show, and stop
// only at a malformed number, with the same text in the error box as on any surface.

#include "hostilecases.h"
#include "hostiletest.h"
#include "ink.h"
#include "qpaintersurface.h"
#include "qtpass.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(QtLimits, RotatedTextOf250CharactersAtAnyAngleAndSize)
{
    for (const CommandCase& row : rotatedTextCases()) {
        SCOPED_TRACE(row.name);
        const QtPassResult pass = drawOnImage(row.lines);
        EXPECT_EQ(pass.boxText, "");
        EXPECT_LE(QFontMetrics(pass.font).height(), kMaxCellHeight);
        if (row.name.ends_with("TS 12")) {
            EXPECT_FALSE(inkBounds(pass.image).isNull());
        }
    }
}

TEST(QtLimits, BufferOf1000CharactersTakenOneByOne)
{
    tdrawer drawer;
    setLines(drawer, bufferDrainLines());
    const QtPassResult pass = drawOnImage(drawer);
    EXPECT_EQ(pass.boxText, "");
    EXPECT_FALSE(inkBounds(pass.image).isNull());
    EXPECT_TRUE(drawer.TextBuffer.empty());
}

TEST(QtLimits, FontCellIsCappedNotDropped)
{
    struct Row {
        const char* size;
        bool capped;
    } const rows[] = {
        { "12", false },
        { "1", false },
        { "12100", true }, // an em of 16133 pixels, its cell beyond the cap
        { "30000000", true },
        { "1610612735", true }, // the largest size whose height fits in 32 bits
        // Larger sizes overflow the height rule, whose -1 makes a cell of one unit.
        { "1610612736", false },
        { "2147483647", false },
        { "-2147483647", false },
        { "$80000000", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        const QtPassResult pass = drawOnImage({ std::string("TS ") + row.size, "TX W", "TT W" });
        EXPECT_EQ(pass.boxText, "");
        const int cell = QFontMetrics(pass.font).height();
        EXPECT_LE(cell, kMaxCellHeight);
        if (row.capped) {
            EXPECT_GE(cell, kMaxCellHeight * 9 / 10);
        }
    }
}

TEST(QtLimits, CoordinatesFarOutsideDrawOnlyWhatShows)
{
    // 2000000 mm is 7559055 pixels at 96 dpi, and 10 mm are 37.
    const QRect nothing;
    const QRect acrossAtY37(0, 37, 200, 1);
    const QRect downAtX37(37, 0, 1, 150);
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        QRect mustInk; // null: no ink at all
    } const rows[] = {
        { "line from far left to far right", { "YP 10", "XP -2000000", "LL 2000000", "LL 2000000" },
            acrossAtY37 },
        { "line from far above to far below", { "XP 10", "YP -2000000", "LD 2000000", "LD 2000000" },
            downAtX37 },
        { "line far below the view", { "YP 2000000", "XP -2000000", "LL 2000000", "LL 2000000" }, nothing },
        { "line far left of the view", { "XP -2000000", "YP -2000000", "LD 2000000", "LD 2000000" },
            nothing },
        { "text far right", { "XP 2000000", "YP 10", "TX far away", "TL far away" }, nothing },
        { "text far left", { "XP -2000000", "YP 10", "TX far away" }, nothing },
        { "rotated text far away at the largest size",
            { "TS 1610612735", "XP 2000000", "YP 2000000", "TD 135", "TT " + alphabetRun(250) }, nothing },
        { "lines wrapping round the 32-bit range, far away",
            { "XP 2000000", "YP 2000000", "LL 2147483647", "LL 2147483647", "LD $7FFFFFFF" }, nothing },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QtPassResult pass = drawOnImage(row.lines);
        EXPECT_EQ(pass.boxText, "");
        const QRect ink = inkBounds(pass.image);
        SCOPED_TRACE(testing::Message()
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height());
        if (row.mustInk.isNull()) {
            EXPECT_TRUE(ink.isNull());
        } else {
            EXPECT_TRUE(ink.contains(row.mustInk));
            EXPECT_LE(ink.width() * ink.height(), row.mustInk.width() * row.mustInk.height() * 3);
        }
    }
}

TEST(QtLimits, GarbageDrawsOrStopsAsOnEverySurface)
{
    ScratchDir dir;
    for (const GarbageFile& file : garbageFiles()) {
        SCOPED_TRACE(file.name);
        tdrawer drawer(dir.write("garbage", file.bytes));
        const std::string onImage = drawOnImage(drawer).boxText;
        EXPECT_EQ(drawOnImage(drawer, QSize(40, 30)).boxText, onImage);
    }
}

TEST(QtLimits, AbsurdNumbersDrawOrStopWithAMessage)
{
    for (const CommandCase& row : absurdNumberCases()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drawOnImage(row.lines).boxText, row.boxText);
    }
}
