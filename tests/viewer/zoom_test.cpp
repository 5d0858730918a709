// Zoom of the view: the steps and fits, the view's drawing at a zoom against Qt's own, and
// the pass, which no zoom changes.

#include "drawercopy.h"
#include "tracesurface.h"
#include "viewertest.h"
#include "viewpass.h"
#include "viewzoom.h"

#include <QAction>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <sstream>
#include <string>

namespace {

std::string pageWithEverything()
{
    std::string text = "LM 5\r\nTM 5\r\n";
    for (int i = 0; i < 40; ++i) {
        text += "XP " + std::to_string(i * 7 % 90) + "\r\nYP " + std::to_string(i * 5 % 120)
            + "\r\nLL 6\r\nLD 4\r\nTS " + std::to_string(6 + i % 9) + "\r\nTX Wg_" + std::to_string(i)
            + "\r\nTD " + std::to_string(i * 40) + "\r\nTT turn\r\n";
    }
    return text;
}

class ZoomTest : public ViewerTest {
protected:
    void zoomTo(double zoom)
    {
        form->pageView().actualSize();
        while (form->pageView().zoom() < zoom)
            form->pageView().zoomIn();
        ASSERT_DOUBLE_EQ(form->pageView().zoom(), zoom);
        settle();
    }
};

} // namespace

TEST(ZoomSteps, StepsRunFrom25To800AndAZoomBetweenStepsGoesToTheNearerStepThatWay)
{
    struct Row {
        double zoom, in, out;
    };
    const Row rows[] = {
        { 1.0, 1.25, 0.75 }, { 0.25, 0.33, 0.25 }, // the smallest stays
        { 8.0, 8.0, 6.0 }, // the largest stays
        { 0.9, 1.0, 0.75 }, // a fit between steps
        { 0.26, 0.33, 0.25 }, { 7.9, 8.0, 6.0 },
        { 1.0 + 1e-12, 1.25, 0.75 }, // a fit that is a step within rounding
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zoom);
        EXPECT_DOUBLE_EQ(viewzoom::stepIn(row.zoom), row.in);
        EXPECT_DOUBLE_EQ(viewzoom::stepOut(row.zoom), row.out);
    }
    EXPECT_EQ(viewzoom::levelText(1.5), "150 %");
    EXPECT_EQ(viewzoom::levelText(0.3333), "33 %");
}

