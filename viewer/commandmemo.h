#pragma once
// The editor's memo: plain text without wrapping, one command line a line, with the lines'
// numbers in a gutter at its left and marks on the lines that would stop a render pass or
// that a pass ignores though they look like commands. Ctrl+G goes to a line.

#include "filelinemodel.h"
#include "filelines.h"

#include <QPlainTextEdit>

#include <optional>
#include <vector>

class CommandList;
class LineGutter;
class LineMarks;
class QTextBlock;

class CommandMemo : public QPlainTextEdit {
public:
    explicit CommandMemo(QWidget* parent = nullptr);

    // Fills the memo with `lines`, one line each. Where `fileLines` holds for them, each
    // line is numbered by its file's line, in the gutter, the marks' tooltips and Go to
    // Line, for as long as its text stays as it is; lines typed or changed have no number
    // ("+"). Elsewhere the lines are numbered as they stand.
    void setCommandLines(const CommandList& lines, const FileLineNumbers& fileLines);
    // The file's lines of the memo's lines as they go back into the command list, for the
    // list the edit gives; none when the memo has no numbers of a file.
    std::optional<FileLineNumbers> fileLineNumbers() const;
    // The file's line of `block`, when the memo has numbers of a file and the line one.
    std::optional<size_t> fileLineOf(const QTextBlock& block) const;
    // What the gutter shows for `block`.
    QString numberOf(const QTextBlock& block) const;

    // The number of the memo's lines: one per line of its text, but for a last empty one.
    int lineCount() const;
    // The tooltip of `block`: see MarkTexts::toolTip.
    QString toolTipFor(const QTextBlock& block) const;
    // Puts the cursor at the start of the memo's line `line` (from 1) and shows it.
    void goToLine(int line);
    // Goes to the line numbered `number` as the gutter numbers them, or where it is not
    // there, to the next line after it; the note that says why, empty when it is there.
    QString goToNumber(int number);
    // Asks for a line, numbered as the gutter numbers them, in the dialog and goes there.
    void showGoToLine();
    LineMarks& marks() { return *m_marks; }
    const QWidget& gutter() const;

    // The gutter's share of the work, called by the gutter.
    int gutterWidth() const;
    void paintGutter(QPaintEvent* event);
    // Shows at `globalPos` the tooltip of the line at `inViewport` (a point of the
    // viewport), or hides the tooltip when that line has none.
    void showToolTip(const QPoint& globalPos, const QPoint& inViewport, QWidget* over);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateGutterWidth();
    void placeGutter();
    void linesChanged(int position, int charsRemoved, int charsAdded);
    // Why the line numbered `number` is not among the memo's lines; empty when it is.
    QString noteFor(int number) const;

    LineGutter* m_gutter = nullptr;
    LineMarks* m_marks = nullptr;
    FileLineModel m_lines;
    std::vector<size_t> m_numbersAtOpen; // the file's lines the memo held when filled, sorted
    bool m_numbersEdited = false; // those came from an earlier edit, not from the reader
    bool m_filling = false;
};
