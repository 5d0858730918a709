// Scrolling with the scroll bars and the wheel: the offsets follow the positions as a
// percentage of the extent, and the view is repainted once per gesture, when it ends (the
// wheel: once a notch).
#include "viewertest.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

namespace {

// A page that reaches 200 mm, so that Extent is well above 100 device units.
constexpr std::string_view kPage = "XP 200\r\nYP 200\r\nXP 0\r\nYP 0\r\nTX top left\r\n";

// Fixture for the scroll tests: every test starts from an open page on a shown window, both bars
// untouched, with a counter on the paint box.
class ScrollTest : public ViewerTest {
protected:
    void SetUp() override
    {
        openFile(kPage);
        showActive();
        // A fatal failure here keeps the test body from running, so the tests can use Drawer
        // without checking it again.
        ASSERT_NE(Drawer, nullptr);
        ASSERT_GT(Drawer->Extent, 0);
        // Created after the window is shown, so the paints of the first show are not in the count
        // and the tests can expect 0 before a gesture ends.
        paints = new PaintCounter(*form->PaintBox1);
    }

    // The centre of a part of a scroll bar.
    static QPoint centreOf(ScrollBar& bar, QStyle::SubControl part)
    {
        // QScrollBar keeps its own initStyleOption protected, so the option is filled in by hand
        // from the bar's public state. The thumb and trough rectangles depend on the position, so
        // call this after the position is set, not before.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
    }

    // Integer division, rounding toward zero: an extent of 1234 at 37 gives 456. It serves the
    // vertical offset too, since both bars share the one Extent.
    int32_t offsetX(int position) const { return Drawer->Extent * position / 100; }

    // Owned by the paint box, so the fixture does not delete it.
    PaintCounter* paints = nullptr;
};

TEST_F(ScrollTest, TheOffsetIsThePositionsShareOfTheExtent)
{
    struct Row {
        int32_t extent;
        int position;
        int32_t offset;
    };
    // Worked by hand: 199 * 1 / 100 is 1 and 99 * 1 / 100 is 0. 21474836 * 100 is 2147483600,
    // which still fits in 32 bits; 21474837 * 100 is 2147483700, which wraps to -2147483596, and a
    // hundredth of that, cut toward zero, is -21474835.
    const Row rows[] = {
        { 1234, 37, 456 }, // the product first: 45658 / 100
        { 0, 50, 0 }, { 1000, 0, 0 }, { 1000, 100, 1000 }, { 199, 1, 1 }, { 99, 1, 0 },
        { 21474836, 100, 21474836 },
        { 21474837, 100, -21474835 }, // the 32-bit product wraps, as on the original machine
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.extent) + " at " + testing::PrintToString(row.position));
        form->ScrollBar1->setValue(row.position == 0 ? 1 : 0); // make the next set a change
        // Set between the two position changes: the offset is worked out when the position
        // changes, so the second change is the one that uses the row's extent.
        Drawer->Extent = row.extent;
        form->ScrollBar1->setValue(row.position);
        form->ScrollBar2->setValue(row.position == 0 ? 1 : 0);
        form->ScrollBar2->setValue(row.position);
        EXPECT_EQ(Drawer->ScrollX, row.offset);
        EXPECT_EQ(Drawer->ScrollY, row.offset);
    }
    EXPECT_EQ(paints->count, 0); // a change alone never repaints
}

TEST_F(ScrollTest, AGrownExtentMovesNoOffsetUntilTheNextChange)
{
    Drawer->Extent = 1000;
    form->ScrollBar1->setValue(50);
    EXPECT_EQ(Drawer->ScrollX, 500);
    Drawer->Extent = 3000;
    // A live share would be 3000 * 50 / 100 = 1500, but setting a position the bar already has
    // signals no change, so the offset keeps the 500 of the old extent. The step to 51 then uses
    // the new one: 3000 * 51 / 100 = 1530.
    form->ScrollBar1->setValue(50); // no change of the position
    EXPECT_EQ(Drawer->ScrollX, 500);
    form->ScrollBar1->setValue(51);
    EXPECT_EQ(Drawer->ScrollX, 1530);
}

