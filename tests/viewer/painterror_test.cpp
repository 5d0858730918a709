// A render error met while the view is painted: what was drawn stays, the error box comes
// after the paint, and an error that recurs on every paint is shown once.
#include "viewertest.h"

#include <QTest>

namespace {

// A line across 10 to 60 mm at 10 mm from the top, then a malformed number, then a line
// that is never drawn (60 to 110 mm).
constexpr std::string_view kFailing = "XP 10\r\nYP 10\r\nLL 50\r\nLM x\r\nLL 50\r\n";

class PaintErrorTest : public ViewerTest {
protected:
    void SetUp() override
    {
        openFile(kFailing);
        errors.onShow = [this] { paintingAtTheBox = paintingAtTheBox || form->PaintBox1->paintingActive(); };
        showActive();
    }
    void replaceLines(std::initializer_list<std::string_view> lines)
    {
        Drawer->Lines.clear();
        for (std::string_view line : lines)
            Drawer->Lines.append(line);
    }
    // Whether the view shows a dark pixel at (xMm, yMm) on the 96-dpi screen, at any
    // device pixel ratio.
    bool darkAt(int xMm, int yMm) const
    {
        const QImage view = form->PaintBox1->grab().toImage();
        const QPoint p
            = (QPointF(xMm * 10 * 96 / 254, yMm * 10 * 96 / 254) * view.devicePixelRatio()).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            if (view.pixelColor(p + QPoint(0, dy)).lightness() < 100)
                return true;
        return false;
    }
    bool paintingAtTheBox = false;
};

TEST_F(PaintErrorTest, KeepsWhatWasDrawnAndReportsTheErrorAfterThePaint)
{
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, QStringLiteral("' x' is not a valid integer value."));
    EXPECT_FALSE(paintingAtTheBox);
    EXPECT_TRUE(darkAt(30, 10));
    EXPECT_FALSE(darkAt(80, 10));
}

TEST_F(PaintErrorTest, ARecurringErrorIsShownOnce)
{
    for (int i = 0; i < 3; ++i) {
        form->PaintBox1->repaint();
        settle();
    }
    form->ScrollBar1->setValue(10);
    int position = 10;
    form->ScrollBar1Scroll(form->ScrollBar1, ScrollCode::EndScroll, position);
    settle();
    EXPECT_EQ(errors.shown.size(), 1u);
}

TEST_F(PaintErrorTest, ANewErrorIsShownAfterThePaintThatMetIt)
{
    replaceLines({ "TX fine", "LM y" });
    form->PaintBox1->repaint();
    EXPECT_EQ(errors.shown.size(), 1u); // not from inside the paint
    settle();
    ASSERT_EQ(errors.shown.size(), 2u);
    EXPECT_EQ(errors.shown[1].text, QStringLiteral("' y' is not a valid integer value."));
    EXPECT_FALSE(paintingAtTheBox);
}

TEST_F(PaintErrorTest, TheSameErrorIsShownAgainAfterTheListWasMended)
{
    replaceLines({ "TX fine" });
    form->PaintBox1->repaint();
    settle();
    replaceLines({ "LM x" });
    form->PaintBox1->repaint();
    settle();
    ASSERT_EQ(errors.shown.size(), 2u);
    EXPECT_EQ(errors.shown[1].text, errors.shown[0].text);
}

} // namespace
