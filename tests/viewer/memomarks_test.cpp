// The editor's line numbers and marks: the lines that would stop a pass and those a pass
// ignores, with the renderer's check's own messages; marks that follow edits; Ctrl+G.
#include "Unit2.h"
#include "gotolinedialog.h"
#include "linemarks.h"
#include "memotext.h"
#include "renderercheck.h"
#include "viewertest.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <map>
#include <random>

namespace {

// The marks of the memo's lines, checked at once, as a string: one letter a line, '.' for
// none, 'S' for a line that stops a pass, 'i' for one that a pass ignores.
std::string marksOf(CommandMemo& memo)
{
    memo.marks().checkAll();
    std::string marks;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid() && b.blockNumber() < memo.lineCount();
         b = b.next()) {
        const LineMark mark = LineMarks::markOf(b);
        marks += mark == LineMark::Stops ? 'S' : mark == LineMark::Ignored ? 'i' : '.';
    }
    return marks;
}

QString toolTipOfLine(const CommandMemo& memo, int line)
{
    return memo.toolTipFor(memo.document()->findBlockByNumber(line - 1));
}

class MemoMarksTest : public ViewerTest {
protected:
    void SetUp() override
    {
        editor = std::make_unique<TForm2>();
        Form2 = editor.get();
    }
    void TearDown() override { Form2 = nullptr; }

