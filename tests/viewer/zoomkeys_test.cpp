// The keys of zoom, preview and reload, Ctrl+wheel and the view's menu on a real X server
// (Xvfb), with real key and button events. Run on the xcb platform (see CMakeLists.txt).
#include "printpreview.h"
#include "viewertest.h"

#include <QAction>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

class ZoomKeysTest : public ViewerTest {
protected:
    void SetUp() override
    {
        // xdotool talks to an X server, so on another platform its events would not reach the
        // window.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        openFile("XP 10\r\nYP 10\r\nLD 200\r\nTX zoom\r\n");
        showActive();
        ASSERT_NE(Drawer, nullptr);
        // A round extent makes one percent of a bar 10 units of scroll.
        Drawer->Extent = 1000;
        // Typed keys go to the window that holds the X server's focus; the wait below lets Qt take
        // in the change.
        ASSERT_EQ(xdotool({ "windowfocus", "--sync", QString::number(form->winId()) }), 0);
        QTest::qWait(200);
        settle();
    }
    static int xdotool(const QStringList& args)
    {
        // execute blocks until xdotool ends, and this process handles no events meanwhile. The
        // wait then runs the event loop, so the input has taken effect before the caller checks
        // it. A result other than 0 means that xdotool failed or did not start.
        const int code = QProcess::execute("xdotool", args);
        QTest::qWait(150);
        settle();
        return code;
    }
    // Points the mouse at `at` in the view.
    void pointAt(QPoint at) const
    {
        // Without a window given, mousemove counts from the screen's corner, not the view's.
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
    // Each row starts from the zoom the row before left: 1.0, 1.25, 1.5, 1.25, 1.0, 0.75 and back
    // to 1.0.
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
        EXPECT_DOUBLE_EQ(form->pageView().zoom(), row.zoom);
    }
    int reloads = 0;
    QObject::connect(form->reloadAction, &QAction::triggered, [&] { ++reloads; });
    ASSERT_EQ(xdotool({ "key", "F5" }), 0);
    ASSERT_EQ(xdotool({ "key", "ctrl+r" }), 0);
    // One for each shortcut; a key that fired the action twice or not at all would change the sum.
    EXPECT_EQ(reloads, 2);
    // The copies' digits and the arrows are as they were.
    ASSERT_EQ(xdotool({ "key", "3" }), 0);
    EXPECT_TRUE(form->SpeedButton3->isChecked());
    ASSERT_EQ(xdotool({ "key", "Down" }), 0);
    // The bar has not moved before this, so one arrow press takes it from 0 to 1.
    EXPECT_EQ(form->ScrollBar2->value(), 1);
    ASSERT_EQ(xdotool({ "key", "ctrl+shift+o" }), 0);
    ASSERT_NE(form->printing().preview(), nullptr);
    EXPECT_TRUE(form->printing().preview()->isVisible());
    form->printing().preview()->close();
}

// The preview's keys act wherever the focus is in it: the sheet number's box too.
TEST_F(ZoomKeysTest, ThePreviewsKeys)
{
    // SetUp has already opened a page. The old form must go first, because open replaces the
    // Application that the form was built from.
    form.reset();
    application.reset();
    openFile("TX one\r\nFF\r\nTX two\r\nFF\r\nTX three\r\nFF\r\nTX four\r\n");
    showActive();
    ASSERT_EQ(xdotool({ "windowfocus", "--sync", QString::number(form->winId()) }), 0);
    ASSERT_EQ(xdotool({ "key", "ctrl+shift+o" }), 0);
    PrintPreview* preview = form->printing().preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    ASSERT_EQ(xdotool({ "windowfocus", "--sync", QString::number(preview->winId()) }), 0);
    // Three form feeds part the four texts, one to a sheet.
    ASSERT_EQ(preview->sheets()->pageCount(), 4);
    auto* number = preview->findChild<QSpinBox*>();
    ASSERT_NE(number, nullptr);
    // The number's box is the harder case: a QSpinBox has its own use for Page Up and Page Down,
    // steps of ten.
    for (QWidget* focus : { static_cast<QWidget*>(preview->sheets()), static_cast<QWidget*>(number) }) {
        SCOPED_TRACE(focus->metaObject()->className());
        focus->setFocus();
        settle();
        struct Row {
            const char* key;
            int sheet;
        };
        // Next and Prior are X's names for Page Down and Page Up. Starting with Home makes each
        // focus's pass independent of where the last one ended; Next on sheet 4 and Prior on sheet
        // 1 must stay put.
        const Row rows[] = { { "Home", 1 }, { "Next", 2 }, { "Next", 3 }, { "End", 4 }, { "Next", 4 },
            { "Prior", 3 }, { "Home", 1 }, { "Prior", 1 } };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.key);
            ASSERT_EQ(xdotool({ "key", row.key }), 0);
            EXPECT_EQ(preview->sheets()->currentPage(), row.sheet);
        }
    }
    for (const char* closing : { "Escape", "ctrl+w" }) {
        SCOPED_TRACE(closing);
        // The same preview pointer serves both passes, so closing must hide the window and not
        // delete it. The second pass opens it again and has to give it the X focus anew.
        form->printPreviewAction->trigger();
        ASSERT_TRUE(preview->isVisible());
        ASSERT_EQ(xdotool({ "windowfocus", "--sync", QString::number(preview->winId()) }), 0);
        number->setFocus();
        ASSERT_EQ(xdotool({ "key", closing }), 0);
        EXPECT_FALSE(preview->isVisible());
    }
}

