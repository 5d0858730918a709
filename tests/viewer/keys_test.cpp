// The arrow keys through the application's message filter, and the digit keys.
#include "viewertest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QToolButton>

namespace {

// Shows a window on a small drawing and sends keys to whichever widget has the focus. A press
// should move a bar at once, and the view's repaint should wait for the real release, so the tests
// read the bars and the paint count separately.
class KeysTest : public ViewerTest {
protected:
    void SetUp() override
    {
        openFile("XP 200\r\nYP 200\r\nTX x\r\n");
        showActive();
        ASSERT_NE(Drawer, nullptr);
        // A bar runs to 100, so each step of a bar scrolls by 1000 / 100 = 10.
        Drawer->Extent = 1000;
        // Made after the window is shown: several tests never clear the count and rely on the
        // first painting being over.
        paints = new PaintCounter(*form->PaintBox1);
    }
    // Looked up for each key, so a key follows the focus when a test moves it.
    static QWidget* focus() { return QApplication::focusWidget(); }
    // Sends the press alone. keyClick would add a release at once, and it has no way to mark an
    // event as auto-repeat, which the held-key tests need.
    static void press(Qt::Key key, bool autoRepeat = false, Qt::KeyboardModifiers mods = {})
    {
        QTest::simulateEvent(focus(), true, key, mods, QString(), autoRepeat);
    }
    static void release(Qt::Key key, bool autoRepeat = false, Qt::KeyboardModifiers mods = {})
    {
        QTest::simulateEvent(focus(), false, key, mods, QString(), autoRepeat);
    }
    PaintCounter* paints = nullptr;
};

TEST_F(KeysTest, EachArrowStepsItsBarByOneAndTheKeyUpRepaintsOnce)
{
    struct Row {
        Qt::Key key;
        int start;
        ScrollBar* ScrollBarPtr;
        int after;
    };
    const Row rows[] = {
        { Qt::Key_Right, 0, form->ScrollBar1, 1 },
        { Qt::Key_Left, 5, form->ScrollBar1, 4 },
        { Qt::Key_Down, 0, form->ScrollBar2, 1 },
        { Qt::Key_Up, 5, form->ScrollBar2, 4 },
        { Qt::Key_Down, 100, form->ScrollBar2, 100 }, // at the end: nothing moves, the key-up still repaints
        { Qt::Key_Left, 0, form->ScrollBar1, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        row.ScrollBarPtr->setValue(row.start);
        // Cleared after the bar is put in place, so a repaint caused by setValue does not count
        // against the key.
        paints->count = 0;
        press(row.key);
        EXPECT_EQ(row.ScrollBarPtr->value(), row.after);
        EXPECT_EQ(paints->count, 0);
        release(row.key);
        EXPECT_EQ(paints->count, 1);
    }
    // The last row on the vertical bar leaves it at 100, which is the whole extent; the Left row
    // after it moves only the other bar.
    EXPECT_EQ(Drawer->ScrollY, 1000 * 100 / 100);
}

// The first press and 29 repeats make 30 steps, and 30 steps scroll 1000 * 30 / 100 = 300. A
// repaint on the repeats' releases would show in the count before the real release.
TEST_F(KeysTest, AHeldKeyStepsOnEveryRepeatAndRepaintsOnlyAtTheRealRelease)
{
    press(Qt::Key_Right);
    for (int repeat = 1; repeat < 30; ++repeat) {
        release(Qt::Key_Right, true); // X reports each repeat as a release and a press,
        press(Qt::Key_Right, true); // both flagged as repeats
    }
    EXPECT_EQ(form->ScrollBar1->value(), 30);
    EXPECT_EQ(Drawer->ScrollX, 1000 * 30 / 100);
    EXPECT_EQ(paints->count, 0);
    release(Qt::Key_Right);
    EXPECT_EQ(paints->count, 1);
}

// Six presses from 98 give 99, 100 and then four that change nothing; the one real release still
// repaints once.
TEST_F(KeysTest, AHeldKeyStopsAtTheEndOfTheRange)
{
    form->ScrollBar2->setValue(98);
    press(Qt::Key_Down);
    for (int repeat = 0; repeat < 5; ++repeat) {
        release(Qt::Key_Down, true);
        press(Qt::Key_Down, true);
    }
    release(Qt::Key_Down);
    EXPECT_EQ(form->ScrollBar2->value(), 100);
    EXPECT_EQ(paints->count, 1);
}

// Shift and Ctrl arrows each step the bar and repaint once, which makes 2 and 2. The Alt pair must
// leave both numbers as they are.
TEST_F(KeysTest, ModifiersAreIgnoredButAltPasses)
{
    press(Qt::Key_Right, false, Qt::ShiftModifier);
    release(Qt::Key_Right, false, Qt::ShiftModifier);
    press(Qt::Key_Right, false, Qt::ControlModifier);
    release(Qt::Key_Right, false, Qt::ControlModifier);
    EXPECT_EQ(form->ScrollBar1->value(), 2);
    EXPECT_EQ(paints->count, 2);
    press(Qt::Key_Right, false, Qt::AltModifier);
    release(Qt::Key_Right, false, Qt::AltModifier);
    EXPECT_EQ(form->ScrollBar1->value(), 2);
    EXPECT_EQ(paints->count, 2);
}

// The focus staying on the button shows that the key did not reach it, and the bars at 1 show that
// the key was used for scrolling instead.
TEST_F(KeysTest, ASwallowedArrowReachesNoControl)
{
    ASSERT_EQ(focus(), form->Button2);
    QTest::keyClick(focus(), Qt::Key_Right); // would move the focus on to the next button
    EXPECT_EQ(focus(), form->Button2);
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(focus(), form->Button2);
    EXPECT_EQ(form->ScrollBar1->value(), 1);
    EXPECT_EQ(form->ScrollBar2->value(), 1);
}

// The filter has to take the arrow before Qt matches shortcuts. Otherwise the shortcut would fire
// and the bar would stay at 0.
TEST_F(KeysTest, AnArrowThatIsAShortcutStillScrolls)
{
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Right), form.get());
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
    QTest::keyClick(focus(), Qt::Key_Right);
    EXPECT_EQ(form->ScrollBar1->value(), 1);
    EXPECT_EQ(paints->count, 1);
    EXPECT_EQ(fired, 0);
}

