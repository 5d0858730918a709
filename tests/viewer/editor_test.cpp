// The editor: Button1Click hands the command list to the memo and takes the edited lines back.
#include "Unit2.h"
#include "memotext.h"
#include "viewertest.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Fills a list directly, without the file reader, so that it can hold entries the reader would
// drop, such as an empty one.
CommandList listOf(std::initializer_list<std::string_view> entries)
{
    CommandList list;
    for (std::string_view e : entries)
        list.append(e);
    return list;
}

// Copies the entries out, so that they can still be compared after the list itself has been
// replaced.
std::vector<std::string> entriesOf(const CommandList& list)
{
    std::vector<std::string> entries;
    for (size_t i = 0; i < list.size(); ++i)
        entries.emplace_back(list[i]);
    return entries;
}

TEST(MemoText, EndsEveryEntryAndKeepsLineFeedsInside)
{
    EXPECT_EQ(memoTextOf(listOf({})), QString());
    EXPECT_EQ(
        memoTextOf(listOf({ "LM 10", "TX \xcf\xf0\xe8\xe2\xe5\xf2" })), QStringLiteral("LM 10\nTX Привет\n"));
    // A line feed inside an entry is shown as the symbol U+240A, so it is not taken for a line
    // end. The empty second entry adds just its own line end, hence two at the end.
    EXPECT_EQ(memoTextOf(listOf({ "TX a\nb", "" })), QStringLiteral("TX a\u240Ab\n\n"));
}