TEST_F(ScrollTest, AnArrowClickStepsByOneAndRepaintsOnceAtRelease)
{
    const QPoint arrow = centreOf(*form->ScrollBar1, QStyle::SC_ScrollBarAddLine);
    // Press and release are sent apart, so that the offset and the paint count can be checked
    // while the button is still down.
    QTest::mousePress(form->ScrollBar1, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(form->ScrollBar1->value(), 1);
    EXPECT_EQ(Drawer->ScrollX, offsetX(1));
    EXPECT_EQ(paints->count, 0);
    QTest::mouseRelease(form->ScrollBar1, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(paints->count, 1);
}

TEST_F(ScrollTest, AHeldArrowRepaintsOnceAtRelease)
{
    const QPoint arrow = centreOf(*form->ScrollBar2, QStyle::SC_ScrollBarAddLine);
    QTest::mousePress(form->ScrollBar2, Qt::LeftButton, {}, arrow);
    QTest::qWait(900); // long enough for the bar's own repeat to step a few times
    // How many repeats fit into the wait depends on timing, so the test asks for more than one
    // step and compares the offset with whatever position was reached.
    const int position = form->ScrollBar2->value();
    EXPECT_GT(position, 1);
    EXPECT_EQ(Drawer->ScrollY, Drawer->Extent * position / 100);
    EXPECT_EQ(paints->count, 0);
    QTest::mouseRelease(form->ScrollBar2, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(paints->count, 1);
}

TEST_F(ScrollTest, ATroughClickStepsByTenAndRepaintsOnceAtRelease)
{
    form->ScrollBar1->setValue(95);
    // Found after the move to 95: with the thumb at the start there is no trough before it to
    // click. A page back from 95 is 85.
    const QPoint trough = centreOf(*form->ScrollBar1, QStyle::SC_ScrollBarSubPage);
    QTest::mousePress(form->ScrollBar1, Qt::LeftButton, {}, trough);
    EXPECT_EQ(form->ScrollBar1->value(), 85);
    EXPECT_EQ(Drawer->ScrollX, offsetX(85));
    EXPECT_EQ(paints->count, 0);
    QTest::mouseRelease(form->ScrollBar1, Qt::LeftButton, {}, trough);
    EXPECT_EQ(paints->count, 1);
}

TEST_F(ScrollTest, AGestureThatChangesNothingStillRepaints)
{
    // The bar is at its minimum, so the arrow cannot step further back; the repaint comes from the
    // end of the gesture, not from a change.
    const QPoint arrow = centreOf(*form->ScrollBar1, QStyle::SC_ScrollBarSubLine);
    QTest::mouseClick(form->ScrollBar1, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(Drawer->ScrollX, 0);
    EXPECT_EQ(paints->count, 1);
}

TEST_F(ScrollTest, ADraggedThumbMovesTheOffsetAndRepaintsOnceAtRelease)
{
    ScrollBar& bar = *form->ScrollBar1;
    const QPoint thumb = centreOf(bar, QStyle::SC_ScrollBarSlider);
    const QPoint end = centreOf(bar, QStyle::SC_ScrollBarAddLine);
    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
    // Halfway between the thumb and the far arrow, so the thumb stops short of the end and the
    // second move still has room to raise the position.
    QTest::mouseMove(&bar, QPoint((thumb.x() + end.x()) / 2, thumb.y()));
    const int middle = bar.value();
    EXPECT_GT(middle, 0);
    EXPECT_EQ(Drawer->ScrollX, offsetX(middle));
    QTest::mouseMove(&bar, end);
    EXPECT_GT(bar.value(), middle);
    EXPECT_EQ(Drawer->ScrollX, offsetX(bar.value()));
    EXPECT_EQ(paints->count, 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, end);
    EXPECT_EQ(paints->count, 1);
}

TEST_F(ScrollTest, TheRepaintShowsTheFinalPosition)
{
    std::vector<int32_t> offsetsAtPaint;
    form->PaintBox1->onPaint = [&] { offsetsAtPaint.push_back(Drawer->ScrollX); };
    QTest::mouseClick(
        form->ScrollBar1, Qt::LeftButton, {}, centreOf(*form->ScrollBar1, QStyle::SC_ScrollBarAddPage));
    // Comparing the whole list checks two things at once: a second paint would add an entry, and a
    // paint before the offset moved would record 0.
    EXPECT_EQ(offsetsAtPaint, std::vector<int32_t> { offsetX(10) });
}

TEST_F(ScrollTest, TheBarsKeysEndTheirGestureAtTheKeyUp)
{
    ScrollBar& bar = *form->ScrollBar2;
    std::vector<ScrollCode> codes;
    // Takes the place of the handler set on the bar; the position still reaches 20, so the bar
    // moves by itself and the handler is told of it.
    bar.onScroll = [&](ScrollCode code, int&) { codes.push_back(code); };
    QTest::keyPress(&bar, Qt::Key_PageDown);
    QTest::keyPress(&bar, Qt::Key_PageDown);
    QTest::keyRelease(&bar, Qt::Key_PageDown);
    EXPECT_EQ(bar.value(), 20);
    EXPECT_EQ(codes, (std::vector { ScrollCode::PageDown, ScrollCode::PageDown, ScrollCode::EndScroll }));
}

TEST_F(ScrollTest, AScrollHandlerSeesTheNewPositionBeforeTheBarTakesIt)
{
    ScrollBar& bar = *form->ScrollBar1;
    std::vector<std::pair<int, int>> seen; // (old value, new position)
    bar.onScroll = [&](ScrollCode, int& pos) { seen.emplace_back(bar.value(), pos); };
    QTest::mouseClick(&bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarAddPage));
    // One click makes two calls: the page step, with the bar still at 0, and the end of the
    // gesture, when the bar already holds 10.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(0, 10));
    EXPECT_EQ(seen[1], std::make_pair(10, 10)); // the end of the gesture
}

// The plain wheel over the view moves the bars, as far as they go, through their handlers:
// the offsets follow as for any other change, and the view repaints once a notch.
TEST_F(ScrollTest, TheWheelOverTheViewMovesTheBars)
{
    Drawer->Extent = 1000;
    form->ScrollBar1->setValue(50);
    form->ScrollBar2->setValue(50);
    const QPoint at(40, 40);
    // Angles are in eighths of a degree, 120 to a notch of a common wheel, and negative when
    // turned down. The pixel delta stays null, so the angle is all there is to go by.
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers mods, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QWheelEvent event(
            at, form->PaintBox1->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, phase, false);
        QApplication::sendEvent(form->PaintBox1, &event);
    };
    struct Row {
        const char* name;
        QPoint angle;
        Qt::KeyboardModifiers mods;
        int x; // the bars' positions after the turn
        int y;
        int paints;
    };
    // The rows build on each other, as the bars are not put back between them. A notch is three
    // positions: 50 + 3 = 53, then two notches up give 53 - 6 = 47 in a single event with a single
    // repaint. Thirty notches down would be 47 + 90 = 137, held at 100.
    const Row rows[] = {
        { "down", QPoint(0, -120), Qt::NoModifier, 50, 53, 1 },
        { "up twice", QPoint(0, 240), Qt::NoModifier, 50, 47, 1 },
        { "Shift: right", QPoint(0, -120), Qt::ShiftModifier, 53, 47, 1 },
        { "sideways: left", QPoint(120, 0), Qt::NoModifier, 50, 47, 1 },
        { "a long way down stops at the end", QPoint(0, -120 * 30), Qt::NoModifier, 50, 100, 1 },
        { "further down: nothing moves, no repaint", QPoint(0, -120), Qt::NoModifier, 50, 100, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        paints->count = 0;
        wheel(row.angle, row.mods);
        EXPECT_EQ(form->ScrollBar1->value(), row.x);
        EXPECT_EQ(form->ScrollBar2->value(), row.y);
        EXPECT_EQ(Drawer->ScrollX, offsetX(row.x));
        EXPECT_EQ(Drawer->ScrollY, offsetX(row.y));
        EXPECT_EQ(paints->count, row.paints);
    }
    // A touchpad's gesture of small moves: three notches' worth, three repaints.
    form->ScrollBar2->setValue(0);
    paints->count = 0;
    wheel(QPoint(0, -4), Qt::NoModifier, Qt::ScrollBegin);
    // With the opening event this makes 90 moves of 4, which is 360 or three notches, hence
    // position 9. One move is a tenth of a position, so the remainders have to be carried from
    // event to event.
    for (int i = 0; i < 89; ++i)
        wheel(QPoint(0, -4), Qt::NoModifier, Qt::ScrollUpdate);
    wheel(QPoint(), Qt::NoModifier, Qt::ScrollEnd);
    EXPECT_EQ(form->ScrollBar2->value(), 9);
    EXPECT_EQ(Drawer->ScrollY, offsetX(9));
    EXPECT_EQ(paints->count, 3);
}

TEST_F(ScrollTest, WithoutADrawerTheBarsStillMove)
{
    // The click covers both paths without a drawer: the change of position, 40 to 41, and the
    // repaint at the end of the gesture.
    Drawer.reset();
    form->ScrollBar1->setValue(40);
    QTest::mouseClick(
        form->ScrollBar1, Qt::LeftButton, {}, centreOf(*form->ScrollBar1, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(form->ScrollBar1->value(), 41);
}

} // namespace