// With the focus in the chooser the filter lets arrows by: the text cursor goes from 3 to 4, Down
// changes the face and the view's font with it, and both bars stay at 0.
TEST_F(KeysTest, TheChooserKeepsItsArrowKeys)
{
    form->ComboBox1->setFocus();
    form->ComboBox1->lineEdit()->setCursorPosition(3);
    QTest::keyClick(focus(), Qt::Key_Right);
    EXPECT_EQ(form->ComboBox1->lineEdit()->cursorPosition(), 4);
    QTest::keyClick(focus(), Qt::Key_Down); // picks the next face of the list
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->PaintBox1->textFont.name, form->ComboBox1->itemText(0));
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(form->ScrollBar2->value(), 0);
}

TEST_F(KeysTest, AnotherActiveWindowKeepsItsArrowKeys)
{
    QLineEdit other;
    other.setText(QStringLiteral("abc"));
    other.show();
    other.activateWindow();
    // Activation is asynchronous, and a key sent before it is done could still be treated as one
    // for the main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    other.setCursorPosition(0);
    QTest::keyClick(&other, Qt::Key_Right);
    EXPECT_EQ(other.cursorPosition(), 1);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_EQ(paints->count, 0);
}

TEST_F(KeysTest, TheFilterGetsEachKeyOnce)
{
    std::vector<KeyMessage> seen;
    // The recorder leaves the bool alone, so the key still goes on to Qt and travels up through
    // the parents. Two messages in all, one down and one up, show that those further deliveries
    // are not reported again.
    application->setOnMessage([&](const KeyMessage& msg, bool&) { seen.push_back(msg); });
    // "x" is no key of a button: Qt passes it on from the button to the panel and the window.
    QTest::keyClick(form->Button2, Qt::Key_X);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(seen[0].wParam, uint32_t('X'));
    EXPECT_EQ(seen[0].window, form->Button2);
    EXPECT_EQ(seen[1].message, WM_KEYUP);
}

TEST_F(KeysTest, DigitsPutTheirCopiesButtonDown)
{
    struct Row {
        Qt::Key key;
        QToolButton* down;
    };
    // The rows build on one another: 4 pressed again does not let its button up, and 0, 7 and A
    // leave button 4 down. Reordering them changes what is expected.
    const Row rows[] = {
        { Qt::Key_4, form->SpeedButton4 },
        { Qt::Key_4, form->SpeedButton4 },
        { Qt::Key_0, form->SpeedButton4 },
        { Qt::Key_7, form->SpeedButton4 },
        { Qt::Key_A, form->SpeedButton4 },
        { Qt::Key_1, form->SpeedButton1 },
        { Qt::Key_6, form->SpeedButton6 },
        { Qt::Key_2, form->SpeedButton2 },
        { Qt::Key_3, form->SpeedButton3 },
        { Qt::Key_5, form->SpeedButton5 },
    };
    QToolButton* const buttons[] = { form->SpeedButton1, form->SpeedButton2, form->SpeedButton3,
        form->SpeedButton4, form->SpeedButton5, form->SpeedButton6 };
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        QTest::keyClick(focus(), row.key);
        // All six buttons are checked after each key, so a second button left down fails as well.
        for (QToolButton* b : buttons)
            EXPECT_EQ(b->isChecked(), b == row.down) << b->text().toStdString();
    }
}

TEST_F(KeysTest, ADigitTypedIntoTheChooserAlsoGoesIntoItsText)
{
    form->ComboBox1->setFocus();
    // Puts the cursor at the end without selecting, so the digit is added to the name instead of
    // replacing it.
    form->ComboBox1->lineEdit()->end(false);
    QTest::keyClick(focus(), Qt::Key_2);
    EXPECT_TRUE(form->SpeedButton2->isChecked());
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Courier New2"));
    EXPECT_EQ(form->PaintBox1->textFont.name, QStringLiteral("Courier New2"));
}

TEST_F(KeysTest, DigitsTypedIntoAnotherWindowLeaveTheButtonsAlone)
{
    QLineEdit other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_5);
    EXPECT_EQ(other.text(), QStringLiteral("5"));
    // Button 1 is the one down when the window opens, so it shows that the 5 changed nothing here.
    EXPECT_TRUE(form->SpeedButton1->isChecked());
}

// The buttons act as an exclusive group: clicking one releases the others, but a second click on
// the one that is down does not release it, so a number of copies stays chosen.
TEST_F(KeysTest, AClickOnTheDownButtonLeavesItDown)
{
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_TRUE(form->SpeedButton3->isChecked());
    EXPECT_FALSE(form->SpeedButton1->isChecked());
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_TRUE(form->SpeedButton3->isChecked());
}

} // namespace