    // Opens the editor on the file's lines; `look` runs on the memo while it is open.
    void editFile(std::string_view bytes, std::function<void(CommandMemo&)> look)
    {
        openFile(bytes);
        showActive();
        QTimer::singleShot(0, [this, look] {
            look(*editor->Memo1);
            editor->close();
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    std::unique_ptr<TForm2> editor;
};

// Every line the renderer's check reports is marked, with the check's words and the file's
// line, and no other line is; a line after the first that stops the pass says that the
// pass never reaches it, naming the stopping line by the file's line, as the gutter does.
TEST_F(MemoMarksTest, MarksAndMessagesAreThoseOfTheRenderersCheck)
{
    const std::string bytes = "LM 10\r\n"
                              "X\r\n" // dropped by the reader
                              "XX 5\r\n"
                              "  LL 5\r\n" // dropped
                              "LL 2x\r\n"
                              "\r\n" // dropped
                              " TX indented\r\n"
                              "TS 10 \r\n"
                              "TS 1\x86\r\n" // Cyrillic Zhe in code page 866
                              "# LL x\r\n"
                              "Hello world\r\n"
                              "qq\r\n"
                              "LD 3\r\n";
    std::vector<std::pair<std::string, QString>> marks;
    editFile(bytes, [&](CommandMemo& memo) {
        const std::string letters = marksOf(memo);
        for (int line = 1; line <= memo.lineCount(); ++line)
            marks.emplace_back(letters.substr(static_cast<size_t>(line - 1), 1), toolTipOfLine(memo, line));
    });
    const std::map<int, QString> said = rendererCheckByLine(file->path());
    ASSERT_EQ(said.size(), 6u);
    const std::vector<std::pair<std::string, QString>> expected = {
        { ".", "" },
        { "i", "Line 3 of the file.\n" + said.at(3) },
        { "S", "Line 5 of the file.\n" + said.at(5) },
        { "i", "Line 7 of the file.\n" + said.at(7) + "\nA pass never reaches this line: line 5 stops it." },
        { "S", "Line 8 of the file.\n" + said.at(8) + "\nA pass never reaches this line: line 5 stops it." },
        { "S", "Line 9 of the file.\n" + said.at(9) + "\nA pass never reaches this line: line 5 stops it." },
        { ".", "A pass never reaches this line: line 5 stops it." },
        { ".", "A pass never reaches this line: line 5 stops it." },
        { "i",
            "Line 12 of the file.\n" + said.at(12) + "\nA pass never reaches this line: line 5 stops it." },
        { ".", "A pass never reaches this line: line 5 stops it." },
    };
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(said.at(9), QStringLiteral("' 1Ж' is not a valid integer value."));
    EXPECT_EQ(said.at(3), QStringLiteral("warning: unknown command 'XX'"));
}

// A line keeps the file's line while its text stays, across edits applied and opened again;
// a line whose text changes has none from then on.
TEST_F(MemoMarksTest, AFilesLineKeepsItsNumberUntilItsTextChanges)
{
    editFile("\r\nLL x\r\nLL z\r\n", [](CommandMemo& memo) {
        EXPECT_EQ(marksOf(memo), "SS");
        EXPECT_EQ(toolTipOfLine(memo, 1), "Line 2 of the file.\n' x' is not a valid integer value.");
        QTextCursor end(memo.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("LD 1"));
        EXPECT_EQ(toolTipOfLine(memo, 1), "Line 2 of the file.\n' x' is not a valid integer value.");
        QTextCursor second(memo.document()->findBlockByNumber(1));
        second.movePosition(QTextCursor::EndOfBlock);
        second.insertText(QStringLiteral("z"));
        EXPECT_EQ(toolTipOfLine(memo, 2),
            "' zz' is not a valid integer value.\nA pass never reaches this line: line 2 stops it.");
    });
    // Once the edit has been applied, the lines keep what they had.
    QTimer::singleShot(0, [this] {
        EXPECT_EQ(marksOf(*editor->Memo1), "SS.");
        EXPECT_EQ(
            toolTipOfLine(*editor->Memo1, 1), "Line 2 of the file.\n' x' is not a valid integer value.");
        EXPECT_EQ(toolTipOfLine(*editor->Memo1, 2),
            "' zz' is not a valid integer value.\nA pass never reaches this line: line 2 stops it.");
        editor->close();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
}

TEST(MemoMarks, MarksFollowEdits)
{
    CommandMemo memo;
    memo.setPlainText(QStringLiteral("LM 10\nTX a\nLL x\nLD 5\n"));
    ASSERT_EQ(marksOf(memo), "..S.");

    QTextCursor cursor(memo.document());
    cursor.insertText(QStringLiteral("XP 1\n")); // a line inserted above
    EXPECT_EQ(marksOf(memo), "...S.");

    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    cursor.removeSelectedText(); // two lines deleted above
    EXPECT_EQ(marksOf(memo), ".S.");

    QApplication::clipboard()->setText(QStringLiteral("QQ 1\nTS 1 2\n\nLL 1\n"));
    memo.setTextCursor(QTextCursor(memo.document()->findBlockByNumber(1)));
    memo.paste(); // four lines pasted right above the marked one
    EXPECT_EQ(marksOf(memo), ".iS..S.");

    memo.setTextCursor(QTextCursor(memo.document()->findBlockByNumber(5)));
    memo.moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClick(&memo, Qt::Key_Backspace); // "LL x" becomes "LL "
    EXPECT_EQ(marksOf(memo), ".iS..S.");
    QTest::keyClick(&memo, Qt::Key_5);
    EXPECT_EQ(marksOf(memo), ".iS....");

    memo.document()->undo();
    EXPECT_EQ(marksOf(memo), ".iS..S.");
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_Delete);
    EXPECT_EQ(marksOf(memo), "");
}

// The marks kept up edit by edit are those of a check of every line, over random edits:
// pieces with and without line ends typed, pasted and deleted anywhere, undone and redone.
TEST(MemoMarks, MarksKeptByEditsEqualACheckOfEveryLine)
{
    const QString pieces[] = { "LL x", "LM 5", "\n", "\n\n", "XX 5\n", " TS 1", "2", " ", "x\nLD 3\n", "QQ" };
    std::mt19937 random(2024);
    const auto below
        = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(1, n))); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        CommandMemo memo;
        memo.setPlainText(QStringLiteral("LM 10\nLL x\nTX a\n XP 1\n"));
        memo.marks().checkAll();
        for (int edit = 0; edit < 30; ++edit) {
            QTextCursor cursor(memo.document());
            cursor.setPosition(below(memo.document()->characterCount()));
            switch (below(4)) {
            case 0:
            case 1:
                cursor.insertText(pieces[below(std::size(pieces))]);
                break;
            case 2:
                cursor.setPosition(
                    std::min(cursor.position() + below(12), memo.document()->characterCount() - 1),
                    QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                break;
            default:
                memo.document()->undo();
                if (below(2) == 0)
                    memo.document()->redo();
                break;
            }
            if (below(5) == 0)
                memo.marks().checkAll();
        }
        memo.marks().checkAll();
        std::string memoLine;
        for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next()) {
            SCOPED_TRACE(b.text().toStdString());
            const LineCheck check = LineMarks::checkOf(b, memoLine);
            const LineMark full = check.stopsPass() ? LineMark::Stops
                : check.isWarning()                 ? LineMark::Ignored
                                                    : LineMark::None;
            EXPECT_EQ(LineMarks::markOf(b), full);
        }
    }
}

// An edit is marked a pause after it, not at once; typing on puts it off again.
TEST(MemoMarks, MarksComeAfterAPause)
{
    CommandMemo memo;
    memo.setPlainText(QStringLiteral("LM 10\n"));
    memo.marks().checkAll();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("TS 1x"));
    const QTextBlock typed = memo.document()->findBlockByNumber(1);
    EXPECT_TRUE(memo.marks().pending());
    EXPECT_EQ(LineMarks::markOf(typed), LineMark::None);
    EXPECT_TRUE(QTest::qWaitFor([&] { return LineMarks::markOf(typed) == LineMark::Stops; }, 5000));
    EXPECT_FALSE(memo.marks().pending());
}

