/*
 * Shows a command list as editable text and keeps, beside the document, a model of which file line
 * each text line came from. Filling the memo resets the model as a whole; after that, each change
 * of the document is reduced to one run of replaced lines and handed on to it. The gutter, the
 * tooltips and Go to Line take their numbers from the model, so it has to keep one entry per block
 * of the document. Marks are read from the blocks through LineMarks, whose callback repaints the
 * viewport and the gutter.
 */
#include "commandmemo.h"

#include "gotolinedialog.h"
#include "linegutter.h"
#include "linemarks.h"
#include "marktexts.h"
#include "memotext.h"

#include <QHelpEvent>
#include <QPainter>
#include <QShortcut>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

namespace {

// A line that stops a pass is tinted red, one that a pass ignores faintly amber.
const QColor kStopsTint(255, 222, 222);
const QColor kIgnoredTint(255, 246, 222);
const QColor kStopsMark(208, 32, 32);
const QColor kIgnoredMark(224, 176, 64);
constexpr int kMarkWidth = 8; // the gutter's strip for marks, in pixels
constexpr int kGutterPadding = 6;

// Any mark but Stops gets the ignored tint, so callers rule out None first.
QColor tintOf(LineMark mark) { return mark == LineMark::Stops ? kStopsTint : kIgnoredTint; }

// A tooltip is shown as plain text, whatever characters the line holds.
QString plainToolTip(const QString& text)
{
    // Escaping comes before the line breaks are put in; the other way round, the inserted tags
    // would be escaped too and show as text.
    return QStringLiteral("<p style='white-space:pre'>")
        + text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
}

} // namespace

CommandMemo::CommandMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_gutter(new LineGutter(*this))
    , m_marks(new LineMarks(*document(), this))
{
    m_marks->onMarksChanged = [this] {
        viewport()->update();
        m_gutter->update();
    };
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterWidth(); });
    // A nonzero dy means the text scrolled, so the gutter's pixels move along with it; otherwise
    // only the strip beside the changed rectangle is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
    auto* goTo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    goTo->setContext(Qt::WidgetShortcut);
    connect(goTo, &QShortcut::activated, this, &CommandMemo::showGoToLine);
    // An empty document already has one block, so the model starts with one empty line.
    // linesChanged works from the difference between the two counts and would be off by one
    // without it.
    m_lines.reset({ QString() }, {}, false);
    connect(document(), &QTextDocument::contentsChange, this, &CommandMemo::linesChanged);
    updateGutterWidth();
}

void CommandMemo::setCommandLines(const CommandList& lines, const FileLineNumbers& fileLines)
{
    // setPlainText emits contentsChange; the flag keeps linesChanged from taking the fill for an
    // edit while the model still describes the old text.
    m_filling = true;
    setPlainText(memoTextOf(lines));
    m_filling = false;
    QStringList texts;
    // The texts are read back from the document, not taken from the list, so that the model
    // matches the blocks one for one.
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        texts << block.text();
    const bool fromFile = fileLines.holdFor(lines);
    std::vector<size_t> numbers;
    m_numbersAtOpen.clear();
    if (fromFile) {
        // A line number of 0 stays in numbers, which keeps its indexes in step with the lines, but
        // is left out of the numbers noteFor looks up.
        for (size_t i = 0; i < lines.size(); ++i) {
            numbers.push_back(fileLines.lineOf(i));
            if (numbers.back() != 0)
                m_numbersAtOpen.push_back(numbers.back());
        }
        // noteFor finds numbers here by binary search, which needs them sorted.
        std::sort(m_numbersAtOpen.begin(), m_numbersAtOpen.end());
    }
    m_numbersEdited = fileLines.edited();
    m_lines.reset(texts, std::move(numbers), fromFile);
    updateGutterWidth();
}