// A4 is 793.7 x 1122.5 logical pixels at 96 per inch, whatever the screen's scale.
TEST(ZoomSteps, FitsMeasureTheSheetAtTheViewsLogicalResolution)
{
    const QSizeF a4(210, 297);
    const QSizeF letter(215.9, 279.4);
    struct Row {
        const char* name;
        QSizeF sheet;
        QSize area;
        double dpi, width, page;
    };
    const Row rows[] = {
        { "A4 in the window at start", a4, { 505, 384 }, 96, 505 / 793.700787, 384 / 1122.519685 },
        { "A4 on a wide, low view", a4, { 1600, 300 }, 96, 1600 / 793.700787, 300 / 1122.519685 },
        { "A4 on a tall, narrow view", a4, { 300, 1600 }, 96, 300 / 793.700787, 300 / 793.700787 },
        { "letter", letter, { 816, 1056 }, 96, 1.0, 1.0 },
        { "120 per inch", a4, { 992, 1403 }, 120, 992 / 992.125984, 992 / 992.125984 },
        { "a tiny view: the smallest step", a4, { 20, 20 }, 96, 0.25, 0.25 },
        { "a huge view: the largest step", a4, { 20000, 30000 }, 96, 8.0, 8.0 },
        { "no view yet", a4, { 0, 0 }, 96, 1.0, 1.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(viewzoom::fitWidth(row.sheet, row.area, row.dpi), row.width, 1e-6);
        EXPECT_NEAR(viewzoom::fitPage(row.sheet, row.area, row.dpi), row.page, 1e-6);
    }
}

// The page's point under the pointer stays where it is, to a bar's whole percent.
TEST(ZoomSteps, TheAnchoredPositionKeepsThePointUnderThePointer)
{
    struct Row {
        int position;
        int32_t extent;
        double at, from, to;
        int expected;
    };
    const Row rows[] = {
        { 0, 1000, 0, 1, 2, 0 }, // the corner stays the corner
        { 10, 1000, 200, 1, 2, 20 }, // page 300 under 200: offset 200 at 200 %
        { 20, 1000, 200, 2, 1, 10 }, // and back
        { 0, 1000, 400, 1, 0.5, 0 }, // zooming out at the start cannot go below 0
        { 100, 1000, 0, 1, 8, 100 }, // nor above 100
        { 37, 0, 100, 1, 2, 37 }, // no extent: the bar stays
        { 50, 777, 123, 1.25, 1.5, 55 }, // 388 + 98.4 = 486.4 under 123, 486.4 - 82 = 404.4: 52.0 %
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        const int got = viewzoom::anchoredPosition(row.position, row.extent, row.at, row.from, row.to);
        if (row.extent > 0 && got > 0 && got < 100) {
            const double offset = double(int32_t(int64_t(row.extent) * row.position / 100));
            const double wanted = offset + row.at / row.from - row.at / row.to;
            EXPECT_NEAR(got, wanted * 100 / row.extent, 0.5);
        } else {
            EXPECT_EQ(got, row.expected);
        }
    }
}

// Each zoom's pass is that of 100 %: the same operations, coordinates, text widths and
// extent. Only the first clear differs, the part of the view repainted.
TEST_F(ZoomTest, ThePassAndItsTraceAreThoseOf100AtEveryZoom)
{
    openFile(pageWithEverything());
    showActive();
    ASSERT_NE(Drawer, nullptr);
    const std::unique_ptr<tdrawer> start = copyOfDrawer(*Drawer);
    const SurfaceDevice screen { 96, 96, 0, 0, DT_RASDISPLAY, 96 };
    const QRect area(0, 0, 500, 380);
    auto traceAt = [&](double zoom, int32_t& extent) {
        QImage image(area.size() * 2, QImage::Format_RGB32);
        QPainter painter(&image);
        const std::unique_ptr<tdrawer> drawer = copyOfDrawer(*start);
        std::ostringstream out;
        std::optional<TraceSurface> trace;
        drawViewPass(*drawer, painter, { screen, area, zoom, Qt::lightGray, "Courier New", -13 },
            [&](QPainterSurface& view) -> DrawingSurface& { return trace.emplace(view, out); });
        extent = drawer->Extent;
        std::string lines = out.str();
        const size_t firstEnd = lines.find('\n');
        return std::pair { lines.substr(0, firstEnd), lines.substr(firstEnd + 1) };
    };
    int32_t extentAt100 = 0;
    const auto [clearAt100, restAt100] = traceAt(1.0, extentAt100);
    ASSERT_NE(clearAt100.find("500"), std::string::npos) << clearAt100;
    ASSERT_GT(restAt100.size(), 2000u);
    for (const double zoom : { 0.25, 0.33, 0.5, 0.67, 0.75, 0.9, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0 }) {
        SCOPED_TRACE(zoom);
        int32_t extent = 0;
        const auto [clear, rest] = traceAt(zoom, extent);
        EXPECT_EQ(rest, restAt100);
        EXPECT_EQ(extent, extentAt100);
        const QRect clip = viewzoom::unzoomedRect(area, zoom);
        EXPECT_NE(clear.find(std::to_string(clip.right() + 1)), std::string::npos) << clear;
    }
}

// At 200 % the view is Qt's own drawing of the same pass through a transform of 2: text and
// lines drawn at the zoomed resolution, not an image of 100 % stretched.
TEST_F(ZoomTest, TheViewAt200IsQtsDrawingThroughATransformOf2)
{
    openFile(pageWithEverything());
    showActive();
    zoomTo(2.0);
    form->PaintBox1->repaint();
    const QImage view = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = form->PaintBox1->devicePixelRatio();
    ASSERT_EQ(view.size(), (QSizeF(form->PaintBox1->size()) * ratio).toSize());

    QImage expected(view.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    expected.setDotsPerMeterX(qRound(form->PaintBox1->logicalDpiX() / 0.0254));
    expected.setDotsPerMeterY(qRound(form->PaintBox1->logicalDpiY() / 0.0254));
    expected.fill(form->Panel1->color());
    {
        QPainter painter(&expected);
        painter.scale(2, 2);
        const std::unique_ptr<tdrawer> drawer = copyOfDrawer(*Drawer);
        const SurfaceDevice screen { form->PaintBox1->logicalDpiX(), form->PaintBox1->logicalDpiY(), 0, 0,
            DT_RASDISPLAY, form->logicalDpiY() };
        QPainterSurface canvas(painter, screen, QRect(QPoint(0, 0), form->PaintBox1->size() / 2),
            form->Panel1->color(), {}, DrawingSettings::withFastPaths(false));
        canvas.setStartFont(form->PaintBox1->textFont.name, form->PaintBox1->textFont.height);
        drawer->Draw(canvas);
    }
    int differ = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x)
            differ += view.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(differ, 0);
    // Not the 100 % image stretched: that would differ from the drawing at 200 % wherever
    // text or a slanted line is.
    form->pageView().actualSize();
    form->PaintBox1->repaint();
    const QImage stretched
        = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32).scaled(view.size() * 2);
    int stretchDiffer = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x)
            stretchDiffer += view.pixel(x, y) != stretched.pixel(x, y);
    }
    EXPECT_GT(stretchDiffer, 1000);
}

