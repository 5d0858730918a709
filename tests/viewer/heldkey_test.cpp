// A held arrow key on a real X server (Xvfb) with the server's own auto-repeat: the view is
// not repainted while the key is held, once when it is let go, and the bar has moved one
// step for every press the server sent. Run on the xcb platform (see CMakeLists.txt).
#include "heldkeys.h"
#include "viewertest.h"

#include <QKeyEvent>
#include <QProcess>
#include <QTest>

namespace {

// Counts the Down key's presses and releases as the program's widgets first receive them.
class DownKeyCounter : public QObject {
public:
    DownKeyCounter() { qApp->installEventFilter(this); }
    ~DownKeyCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (key && watched->isWidgetType() && event->spontaneous()
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down)
            ++(event->type() == QEvent::KeyPress ? presses : releases);
        return false;
    }
};

using HeldKeyTest = ViewerTest;

TEST_F(HeldKeyTest, RepaintsOnceWhenLetGo)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    openFile("XP 10\r\nYP 10\r\nLD 200\r\n");
    ASSERT_TRUE(detectableAutoRepeat());
    showActive();
    ASSERT_NE(Drawer, nullptr);
    Drawer->Extent = 100000; // room for every step
    ASSERT_EQ(QProcess::execute("xdotool", { "windowfocus", "--sync", QString::number(form->winId()) }), 0);
    QTest::qWait(200);
    settle();
    PaintCounter paints(*form->PaintBox1);
    DownKeyCounter keys;

    ASSERT_EQ(QProcess::execute("xdotool", { "keydown", "Down" }), 0);
    QTest::qWait(1500); // the server starts repeating after 660 ms, 25 times a second
    const int paintsWhileHeld = paints.count;
    const int pressesWhileHeld = keys.presses;
    const int releasesWhileHeld = keys.releases;
    ASSERT_EQ(QProcess::execute("xdotool", { "keyup", "Down" }), 0);
    QTest::qWait(400);

    EXPECT_GE(pressesWhileHeld, 10); // the first press and the server's repeats
    EXPECT_EQ(releasesWhileHeld, 0);
    EXPECT_EQ(paintsWhileHeld, 0);
    EXPECT_EQ(keys.releases, 1);
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(form->ScrollBar2->value(), keys.presses);
}

} // namespace