// The lines from the one the change starts in to the one it ends in replace as many old
// lines, give or take the lines the change added or took away.
void CommandMemo::linesChanged(int position, int, int charsAdded)
{
    if (m_filling)
        return;
    QTextBlock first = document()->findBlock(position);
    // The end of the change can lie past the last block, where findBlock gives an invalid one; the
    // last block then stands in for it.
    QTextBlock last = document()->findBlock(position + charsAdded);
    if (!first.isValid())
        first = document()->lastBlock();
    if (!last.isValid())
        last = document()->lastBlock();
    const size_t blocks = static_cast<size_t>(document()->blockCount());
    const size_t added = static_cast<size_t>(last.blockNumber() - first.blockNumber() + 1);
    // Follows from the counts before and after. With 10 lines, Enter in the middle of one gives 11
    // blocks and 2 added, so 2 + 10 - 11 = 1 old line is replaced by two. Joining two lines gives
    // 9 blocks and 1 added, so 1 + 10 - 9 = 2 are replaced by one.
    const size_t removed = added + m_lines.size() - blocks;
    QStringList texts;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        texts << block.text();
        if (block == last)
            break;
    }
    m_lines.replace(static_cast<size_t>(first.blockNumber()), removed, texts);
}

std::optional<FileLineNumbers> CommandMemo::fileLineNumbers() const
{
    if (!m_lines.fromFile())
        return std::nullopt;
    FileLineNumbers numbers;
    // Asking for lineCount() lines leaves out a last empty block, which is not a command line.
    const std::vector<size_t> lines = m_lines.numbers(static_cast<size_t>(lineCount()));
    for (size_t i = 0; i < lines.size(); ++i)
        numbers.add(i, lines[i]);
    // When the memo is next filled with these numbers, noteFor sees the flag and no longer puts
    // every missing line down to the reader.
    numbers.setEdited(true);
    return numbers;
}

QString CommandMemo::numberOf(const QTextBlock& block) const
{
    return m_lines.labelOf(static_cast<size_t>(block.blockNumber()));
}

int CommandMemo::lineCount() const
{
    // A block's length includes its separator, so an empty one has length 1. The text "a", "b" and
    // a final line break makes three blocks but counts as 2 lines, and an empty memo counts as 0.
    const QTextBlock last = document()->lastBlock();
    return document()->blockCount() - (last.length() <= 1 ? 1 : 0);
}

std::optional<size_t> CommandMemo::fileLineOf(const QTextBlock& block) const
{
    if (!m_lines.fromFile())
        return std::nullopt;
    return m_lines.fileLineOf(static_cast<size_t>(block.blockNumber()));
}

QString CommandMemo::toolTipFor(const QTextBlock& block) const
{
    if (!block.isValid() || block.blockNumber() >= lineCount())
        return {};
    std::string memoLine;
    const LineCheck check = LineMarks::checkOf(block, memoLine);
    std::optional<QString> stoppedAt;
    if (const std::optional<int> stop = LineMarks::stopBefore(block))
        stoppedAt = numberOf(document()->findBlockByNumber(*stop)); // as the gutter numbers it
    return MarkTexts::toolTip(check, fileLineOf(block), stoppedAt);
}

void CommandMemo::showToolTip(const QPoint& globalPos, const QPoint& inViewport, QWidget* over)
{
    const QString tip = toolTipFor(cursorForPosition(inViewport).block());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, plainToolTip(tip), over);
}

void CommandMemo::goToLine(int line)
{
    // The inner max keeps the upper bound at 1 or more for an empty memo, since clamp needs
    // ordered bounds. In a memo of 12 lines, 50 becomes 12 and so block 11, as blocks count from
    // 0.
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, std::max(1, lineCount())) - 1);
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
}

QString CommandMemo::noteFor(int number) const
{
    // The test for numbers below 1 comes first, before the cast to an unsigned type could turn a
    // negative number into a huge one.
    if (number < 1 || m_lines.indexOfFileLine(size_t(number)))
        return {};
    // The number was there when the memo was filled and is gone now, so an edit made since then
    // removed it. Numbers that fail this test were missing from the start.
    if (std::binary_search(m_numbersAtOpen.begin(), m_numbersAtOpen.end(), size_t(number)))
        return tr("Line %1 of the file has been changed or deleted in the editor.").arg(number);
    if (m_numbersEdited)
        return tr("Line %1 of the file was dropped by the reader or taken out by an earlier edit.")
            .arg(number);
    return tr("The reader dropped line %1 of the file: it is blank, has one character or starts with two "
              "blanks.")
        .arg(number);
}