TEST(MemoText, ReadsOneLinePerLineButNoEmptyLastOne)
{
    struct Row {
        const char* name;
        QString text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another: "TX a\n\n" gives "TX a" and one empty
    // line. Lines the file reader would drop are kept here, and a line of 4097 characters is cut
    // to 4096.
    const Row rows[] = {
        { "empty", QString(), {} },
        { "two lines, ended", QStringLiteral("LM 1\nTX a\n"), { "LM 1", "TX a" } },
        { "two lines, the last not ended", QStringLiteral("LM 1\nTX a"), { "LM 1", "TX a" } },
        { "one more line end", QStringLiteral("LM 1\nTX a\n\n"), { "LM 1", "TX a", "" } },
        { "an empty line between", QStringLiteral("LM 1\n\nTX a\n"), { "LM 1", "", "TX a" } },
        { "lines the reader would drop", QStringLiteral("  TX two blanks\n#\n"), { "  TX two blanks", "#" } },
        { "Cyrillic back to code page 1251", QStringLiteral("TX Ёж\n"), { "TX \xa8\xe6" } },
        { "a line feed symbol", QStringLiteral("TX a\u240Ab\n"), { "TX a\nb" } },
        { "4097 characters", QString(4097, u'x'), { std::string(4096, 'x') } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(memoLinesOf(row.text), row.lines);
    }
}

TEST(MemoText, KeepsANoBreakSpace)
{
    QPlainTextEdit memo;
    memo.setPlainText(memoTextOf(listOf({ "TX a\xa0"
                                          "b" })));
    // Qt's toPlainText() turns a no-break space into a plain blank, so the memo is read through
    // memoText() instead.
    EXPECT_EQ(memoLinesOf(memoText(memo)),
        std::vector<std::string> { "TX a\xa0"
                                   "b" });
}

// Opens the editor over a three-line page by a click on the main window's button, and keeps what
// was seen while it was open for the checks made afterwards.
class EditorTest : public ViewerTest {
protected:
    void SetUp() override
    {
        editor = std::make_unique<TForm2>();
        // The global pointer does not own the form; TearDown() clears it before the fixture
        // destroys the editor.
        Form2 = editor.get();
        // The last line is "Привет" in code page 866, as files are stored; the list in memory
        // holds code page 1251.
        openFile("LM 10\r\nTX first\r\nTX \x8f\xe0\xa8\xa2\xa5\xe2\r\n");
        showActive();
        paints = new PaintCounter(*form->PaintBox1);
    }
    void TearDown() override { Form2 = nullptr; }

    // Clicks "Edit"; while the editor is open, `edit` runs on its memo, then the editor is closed.
    void editWith(std::function<void(QPlainTextEdit&)> edit)
    {
        // The click below does not return while the modal editor is open, so this work must be
        // queued first; it then runs in the editor's own event loop.
        QTimer::singleShot(0, [this, edit] {
            activeWhileOpen = QTest::qWaitForWindowActive(editor.get());
            modalWhileOpen = QApplication::activeModalWidget() == editor.get();
            // Text and geometry are taken now because closing empties the memo and hides the
            // window.
            textWhileOpen = memoText(*editor->Memo1);
            frameWhileOpen = editor->frameGeometry();
            clientWhileOpen = editor->geometry();
            edit(*editor->Memo1);
            // Closing applies the edit and ends the modal loop, which lets the click return.
            editor->close();
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    std::unique_ptr<TForm2> editor;
    PaintCounter* paints = nullptr;
    bool activeWhileOpen = false;
    bool modalWhileOpen = false;
    QString textWhileOpen;
    QRect frameWhileOpen;
    QRect clientWhileOpen;
};

TEST_F(EditorTest, AnUnchangedEditGivesTheSameListAndOneRepaint)
{
    const std::vector<std::string> before = entriesOf(Drawer->Lines);
    editWith([](QPlainTextEdit&) {});
    EXPECT_TRUE(activeWhileOpen);
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_EQ(textWhileOpen, QStringLiteral("LM 10\nTX first\nTX Привет\n"));
    EXPECT_EQ(entriesOf(Drawer->Lines), before);
    // The view is repainted once even though no line has changed.
    EXPECT_EQ(paints->count, 1);
    EXPECT_TRUE(editor->Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(editor->isVisible());
}

// The editor's stated place and size are those of its outer frame; the client area is what
// the frame leaves. The offscreen platform draws a frame of its own around each window, as
// a window manager would (on Xvfb without a window manager there is none, and the client
// area is the whole 615 x 414).
TEST_F(EditorTest, OpensWithItsOuterFrameAtTheStatedPlaceAndSize)
{
    editWith([](QPlainTextEdit&) {});
    EXPECT_EQ(frameWhileOpen, QRect(200, 119, 615, 414));
    // The client area must lie inside the outer frame and, by the next check, be smaller than the
    // stated size; otherwise the test could not tell frame from client area.
    EXPECT_TRUE(frameWhileOpen.contains(clientWhileOpen));
    EXPECT_NE(clientWhileOpen.size(), QSize(615, 414)) << "the platform drew no frame";
}

TEST_F(EditorTest, TheEditedLinesReplaceTheList)
{
    editWith(
        [](QPlainTextEdit& memo) { memo.setPlainText(QStringLiteral("TX one\n\nx\n  TX two\nTX ёлка")); });
    // The empty line, the single "x" and the line starting with two blanks all survive, though the
    // reader would drop them from a file. The last line counts without a line end, and its
    // Cyrillic comes back in code page 1251.
    EXPECT_EQ(entriesOf(Drawer->Lines),
        (std::vector<std::string> { "TX one", "", "x", "  TX two", "TX \xb8\xeb\xea\xe0" }));
}

TEST_F(EditorTest, DeletingEverythingLeavesABlankPage)
{
    editWith([](QPlainTextEdit& memo) { memo.clear(); });
    EXPECT_TRUE(Drawer->Lines.empty());
    const QImage view = form->PaintBox1->grab().toImage();
    EXPECT_EQ(view.pixelColor(view.width() / 3, view.height() / 3), QColor(Qt::white));
}

TEST_F(EditorTest, ArrowKeysInTheEditorAreNotIntercepted)
{
    // Right moves the cursor from before the L to after it, so the typed 3 turns "LM 10" into "L3M
    // 10".
    editWith([&](QPlainTextEdit& memo) {
        memo.setFocus();
        memo.moveCursor(QTextCursor::Start);
        QTest::keyClick(&memo, Qt::Key_Right);
        QTest::keyClick(&memo, Qt::Key_3);
    });
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    EXPECT_TRUE(form->SpeedButton1->isChecked()); // key preview is the main window's only
    EXPECT_EQ(std::string(Drawer->Lines[0]), "L3M 10");
}

TEST_F(EditorTest, AnErrorInTheEditedListIsReportedEvenIfItsMessageWasSeenBefore)
{
    editWith([](QPlainTextEdit& memo) { memo.setPlainText(QStringLiteral("LM x\n")); });
    settle();
    // "LM x" fails with the same message as before, now from the second line; a new edit must have
    // it shown again, so two boxes are expected.
    editWith([](QPlainTextEdit& memo) { memo.setPlainText(QStringLiteral("TX fine\nLM x\n")); });
    settle();
    EXPECT_EQ(errors.shown.size(), 2u);
}

TEST_F(EditorTest, WithoutADrawerTheEditorDoesNotOpen)
{
    Drawer.reset();
    bool opened = false;
    // If the editor did open, this closes it, so the click cannot block the test; if not, the
    // timer fires at the latest while settle() runs.
    QTimer::singleShot(0, [&] {
        opened = editor->isVisible();
        editor->close();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    settle();
    EXPECT_FALSE(opened);
}

} // namespace
