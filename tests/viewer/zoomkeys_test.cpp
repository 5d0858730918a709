// The keys of zoom, preview and reload, Ctrl+wheel and the view's menu on a real X server
// (Xvfb), with real key and button events. Run on the xcb platform (see CMakeLists.txt).
#include "printpreview.h"
#include "viewertest.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolButton>

namespace {

class ZoomKeysTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        openFile("XP 10\r\nYP 10\r\nLD 200\r\nTX zoom\r\n");
        showActive();
        ASSERT_NE(Drawer, nullptr);
        Drawer->Extent = 1000;
        ASSERT_EQ(xdotool({ "windowfocus", "--sync", QString::number(form->winId()) }), 0);
        QTest::qWait(200);
        settle();
    }
    static int xdotool(const QStringList& args)
    {
        const int code = QProcess::execute("xdotool", args);
        QTest::qWait(150);
        settle();
        return code;
    }
    // Points the mouse at `at` in the view.
    void pointAt(QPoint at) const
    {
        const QPoint global = form->PaintBox1->mapToGlobal(at);
        ASSERT_EQ(
            xdotool({ "mousemove", "--sync", QString::number(global.x()), QString::number(global.y()) }), 0);
    }
};

TEST_F(ZoomKeysTest, EachKeyReachesItsEntry)
{
    struct Row {
        const char* keys;
        double zoom;
    };
    const Row rows[] = {
        { "ctrl+equal", 1.25 },
        { "ctrl+plus", 1.5 },
        { "ctrl+minus", 1.25 },
        { "ctrl+0", 1.0 },
        { "ctrl+minus", 0.75 },
        { "ctrl+0", 1.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        ASSERT_EQ(xdotool({ "key", row.keys }), 0);
        EXPECT_DOUBLE_EQ(form->zoom(), row.zoom);
    }
    int reloads = 0;
    QObject::connect(form->reloadAction, &QAction::triggered, [&] { ++reloads; });
    ASSERT_EQ(xdotool({ "key", "F5" }), 0);
    ASSERT_EQ(xdotool({ "key", "ctrl+r" }), 0);
    EXPECT_EQ(reloads, 2);
    // The copies' digits and the arrows are as they were.
    ASSERT_EQ(xdotool({ "key", "3" }), 0);
    EXPECT_TRUE(form->SpeedButton3->isChecked());
    ASSERT_EQ(xdotool({ "key", "Down" }), 0);
    EXPECT_EQ(form->ScrollBar2->value(), 1);
    ASSERT_EQ(xdotool({ "key", "ctrl+shift+o" }), 0);
    ASSERT_NE(form->printPreview(), nullptr);
    EXPECT_TRUE(form->printPreview()->isVisible());
    form->printPreview()->close();
}

TEST_F(ZoomKeysTest, CtrlWheelZoomsThePlainWheelDoesNot)
{
    pointAt({ 100, 80 });
    ASSERT_EQ(xdotool({ "keydown", "ctrl" }), 0);
    ASSERT_EQ(xdotool({ "click", "4" }), 0); // wheel up
    ASSERT_EQ(xdotool({ "keyup", "ctrl" }), 0);
    EXPECT_DOUBLE_EQ(form->zoom(), 1.25);
    ASSERT_EQ(xdotool({ "click", "5" }), 0);
    EXPECT_DOUBLE_EQ(form->zoom(), 1.25);
    ASSERT_EQ(xdotool({ "keydown", "ctrl" }), 0);
    ASSERT_EQ(xdotool({ "click", "5" }), 0);
    ASSERT_EQ(xdotool({ "keyup", "ctrl" }), 0);
    EXPECT_DOUBLE_EQ(form->zoom(), 1.0);
}

// The menu opens from a right click on the view and from the Menu key; while it is open
// the arrows move in it and leave the view alone; Enter runs the entry.
TEST_F(ZoomKeysTest, TheMenuTakesItsKeys)
{
    pointAt({ 60, 60 });
    ASSERT_EQ(xdotool({ "click", "3" }), 0);
    ASSERT_TRUE(form->viewMenu()->isVisible());
    ASSERT_EQ(xdotool({ "key", "Escape" }), 0);
    ASSERT_FALSE(form->viewMenu()->isVisible());

    ASSERT_EQ(xdotool({ "key", "Menu" }), 0);
    ASSERT_TRUE(form->viewMenu()->isVisible());
    const int barX = form->ScrollBar1->value();
    const int barY = form->ScrollBar2->value();
    ASSERT_EQ(xdotool({ "key", "Down" }), 0); // Zoom in
    ASSERT_EQ(xdotool({ "key", "Down" }), 0); // Zoom out
    ASSERT_EQ(xdotool({ "key", "Right" }), 0);
    EXPECT_EQ(form->viewMenu()->activeAction(), form->zoomOutAction);
    EXPECT_EQ(form->ScrollBar1->value(), barX);
    EXPECT_EQ(form->ScrollBar2->value(), barY);
    ASSERT_EQ(xdotool({ "key", "Return" }), 0);
    EXPECT_FALSE(form->viewMenu()->isVisible());
    EXPECT_DOUBLE_EQ(form->zoom(), 0.75);
    EXPECT_EQ(form->viewMenu()->actions().size(), 10); // eight entries, two separators
    EXPECT_FALSE(form->reloadAutomaticallyAction->isChecked());
}

} // namespace
