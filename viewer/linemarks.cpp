#include "linemarks.h"

#include "memotext.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// A block's user state holds its mark; a block the check has not seen yet holds -1.
int stateOf(LineMark mark) { return static_cast<int>(mark); }

LineMark markFor(const LineCheck& check)
{
    if (check.stopsPass())
        return LineMark::Stops;
    return check.isWarning() ? LineMark::Ignored : LineMark::None;
}

} // namespace

LineMarks::LineMarks(QTextDocument& document, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_blockCount(document.blockCount())
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LineMarks::checkSlice);
    connect(&document, &QTextDocument::contentsChange, this, &LineMarks::contentsChange);
    m_dirty.edited(0, m_blockCount - 1, 0);
    m_pause.start();
}

LineMark LineMarks::markOf(const QTextBlock& block)
{
    const int state = block.userState();
    return state == stateOf(LineMark::Stops) || state == stateOf(LineMark::Ignored)
        ? static_cast<LineMark>(state)
        : LineMark::None;
}

LineCheck LineMarks::checkOf(const QTextBlock& block, std::string& memoLine)
{
    memoLine = memoLineOf(block.text());
    return checkLine(memoLine);
}

std::optional<int> LineMarks::stopBefore(const QTextBlock& block)
{
    for (QTextBlock b = block.document()->firstBlock(); b.isValid() && b != block; b = b.next()) {
        if (markOf(b) == LineMark::Stops)
            return b.blockNumber();
    }
    return std::nullopt;
}

// The edit's lines are found as the text now stands; the count of lines before and after
// it says how many came in or went.
void LineMarks::contentsChange(int position, int, int added)
{
    const int count = m_document.blockCount();
    const QTextBlock first = m_document.findBlock(position);
    QTextBlock last = m_document.findBlock(position + added);
    if (!last.isValid())
        last = m_document.lastBlock();
    const int firstNumber = first.isValid() ? first.blockNumber() : 0;
    m_dirty.edited(firstNumber, std::max(firstNumber, last.blockNumber()), count - m_blockCount);
    m_blockCount = count;
    m_pause.start(); // every edit puts the check off again
}

void LineMarks::checkSlice()
{
    if (const auto range = m_dirty.take(kLinesPerSlice))
        check(range->first, range->second);
    if (!m_dirty.empty() && !m_sliceQueued) { // the rest after the events that wait
        m_sliceQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_sliceQueued = false;
            if (!m_pause.isActive()) // an edit in between waits for its own pause
                checkSlice();
        });
    }
    if (onMarksChanged)
        onMarksChanged();
}

void LineMarks::check(int first, int last)
{
    std::string memoLine;
    QTextBlock block = m_document.findBlockByNumber(first);
    for (int n = first; n <= last && block.isValid(); ++n, block = block.next())
        block.setUserState(stateOf(markFor(checkOf(block, memoLine))));
}

void LineMarks::checkAll()
{
    m_pause.stop();
    while (const auto range = m_dirty.take(m_blockCount))
        check(range->first, range->second);
    if (onMarksChanged)
        onMarksChanged();
}
