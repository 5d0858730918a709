// One numbering of lines: the editor's gutter, its tooltips and Go to Line give the file's
// lines as the renderer's --check counts them, through edits; lines of the editor's own
// show "+".
#include "Unit2.h"
#include "filelinemodel.h"
#include "gotolinedialog.h"
#include "linemarks.h"
#include "questionbox.h"
#include "renderercheck.h"
#include "viewertest.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// The labels of all the model's lines, joined by blanks.
QString labelsOf(const FileLineModel& model)
{
    QStringList labels;
    for (size_t i = 0; i < model.size(); ++i)
        labels << model.labelOf(i);
    return labels.join(u' ');
}

TEST(FileLineModel, ALineKeepsItsNumberWhileItsTextStays)
{
    const QStringList file { "LM 1", "TX a", "TX a", "LL 2", "" };
    const std::vector<size_t> numbers { 2, 3, 5, 9, 0 };
    struct Edit {
        size_t first;
        size_t removed;
        QStringList texts;
    };
    struct Row {
        const char* name;
        std::vector<Edit> edits;
        QString labels;
    };
    const Row rows[] = {
        { "as read", {}, "2 3 5 9 +" },
        { "a line changed", { { 1, 1, { "TX b" } } }, "2 + 5 9 +" },
        { "a line typed above", { { 0, 1, { "XP 1", "LM 1" } } }, "+ 2 3 5 9 +" },
        { "a line typed below", { { 3, 1, { "LL 2", "LD 1" } } }, "2 3 5 9 + +" },
        { "a line split", { { 0, 1, { "LM", " 1" } } }, "+ + 3 5 9 +" },
        { "a line split and joined back", { { 0, 1, { "LM", " 1" } }, { 0, 2, { "LM 1" } } }, "2 3 5 9 +" },
        { "a line changed and changed back", { { 1, 1, { "TX b" } }, { 1, 1, { "TX a" } } }, "2 3 5 9 +" },
        { "a line opened below and closed", { { 0, 1, { "LM 1", "" } }, { 0, 2, { "LM 1" } } }, "2 3 5 9 +" },
        { "a delete undone", { { 0, 5, { "" } }, { 0, 1, file } }, "2 3 5 9 +" },
        { "a line deleted", { { 1, 2, { "TX a" } } }, "2 3 9 +" },
        { "twin lines keep their order", { { 1, 2, { "TX a", "TX c", "TX a" } } }, "2 3 + 5 9 +" },
        { "lines moved", { { 0, 4, { "LL 2", "TX a", "TX a", "LM 1" } } }, "9 3 5 2 +" },
        { "a typed twin of a line has none", { { 4, 1, { "LM 1", "" } } }, "2 3 5 9 + +" },
        { "everything replaced by the same text", { { 0, 5, file } }, "2 3 5 9 +" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileLineModel model;
        model.reset(file, numbers, true);
        for (const Edit& edit : row.edits)
            model.replace(edit.first, edit.removed, edit.texts);
        EXPECT_EQ(labelsOf(model), row.labels);
    }
    FileLineModel unnumbered;
    unnumbered.reset(file, {}, false);
    EXPECT_EQ(labelsOf(unnumbered), "1 2 3 4 5");
}

class FileLinesTest : public ViewerTest {
protected:
    void SetUp() override
    {
        editor = std::make_unique<TForm2>();
        Form2 = editor.get();
    }
    void TearDown() override { Form2 = nullptr; }

    // Opens the editor; `look` runs on its memo while it is open; closing applies the edit.
    void edit(std::function<void(CommandMemo&)> look)
    {
        QTimer::singleShot(0, [this, look] {
            look(*editor->Memo1);
            editor->close();
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    // The gutter's numbers and the tooltips of the marked lines, as "NUMBER: TOOLTIP".
    static QStringList numbered(CommandMemo& memo)
    {
        memo.marks().checkAll();
        QStringList out;
        for (QTextBlock b = memo.document()->firstBlock(); b.isValid() && b.blockNumber() < memo.lineCount();
             b = b.next())
            out << memo.numberOf(b) + u' ' + b.text();
        return out;
    }

    std::unique_ptr<TForm2> editor;
};

// The README's page: line 8 is blank and dropped by the reader, so "XX 5" is line 9 for
// --check, the gutter, the tooltip and Ctrl+G alike.
TEST_F(FileLinesTest, TheGutterTheTooltipGoToLineAndCheckAgree)
{
    openFile("LM 20\r\nTM 20\r\nTS 12\r\nLL x\r\nXP 0\r\nYP 0\r\nTX Invoice\r\n\r\nXX 5\r\nFF\r\nLL 170\r\n"
             "X\r\n  TX dropped too\r\nTX end\r\n");
    showActive();
    const QStringList said = rendererCheck(file->path());
    EXPECT_EQ(
        said, QStringList({ "4: ' x' is not a valid integer value.", "9: warning: unknown command 'XX'" }));
    edit([&](CommandMemo& memo) {
        EXPECT_EQ(numbered(memo),
            QStringList({ "1 LM 20", "2 TM 20", "3 TS 12", "4 LL x", "5 XP 0", "6 YP 0", "7 TX Invoice",
                "9 XX 5", "10 FF", "11 LL 170", "14 TX end" }));
        const QTextBlock xx = memo.document()->findBlockByNumber(7);
        EXPECT_EQ(memo.toolTipFor(xx),
            "Line 9 of the file.\nwarning: unknown command 'XX'\nA pass never reaches this line: line 4 "
            "stops it.");
        EXPECT_EQ(memo.goToNumber(9), QString());
        EXPECT_EQ(memo.textCursor().block().text(), "XX 5");
        for (const int dropped : { 8, 12, 13 }) {
            SCOPED_TRACE(dropped);
            EXPECT_EQ(memo.goToNumber(dropped),
                QStringLiteral(
                    "The reader dropped line %1 of the file: it is blank, has one character or starts "
                    "with two blanks.")
                    .arg(dropped));
        }
        EXPECT_EQ(memo.textCursor().block().text(), "TX end"); // the next line after 13
        // Typed and changed lines have no file's line; the others keep theirs.
        QTextCursor top(memo.document());
        top.insertText(QStringLiteral("# a note\n"));
        QTextCursor ll(memo.document()->findBlockByNumber(4));
        ll.movePosition(QTextCursor::EndOfBlock);
        ll.insertText(QStringLiteral("y"));
        EXPECT_EQ(numbered(memo).mid(0, 6),
            QStringList({ "+ # a note", "1 LM 20", "2 TM 20", "3 TS 12", "+ LL xy", "5 XP 0" }));
        EXPECT_EQ(memo.toolTipFor(memo.document()->findBlockByNumber(8)),
            "Line 9 of the file.\nwarning: unknown command 'XX'\nA pass never reaches this line: a line "
            "added in "
            "the editor stops it.");
        EXPECT_EQ(memo.goToNumber(4),
            QStringLiteral("Line 4 of the file has been changed or deleted in the editor."));
        EXPECT_EQ(memo.textCursor().block().text(), "XP 0");
    });
    // Applied, and opened again: the numbers stay with the lines.
    edit([&](CommandMemo& memo) {
        EXPECT_EQ(numbered(memo).mid(0, 6),
            QStringList({ "+ # a note", "1 LM 20", "2 TM 20", "3 TS 12", "+ LL xy", "5 XP 0" }));
        EXPECT_EQ(memo.goToNumber(8),
            QStringLiteral("Line 8 of the file was dropped by the reader or taken out by an earlier edit."));
        EXPECT_EQ(memo.textCursor().block().text(), "XX 5");
    });
    // A reload numbers the file's lines anew (the edits dropped, as the user answers).
    QuestionAsker previous = setQuestionAsker([](const QString&, const QString&) { return true; });
    form->reloadAction->trigger();
    setQuestionAsker(std::move(previous));
    edit([&](CommandMemo& memo) { EXPECT_EQ(numbered(memo).at(3), "4 LL x"); });
}

// The dialog says, as a number is typed, why that line is not there.
TEST_F(FileLinesTest, GoToLineSaysWhyALineIsNotThere)
{
    openFile("LM 1\r\n\r\nLL x\r\n");
    showActive();
    edit([&](CommandMemo& memo) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<GoToLineDialog*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            if (!dialog)
                return;
            EXPECT_EQ(dialog->lineBox()->maximum(), 3);
            dialog->lineBox()->setValue(2);
            EXPECT_EQ(dialog->note(),
                "The reader dropped line 2 of the file: it is blank, has one character or starts with two "
                "blanks.");
            dialog->lineBox()->setValue(3);
            EXPECT_EQ(dialog->note(), QString());
            dialog->accept();
        });
        memo.showGoToLine();
        EXPECT_TRUE(opened);
        EXPECT_EQ(memo.textCursor().block().text(), "LL x");
    });
}

} // namespace