// The keys and the menu's entries reach the zoom; a fit follows the view's size until the
// user zooms by hand. Stated in logical pixels, so alike at every device pixel ratio.
TEST_F(ZoomTest, KeysEntriesAndFits)
{
    openFile(pageWithEverything());
    showActive();
    struct Row {
        QKeySequence key;
        double zoom;
    };
    const Row rows[] = {
        { Qt::CTRL | Qt::Key_Equal, 1.25 },
        { Qt::CTRL | Qt::Key_Plus, 1.5 },
        { Qt::CTRL | Qt::Key_Minus, 1.25 },
        { Qt::CTRL | Qt::Key_0, 1.0 },
        { Qt::CTRL | Qt::Key_Minus, 0.75 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.toString().toStdString());
        QTest::keySequence(QApplication::focusWidget(), row.key);
        EXPECT_DOUBLE_EQ(form->pageView().zoom(), row.zoom);
        EXPECT_EQ(form->pageView().zoomNote(), viewzoom::levelText(row.zoom));
    }
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->Button2));

    const QSizeF sheet = form->pageView().viewSheetMm();
    const double dpi = form->PaintBox1->logicalDpiX();
    form->fitWidthAction->trigger();
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), viewzoom::fitWidth(sheet, form->PaintBox1->size(), dpi));
    form->resize(form->width() + 200, form->height() + 100);
    settle();
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), viewzoom::fitWidth(sheet, form->PaintBox1->size(), dpi));
    form->fitPageAction->trigger();
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), viewzoom::fitPage(sheet, form->PaintBox1->size(), dpi));
    form->zoomInAction->trigger(); // by hand: the fit ends
    const double byHand = form->pageView().zoom();
    form->resize(form->width() - 150, form->height() - 50);
    settle();
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), byHand);
}

// A fit shows the sheet from its edge, wherever the bars were: Fit width scrolls to the left
// edge, Fit page to the top-left corner, through the bars' handlers. A resize fits the zoom
// again and leaves the bars where the user has put them since.
TEST_F(ZoomTest, FitsScrollToTheSheet)
{
    openFile(pageWithEverything());
    showActive();
    Drawer->Extent = 2000;
    form->ScrollBar1->setValue(40);
    form->ScrollBar2->setValue(60);
    form->fitWidthAction->trigger();
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->ScrollBar2->value(), 60);
    EXPECT_EQ(Drawer->ScrollX, 0);
    EXPECT_EQ(Drawer->ScrollY, 1200);

    form->ScrollBar1->setValue(30);
    form->fitPageAction->trigger();
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->ScrollBar2->value(), 0);
    EXPECT_EQ(Drawer->ScrollX, 0);
    EXPECT_EQ(Drawer->ScrollY, 0);

    form->ScrollBar2->setValue(20);
    form->resize(form->width() + 120, form->height() + 60);
    settle();
    EXPECT_DOUBLE_EQ(form->pageView().zoom(),
        viewzoom::fitPage(
            form->pageView().viewSheetMm(), form->PaintBox1->size(), form->PaintBox1->logicalDpiX()));
    EXPECT_EQ(form->ScrollBar2->value(), 20);

    // After a zoom by the wheel about a point far down and right, Fit page still shows the
    // whole sheet from its corner.
    const QPoint at(300, 250);
    QWheelEvent zoomIn(at, form->PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->PaintBox1, &zoomIn);
    ASSERT_GT(form->ScrollBar1->value(), 0);
    form->fitPageAction->trigger();
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->ScrollBar2->value(), 0);
}

// Ctrl+wheel zooms about the pointer; the plain wheel scrolls and leaves the zoom.
TEST_F(ZoomTest, CtrlWheelZoomsAboutThePointer)
{
    openFile(pageWithEverything());
    showActive();
    Drawer->Extent = 2000;
    form->ScrollBar1->setValue(10);
    form->ScrollBar2->setValue(10);
    const QPoint at(100, 80);
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent event(at, form->PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->PaintBox1, &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.25);
    // Page point 200 + 100 stays under 100: offset 300 - 80 = 220, 11 %.
    EXPECT_EQ(form->ScrollBar1->value(), 11);
    EXPECT_EQ(Drawer->ScrollX, 220);
    wheel(-120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.0);
    wheel(60, Qt::ControlModifier); // half a notch: nothing yet
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.0);
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.25);
    const int barBefore = form->ScrollBar2->value();
    wheel(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.25);
    EXPECT_EQ(form->ScrollBar2->value(), barBefore + 3);
}
