#pragma once
// The editor's memo: plain text without wrapping, one command line a line, with the lines'
// numbers in a gutter at its left and marks on the lines that would stop a render pass or
// that a pass ignores though they look like commands. Ctrl+G goes to a line.

#include "filelines.h"

#include <QPlainTextEdit>

#include <optional>

class CommandList;
class LineGutter;
class LineMarks;
class QTextBlock;

class CommandMemo : public QPlainTextEdit {
public:
    explicit CommandMemo(QWidget* parent = nullptr);

    // Fills the memo with `lines`, one line each; while `fileLines` holds for them and the
    // text is unchanged, the marks also give the file's line numbers.
    void setCommandLines(const CommandList& lines, const FileLineNumbers& fileLines);

    // The number of the memo's lines: one per line of its text, but for a last empty one.
    int lineCount() const;
    // The tooltip of `block`: see MarkTexts::toolTip.
    QString toolTipFor(const QTextBlock& block) const;
    // Puts the cursor at the start of line `line` (from 1) and shows it.
    void goToLine(int line);
    // Asks for a line in the dialog and goes there.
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
    std::optional<size_t> fileLineOf(const QTextBlock& block) const;

    LineGutter* m_gutter = nullptr;
    LineMarks* m_marks = nullptr;
    FileLineNumbers m_fileLines;
    std::optional<int> m_fileLinesRevision; // the text's revision that the file's lines hold for
};
