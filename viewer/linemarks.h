#pragma once
// The marks of the editor's lines: which line would stop a render pass, and which one a
// pass ignores though it looks like a command. A line is checked as it will go back into
// the command list, by the check's own rules, a short pause after it was last edited.
//
// Only what an edit touched is checked again: the marks live in the lines themselves (the
// text blocks' user state), and the lines still to check are kept as ranges that move with
// later edits. A large edit is checked a slice at a time, so that typing never waits.

#include "dirtylines.h"
#include "linecheck.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

class QTextBlock;
class QTextDocument;

enum class LineMark { None, Stops, Ignored };

class LineMarks : public QObject {
public:
    // Watches `document`, which outlives the marks (it is their parent's).
    explicit LineMarks(QTextDocument& document, QObject* parent = nullptr);

    static constexpr int kPauseMs = 300;
    static constexpr int kLinesPerSlice = 20000;

    // The mark shown on `block`: as the last check of it found.
    static LineMark markOf(const QTextBlock& block);
    // The check of `block` as its text stands, for the memo line it becomes.
    static LineCheck checkOf(const QTextBlock& block, std::string& memoLine);
    // The number (from 0) of the first line before `block` whose mark stops a pass.
    static std::optional<int> stopBefore(const QTextBlock& block);

    // Whether edits wait to be checked.
    bool pending() const { return !m_dirty.empty(); }
    // Checks all that waits, at once.
    void checkAll();

    // Called on the GUI thread after a check changed marks.
    std::function<void()> onMarksChanged;

private:
    void contentsChange(int position, int removed, int added);
    void checkSlice();
    void check(int first, int last);

    QTextDocument& m_document;
    QTimer m_pause;
    DirtyLines m_dirty;
    int m_blockCount = 1;
    bool m_sliceQueued = false;
};