TEST_F(ZoomKeysTest, CtrlWheelZoomsThePlainWheelDoesNot)
{
    pointAt({ 100, 80 });
    // The server keeps the key down between separate xdotool runs, so the click that follows
    // counts as Ctrl+wheel.
    ASSERT_EQ(xdotool({ "keydown", "ctrl" }), 0);
    ASSERT_EQ(xdotool({ "click", "4" }), 0); // wheel up
    ASSERT_EQ(xdotool({ "keyup", "ctrl" }), 0);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.25);
    // Button 5 is the wheel down. Without Ctrl the zoom stays at 1.25; with Ctrl, below, it
    // returns to 1.0.
    ASSERT_EQ(xdotool({ "click", "5" }), 0);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.25);
    ASSERT_EQ(xdotool({ "keydown", "ctrl" }), 0);
    ASSERT_EQ(xdotool({ "click", "5" }), 0);
    ASSERT_EQ(xdotool({ "keyup", "ctrl" }), 0);
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.0);
}

// The plain wheel scrolls the view, Shift+wheel sideways, as the X server sends the turns.
TEST_F(ZoomKeysTest, TheWheelScrollsTheView)
{
    // Starting at 10 leaves room to move up and left as well; at 0 the bars could not go lower.
    form->ScrollBar1->setValue(10);
    form->ScrollBar2->setValue(10);
    pointAt({ 100, 80 });
    struct Row {
        const char* button; // 4 up, 5 down, 6 left, 7 right
        bool shift;
        int x;
        int y;
    };
    // The rows run on from one another, and x and y are the bars after each: a notch moves 3, so
    // two turns down take y from 10 to 16 and one up returns it to 13.
    const Row rows[] = {
        { "5", false, 10, 13 },
        { "5", false, 10, 16 },
        { "4", false, 10, 13 },
        { "5", true, 13, 13 },
        { "4", true, 10, 13 },
        { "7", false, 13, 13 },
        { "6", false, 10, 13 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.shift ? "shift+" : "") + row.button);
        if (row.shift) {
            ASSERT_EQ(xdotool({ "keydown", "shift" }), 0);
        }
        ASSERT_EQ(xdotool({ "click", row.button }), 0);
        if (row.shift) {
            ASSERT_EQ(xdotool({ "keyup", "shift" }), 0);
        }
        EXPECT_EQ(form->ScrollBar1->value(), row.x);
        EXPECT_EQ(form->ScrollBar2->value(), row.y);
        // The handlers turn percent into units: with an extent of 1000, a bar at 13 scrolls by
        // 130.
        EXPECT_EQ(Drawer->ScrollX, Drawer->Extent * row.x / 100);
        EXPECT_EQ(Drawer->ScrollY, Drawer->Extent * row.y / 100);
        EXPECT_DOUBLE_EQ(form->pageView().zoom(), 1.0);
    }
}

// The menu opens from a right click on the view and from the Menu key; while it is open
// the arrows move in it and leave the view alone; Enter runs the entry.
TEST_F(ZoomKeysTest, TheMenuTakesItsKeys)
{
    pointAt({ 60, 60 });
    ASSERT_EQ(xdotool({ "click", "3" }), 0);
    ASSERT_TRUE(form->viewMenu()->isVisible());
    ASSERT_EQ(xdotool({ "key", "Escape" }), 0);
    // The menu must be closed here, or the next check could pass without the Menu key doing
    // anything.
    ASSERT_FALSE(form->viewMenu()->isVisible());

    ASSERT_EQ(xdotool({ "key", "Menu" }), 0);
    ASSERT_TRUE(form->viewMenu()->isVisible());
    // Taken with the menu open, so that a change can come only from the arrows pressed below.
    const int barX = form->ScrollBar1->value();
    const int barY = form->ScrollBar2->value();
    ASSERT_EQ(xdotool({ "key", "Down" }), 0); // Zoom in
    ASSERT_EQ(xdotool({ "key", "Down" }), 0); // Zoom out
    // The entry has no submenu, so Right leaves it active; in the view the key would have moved
    // the bar.
    ASSERT_EQ(xdotool({ "key", "Right" }), 0);
    EXPECT_EQ(form->viewMenu()->activeAction(), form->zoomOutAction);
    EXPECT_EQ(form->ScrollBar1->value(), barX);
    EXPECT_EQ(form->ScrollBar2->value(), barY);
    ASSERT_EQ(xdotool({ "key", "Return" }), 0);
    EXPECT_FALSE(form->viewMenu()->isVisible());
    // Enter ran Zoom out once, one step down from 1.0.
    EXPECT_DOUBLE_EQ(form->pageView().zoom(), 0.75);
    // QMenu counts separators among its actions, so a new entry or separator changes this number.
    EXPECT_EQ(form->viewMenu()->actions().size(), 10); // eight entries, two separators
    EXPECT_FALSE(form->reloadAutomaticallyAction->isChecked());
}

} // namespace