QString CommandMemo::goToNumber(int number)
{
    const QString note = noteFor(number);
    // Numbers below 1 count as 1, again ahead of the unsigned cast.
    std::optional<size_t> index = m_lines.indexOfFileLine(size_t(std::max(number, 1)));
    if (!index)
        index = m_lines.indexAfterFileLine(size_t(std::max(number, 1)));
    // With neither the line nor a later one to go to, the cursor stays put and only the note is
    // returned.
    if (index)
        goToLine(int(*index) + 1);
    return note;
}

void CommandMemo::showGoToLine()
{
    // On a line without a number the dialog starts at 1.
    const std::optional<size_t> current = m_lines.fileLineOf(size_t(textCursor().blockNumber()));
    const size_t last = m_lines.fromFile() ? m_lines.largestNumber() : size_t(lineCount());
    GoToLineDialog dialog(
        int(std::max<size_t>(last, 1)), current ? int(*current) : 1,
        [this](int number) { return noteFor(number); }, this);
    if (dialog.exec() == QDialog::Accepted)
        goToNumber(dialog.line());
}

const QWidget& CommandMemo::gutter() const { return *m_gutter; }

int CommandMemo::gutterWidth() const
{
    // The width depends on the digits of the largest number, taken as at least 1. If a digit is 7
    // pixels wide, a largest number of 120 gives 8 + 7 * 3 + 6 = 35 pixels.
    const size_t largest = std::max<size_t>(
        m_lines.fromFile() ? m_lines.largestNumber() : size_t(document()->blockCount()), 1);
    const int digits = static_cast<int>(QString::number(largest).size());
    return kMarkWidth + fontMetrics().horizontalAdvance(u'9') * digits + kGutterPadding;
}

// The gutter grows with the number of digits of the last line's number.
void CommandMemo::updateGutterWidth()
{
    // The left margin frees the space that placeGutter then covers, so both must use the same
    // width.
    setViewportMargins(gutterWidth(), 0, 0, 0);
    placeGutter();
}

void CommandMemo::placeGutter()
{
    const QRect inside = contentsRect();
    m_gutter->setGeometry(QRect(inside.left(), inside.top(), gutterWidth(), inside.height()));
}

void CommandMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    placeGutter();
}

// The tints go under the text, which the memo then paints as always.
void CommandMemo::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the viewport,
        // as a device can have only one active painter at a time.
        QPainter painter(viewport());
        const QPointF offset = contentOffset();
        const int bottom = event->rect().bottom();
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF box = blockBoundingGeometry(block).translated(offset);
            // Blocks run downward, so the first one below the area to repaint ends the loop.
            if (box.top() > bottom)
                break;
            if (const LineMark mark = LineMarks::markOf(block); mark != LineMark::None)
                painter.fillRect(QRectF(0, box.top(), viewport()->width(), box.height()), tintOf(mark));
        }
    }
    QPlainTextEdit::paintEvent(event);
}

void CommandMemo::paintGutter(QPaintEvent* event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    const int lines = lineCount();
    const int numberRight = m_gutter->width() - kGutterPadding / 2;
    // The gutter's top is level with the viewport's, so offsets and block positions of the
    // viewport hold here unchanged.
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && block.blockNumber() < lines;
         block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > event->rect().bottom())
            break;
        const int top = static_cast<int>(box.top());
        const int height = fontMetrics().height();
        if (const LineMark mark = LineMarks::markOf(block); mark != LineMark::None)
            painter.fillRect(QRect(1, top + 1, kMarkWidth - 2, height - 2),
                mark == LineMark::Stops ? kStopsMark : kIgnoredMark);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(
            QRect(kMarkWidth, top, numberRight - kMarkWidth, height), Qt::AlignRight, numberOf(block));
    }
}

bool CommandMemo::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);
    // The event was sent to the viewport, so its position is already in the coordinates
    // cursorForPosition expects.
    const auto* help = static_cast<QHelpEvent*>(event);
    showToolTip(help->globalPos(), help->pos(), viewport());
    return true;
}
