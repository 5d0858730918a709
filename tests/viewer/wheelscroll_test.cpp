// The wheel's turns as positions of the bars, and when the view repaints.
#include "wheelscroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Turn {
    // Eighths of a degree as Qt gives them, 120 a notch; a negative y turns down, which raises the
    // vertical position.
    QPoint angle;
    QPoint pixels;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
    bool shift = false;
};

struct Row {
    const char* name;
    std::vector<Turn> turns;
    int horizontal; // positions moved over all the turns
    int vertical;
    int repaints;
};

TEST(WheelScroll, TurnsBecomePositionsAndANotchRepaintsOnce)
{
    const QPoint down(0, -120);
    const QPoint up(0, 120);
    // With 40 eighths to a position, the third, sixth and eighth events (45, 90 and 120 in all)
    // each complete one, hence three repaints.
    const std::vector<Turn> fineDown(8, Turn { QPoint(0, -15) }); // a fine wheel: 8 events a notch
    std::vector<Turn> touchpad { { QPoint(0, -4), {}, Qt::ScrollBegin } };
    for (int i = 0; i < 90; ++i)
        touchpad.push_back({ QPoint(0, -4), {}, Qt::ScrollUpdate }); // three notches' worth
    touchpad.push_back({ QPoint(0, -4), {}, Qt::ScrollEnd });
    // Eight events of 10 pixels make 80. The row expects 2 positions, a pixel counting like an
    // eighth, and one repaint although 80 is short of a notch's 120.
    std::vector<Turn> pixelsOnly { { {}, QPoint(0, -10), Qt::ScrollBegin } };
    for (int i = 0; i < 7; ++i)
        pixelsOnly.push_back({ {}, QPoint(0, -10), Qt::ScrollUpdate });
    pixelsOnly.push_back({ {}, {}, Qt::ScrollEnd });

    const Row rows[] = {
        { "a notch down", { { down } }, 0, 3, 1 },
        { "a notch up", { { up } }, 0, -3, 1 },
        { "three notches down", { { down }, { down }, { down } }, 0, 9, 3 },
        { "Shift turns it sideways", { { down, {}, Qt::NoScrollPhase, true } }, 3, 0, 1 },
        { "a sideways turn", { { QPoint(120, 0) } }, -3, 0, 1 },
        { "Shift with a sideways turn stays sideways", { { QPoint(-120, 0), {}, Qt::NoScrollPhase, true } },
            3, 0, 1 },
        { "a third of a notch is a position", { { QPoint(0, -40) } }, 0, 1, 1 },
        { "less than a third is nothing yet", { { QPoint(0, -39) } }, 0, 0, 0 },
        { "halves add up", { { QPoint(0, -60) }, { QPoint(0, -60) } }, 0, 3, 2 },
        { "a fine wheel moves a position a third of a notch", fineDown, 0, 3, 3 },
        { "back and forth", { { down }, { up } }, 0, 0, 2 },
        // 368 eighths: 9 positions (the rest dropped at the end), a repaint a notch's worth.
        { "a touchpad's gesture", touchpad, 0, 9, 3 },
        { "a touchpad that gives pixels only", pixelsOnly, 0, 2, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new wheel for each row, since turns can leave a remainder: the 39 eighths of one row
        // would otherwise count towards the next.
        WheelScroll wheel;
        int horizontal = 0;
        int vertical = 0;
        int repaints = 0;
        for (const Turn& turn : row.turns) {
            const WheelScroll::Steps steps = wheel.turn(turn.angle, turn.pixels, turn.phase, turn.shift);
            horizontal += steps.horizontal;
            vertical += steps.vertical;
            // Counts the turns that ask for a repaint, so "back and forth" gives 2 though its
            // positions, 3 and -3, cancel out.
            repaints += steps.repaint;
        }
        EXPECT_EQ(horizontal, row.horizontal);
        EXPECT_EQ(vertical, row.vertical);
        EXPECT_EQ(repaints, row.repaints);
    }
}

// A gesture's end drops what it turned short of a position: the next gesture starts afresh.
TEST(WheelScroll, AGesturesRestEndsWithIt)
{
    WheelScroll wheel;
    wheel.turn(QPoint(0, -30), {}, Qt::ScrollBegin, false);
    // An end without movement must not round the 30 eighths up to a position.
    const WheelScroll::Steps end = wheel.turn(QPoint(), {}, Qt::ScrollEnd, false);
    EXPECT_EQ(end.vertical, 0);
    EXPECT_FALSE(end.repaint);
    // Had the first 30 been kept, 60 would pass the 40 of a position and give 1 here.
    EXPECT_EQ(wheel.turn(QPoint(0, -30), {}, Qt::NoScrollPhase, false).vertical, 0);
}

} // namespace
