// The view on the window: the page as the painter draws it, repainted where asked.

#include "viewertest.h"

#include <QPainter>
#include <QScreen>

#include <string>

namespace {

class ViewTest : public ViewerTest {
protected:
    // What the window shows of the paint box.
    QImage onScreen() const
    {
        PaintBox& box = *form->PaintBox1;
        const QPoint at = box.mapTo(form.get(), QPoint(0, 0));
        return form->screen()->grabWindow(form->winId(), at.x(), at.y(), box.width(), box.height()).toImage();
    }

    // Compares the window with `expected` wherever the paint box shows (the scroll bars
    // lie over its edges).
    template <typename Expected> void expectOnScreen(Expected expected) const
    {
        const QImage shown = onScreen();
        const QRegion visible = form->PaintBox1->visibleRegion();
        ASSERT_GT(visible.boundingRect().width(), 300);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (visible.contains(QPoint(x, y))) {
                    ASSERT_EQ(shown.pixel(x, y), expected(QPoint(x, y))) << x << "," << y;
                }
            }
        }
    }

    static std::string gridWithLabels()
    {
        std::string text;
        for (int i = 0; i < 120; ++i) {
            text += "XP " + std::to_string(i * 7 % 90) + "\r\nYP " + std::to_string(i * 3 % 80)
                + "\r\nLL 5\r\nLD 5\r\nTX ab_Wg\r\nLR 5\r\nLU 5\r\n";
        }
        return text;
    }
};

} // namespace

// Lines and glyphs written straight into the view's pixels look exactly as the painter
// draws them.
TEST_F(ViewTest, TheViewShowsThePageAsThePainterDrawsIt)
{
    openFile(gridWithLabels());
    showActive();
    form->pageView().drawing.directPixels = false;
    const QImage painted = form->PaintBox1->grab().toImage();
    form->pageView().drawing.directPixels = true;
    const QImage direct = form->PaintBox1->grab().toImage();
    EXPECT_TRUE(direct == painted);
    expectOnScreen([&](QPoint p) { return direct.pixel(p); });
}

// A repaint of part of the view changes that part on the window and nothing else.
TEST_F(ViewTest, ARepaintOfPartOfTheViewChangesOnlyThatPart)
{
    openFile(gridWithLabels());
    showActive();
    const QImage before = onScreen();
    Drawer->ScrollX = Drawer->ScrollY = 30;
    const QImage scrolled = form->PaintBox1->grab().toImage().convertToFormat(before.format());
    ASSERT_FALSE(scrolled == before);
    const QRect part(40, 30, 120, 90);
    form->PaintBox1->repaint(part);
    expectOnScreen([&](QPoint p) { return part.contains(p) ? scrolled.pixel(p) : before.pixel(p); });
}