// A large edit is checked a slice at a time, every line of it.
TEST(MemoMarks, ALargePasteIsCheckedWhole)
{
    CommandMemo memo;
    QString text;
    for (int i = 0; i < 3 * LineMarks::kLinesPerSlice; ++i)
        text += i % 1000 == 999 ? QStringLiteral("LL x\n") : QStringLiteral("LL 1\n");
    memo.setPlainText(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memo.marks().pending(); }, 20000));
    int stops = 0;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next())
        stops += LineMarks::markOf(b) == LineMark::Stops ? 1 : 0;
    EXPECT_EQ(stops, 3 * LineMarks::kLinesPerSlice / 1000);
}

// The gutter counts the memo's lines as they go back into the list: a line feed inside an
// entry stays inside its line, and a last empty line is not one.
TEST(MemoMarks, LineNumbersKeepALineFeedInsideItsLine)
{
    CommandMemo memo;
    CommandList lines;
    for (const char* entry : { "TX a\nb", "LL 1\n2", "LD 5" })
        lines.append(entry);
    memo.setCommandLines(lines, FileLineNumbers());
    EXPECT_EQ(memo.lineCount(), 3);
    EXPECT_EQ(marksOf(memo), ".S.");
    EXPECT_EQ(toolTipOfLine(memo, 2), QStringLiteral("' 1\u240A2' is not a valid integer value."));
    memo.goToLine(3);
    EXPECT_EQ(memo.textCursor().block().text(), "LD 5");

    struct Row {
        const char* name;
        QString text;
        int lines;
    };
    const Row rows[] = {
        { "empty", QString(), 0 },
        { "one line, not ended", QStringLiteral("LM 1"), 1 },
        { "one line, ended", QStringLiteral("LM 1\n"), 1 },
        { "one more line end", QStringLiteral("LM 1\n\n"), 2 },
        { "a line feed symbol", QStringLiteral("TX a\u240Ab\nLM 1\n"), 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        memo.setPlainText(row.text);
        EXPECT_EQ(memo.lineCount(), row.lines);
        EXPECT_EQ(static_cast<size_t>(memo.lineCount()), memoLinesOf(memoText(memo)).size());
    }
}

// The gutter sits left of the text and widens as the numbers gain digits.
TEST(MemoMarks, TheGutterMakesRoomForTheNumbers)
{
    CommandMemo memo;
    memo.resize(400, 300);
    memo.show();
    const QWidget* gutter = &memo.gutter();
    memo.setPlainText(QStringLiteral("LM 1\n").repeated(9));
    const int narrow = gutter->width();
    EXPECT_EQ(memo.viewport()->geometry().left(), gutter->geometry().right() + 1);
    memo.setPlainText(QStringLiteral("LM 1\n").repeated(1000));
    EXPECT_GT(gutter->width(), narrow);
    EXPECT_EQ(memo.viewport()->geometry().left(), gutter->geometry().right() + 1);
}

class GoToLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString text;
        for (int i = 1; i <= 60; ++i)
            text += QStringLiteral("TX line %1\n").arg(i);
        editor.Memo1->setPlainText(text);
        editor.show();
    }

    // Presses Ctrl+G; `answer` runs on the dialog it opens.
    bool pressCtrlG(std::function<void(GoToLineDialog&)> answer)
    {
        editor.activateWindow(); // back from an earlier dialog
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        editor.Memo1->setFocus();
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<GoToLineDialog*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            if (dialog)
                answer(*dialog);
        });
        QTest::keyClick(editor.Memo1, Qt::Key_G, Qt::ControlModifier);
        QCoreApplication::processEvents(); // the answer runs while this call lasts, dialog or none
        return opened;
    }

    TForm2 editor;
};

TEST_F(GoToLineTest, CtrlGMovesTheCursorToTheLine)
{
    ASSERT_TRUE(pressCtrlG([](GoToLineDialog& dialog) {
        EXPECT_EQ(dialog.lineBox()->minimum(), 1);
        EXPECT_EQ(dialog.lineBox()->maximum(), 60);
        EXPECT_EQ(dialog.lineBox()->value(), 1);
        dialog.lineBox()->setValue(42);
        dialog.accept();
    }));
    EXPECT_EQ(editor.Memo1->textCursor().blockNumber(), 41);
    EXPECT_EQ(editor.Memo1->textCursor().positionInBlock(), 0);
    const QRect shown = editor.Memo1->viewport()->rect();
    EXPECT_TRUE(shown.contains(editor.Memo1->cursorRect().center()));

    ASSERT_TRUE(pressCtrlG([](GoToLineDialog& dialog) {
        EXPECT_EQ(dialog.lineBox()->value(), 42);
        dialog.lineBox()->setValue(7);
        dialog.reject();
    }));
    EXPECT_EQ(editor.Memo1->textCursor().blockNumber(), 41);
    EXPECT_EQ(editor.Memo1->toPlainText().count(u'\n'), 60); // the text is untouched
}

} // namespace
