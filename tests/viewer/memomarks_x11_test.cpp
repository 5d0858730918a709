// On a real X server (Xvfb), keys typed as a user types them: a bad line is marked after
// the pause, with its tint on the screen, and the mark goes once the line is mended. Run on
// the xcb platform (see CMakeLists.txt).
#include "Unit2.h"
#include "linemarks.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTextBlock>

namespace {

// The colour of the memo's viewport at the middle of line `number` (from 0), a little
// right of the text, as the screen shows it.
QColor colourBeside(CommandMemo& memo, int number)
{
    const QRect line = memo.cursorRect(QTextCursor(memo.document()->findBlockByNumber(number)));
    const QImage shown = memo.viewport()->grab().toImage();
    return shown.pixelColor(memo.viewport()->width() - 20, line.center().y());
}

bool xdotool(const QStringList& args) { return QProcess::execute("xdotool", args) == 0; }

TEST(MemoMarksOnX, ABadLineTypedIsMarkedAndTheMarkGoesWhenItIsMended)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TForm2 editor;
    editor.Memo1->setPlainText(QStringLiteral("LM 10\nTX a\n"));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ASSERT_TRUE(xdotool({ "windowfocus", "--sync", QString::number(editor.winId()) }));
    editor.Memo1->setFocus();
    editor.Memo1->moveCursor(QTextCursor::End);
    QTest::qWait(200);
    const QColor plain = colourBeside(*editor.Memo1, 2);

    ASSERT_TRUE(xdotool({ "type", "--delay", "30", "LL 2x" }));
    const QTextBlock typed = editor.Memo1->document()->findBlockByNumber(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed.text() == "LL 2x"; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return LineMarks::markOf(typed) == LineMark::Stops; }, 5000));
    QTest::qWait(100);
    const QColor marked = colourBeside(*editor.Memo1, 2);
    EXPECT_NE(marked, plain);
    EXPECT_GT(marked.red(), marked.blue()); // a red tint
    EXPECT_EQ(editor.Memo1->toolTipFor(typed), "' 2x' is not a valid integer value.");

    ASSERT_TRUE(xdotool({ "key", "BackSpace" }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return LineMarks::markOf(typed) == LineMark::None; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(typed.text(), "LL 2");
    EXPECT_EQ(colourBeside(*editor.Memo1, 2), plain);
}

} // namespace
