// The main window's layout, scaled for the screen, and Panel1Resize's geometry.
#include "layoutscale.h"
#include "viewertest.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// Checks a layout stored for a 120 dpi screen with 16-pixel text against what it becomes at other
// resolutions. The plain tests call the scaling arithmetic directly. The LayoutTest fixture opens
// a real form, takes the control ratio from that form's own dpi and compares live widget geometry
// with it, so its expectations follow the screen in use.
const StoredLayout kStored { 120, 16, QStringLiteral("MS Sans Serif"), -13 };

// Position and far edge are each rounded, and the size is their difference: x 304 gives 228, 304 +
// 25 = 329 gives 246.75, so 247, and the width is 247 - 228 = 19.
TEST(LayoutScale, ScalesEdgesNotSizes)
{
    struct Row {
        QRect stored;
        QRect scaled;
    };
    const LayoutScale threeQuarters { 12, 16 };
    const Row rows[] = {
        { { 0, 0, 649, 41 }, { 0, 0, 487, 31 } }, // 41 * 0.75 = 30.75 -> 31
        { { 8, 8, 145, 24 }, { 6, 6, 109, 18 } }, // right edge 153 -> 115
        { { 304, 8, 25, 25 }, { 228, 6, 19, 19 } },
        { { 336, 8, 25, 25 }, { 252, 6, 19, 19 } }, // adjacent buttons keep their 32-pixel pitch, scaled
        { { 0, 360, 305, 16 }, { 0, 270, 229, 12 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.stored.x()) + "," + testing::PrintToString(row.stored.y()));
        EXPECT_EQ(threeQuarters.edges(row.stored), row.scaled);
    }
}

TEST(LayoutScale, LeavesTheLayoutAloneOnTheScreenItWasStoredFor)
{
    const FormScaling scaling = formScalingFor(kStored, 120);
    EXPECT_EQ(scaling.fontHeight, -13);
    // Equal terms make the ratio exactly one, whatever the text height is.
    EXPECT_EQ(scaling.controls.num, scaling.controls.den);
}

TEST(LayoutScale, ShrinksTheFontAndTheControlsOnACoarserScreen)
{
    const FormScaling scaling = formScalingFor(kStored, 96);
    EXPECT_EQ(scaling.fontHeight, -10); // -13 * 96 / 120 = -10.4
    EXPECT_EQ(scaling.controls.den, 16);
    // Controls scale by the ratio of text heights, measured at the already rounded font height,
    // not by 96 / 120. The numerator depends on font metrics, so it is measured here rather than
    // written as a number.
    EXPECT_EQ(scaling.controls.num, textHeightOf(kStored, -10));
    EXPECT_LT(scaling.controls.num, 16);
}

TEST(LayoutScale, GrowsOnAFinerScreen)
{
    const FormScaling scaling = formScalingFor(kStored, 192);
    EXPECT_EQ(scaling.fontHeight, -21); // -20.8
    EXPECT_GT(scaling.controls.apply(16), 16);
}

class LayoutTest : public ViewerTest {
protected:
    void SetUp() override
    {
        openFile("TX x\r\n");
        scale = formScalingFor(kStored, form->logicalDpiY()).controls;
    }
    LayoutScale scale;
};

TEST_F(LayoutTest, PlacesTheControlsOfTheTopPanelAsStored)
{
    struct Row {
        const char* name;
        QWidget* control;
        QRect stored;
    };
    const Row rows[] = {
        { "ComboBox1", form->ComboBox1, { 8, 8, 145, 24 } },
        { "Button2", form->Button2, { 192, 8, 75, 25 } },
        { "SpeedButton1", form->SpeedButton1, { 304, 8, 25, 25 } },
        { "SpeedButton2", form->SpeedButton2, { 336, 8, 25, 25 } },
        { "SpeedButton3", form->SpeedButton3, { 368, 8, 25, 25 } },
        { "SpeedButton4", form->SpeedButton4, { 400, 8, 25, 25 } },
        { "SpeedButton5", form->SpeedButton5, { 432, 8, 25, 25 } },
        { "SpeedButton6", form->SpeedButton6, { 464, 8, 25, 25 } },
        { "Button1", form->Button1, { 504, 8, 75, 25 } },
    };
    showActive();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // geometry() is relative to the parent, so the stored rectangles are positions within the
        // panel.
        EXPECT_EQ(row.control->geometry(), scale.edges(row.stored));
    }
    EXPECT_EQ(form->Button2->text(), QStringLiteral("Print"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("Edit"));
}

TEST_F(LayoutTest, KeepsTheClientSizeAndAlignsThePanels)
{
    showActive();
    // The form keeps its stored client size unscaled; only the top panel's height scales, and
    // Panel1 takes the rest.
    EXPECT_EQ(form->size(), QSize(649, 417));
    const int top = scale.apply(41);
    EXPECT_EQ(form->Panel2->geometry(), QRect(0, 0, 649, top));
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, top, 649, 417 - top));
}

TEST_F(LayoutTest, Panel1ResizeLaysTheViewAndTheBarsOutForEverySize)
{
    showActive();
    const int thickness = scale.apply(16);
    for (QSize client : { QSize(649, 417), QSize(800, 600), QSize(300, 200), QSize(40, 60) }) {
        form->resize(client);
        const int W = form->Panel1->width();
        const int H = form->Panel1->height();
        SCOPED_TRACE(testing::PrintToString(W) + "x" + testing::PrintToString(H));
        // The 16-pixel offsets stay fixed while the bars' thickness scales. With a ratio of 12/16
        // and a 649x386 panel, ScrollBar1 is at (0, 370), 633 wide and 12 high.
        EXPECT_EQ(form->PaintBox1->geometry(), QRect(1, 1, W - 16, H - 2));
        EXPECT_EQ(form->ScrollBar1->geometry(), QRect(0, H - 16, W - 16, thickness));
        EXPECT_EQ(form->ScrollBar2->geometry(), QRect(W - 16, 0, thickness, H - 16));
    }
}

TEST_F(LayoutTest, ABarThinnerThan16LeavesAGapToThePanelsEdge)
{
    showActive();
    const int thickness = scale.apply(16);
    ASSERT_LT(thickness, 16) << "the screen of the offscreen platform has 96 dots per inch";
    // QRect::bottom() is top + height - 1, hence the extra 1. A 12-pixel bar starting at H - 16
    // leaves 4 pixels.
    EXPECT_EQ(form->Panel1->height() - form->ScrollBar1->geometry().bottom() - 1, 16 - thickness);
    EXPECT_EQ(form->Panel1->width() - form->ScrollBar2->geometry().right() - 1, 16 - thickness);
}

TEST_F(LayoutTest, AControlWithNoRoomLeftShowsNothing)
{
    showActive();
    // Leaves Panel1 10 by 10, so W - 16 and H - 16 are both -6.
    form->resize(10, scale.apply(41) + 10);
    for (QWidget* control : { static_cast<QWidget*>(form->PaintBox1), static_cast<QWidget*>(form->ScrollBar1),
             static_cast<QWidget*>(form->ScrollBar2) })
        EXPECT_TRUE(control->visibleRegion().isEmpty()) << control->metaObject()->className();
}

TEST_F(LayoutTest, ScalesTheViewsFontWithTheLayout)
{
    // The view's font follows the controls' ratio, not the separately computed fontHeight.
    EXPECT_EQ(form->PaintBox1->textFont.height, scale.apply(-13));
}

} // namespace
