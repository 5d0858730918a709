/*
 * Hands its width, painting and tooltips over to the memo, which is also its parent widget.
 */
#include "linegutter.h"

#include "commandmemo.h"

#include <QHelpEvent>

LineGutter::LineGutter(CommandMemo& memo)
    : QWidget(&memo)
    , m_memo(memo)
{
}

QSize LineGutter::sizeHint() const { return { m_memo.gutterWidth(), 0 }; }

void LineGutter::paintEvent(QPaintEvent* event) { m_memo.paintGutter(event); }

// A mark's tooltip shows on the gutter as on its line.
bool LineGutter::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Only the height is taken from the mouse: it picks the line beside the pointer, in the
    // viewport's coordinates.
    const QPoint inMemo(0, m_memo.viewport()->mapFromGlobal(help->globalPos()).y());
    m_memo.showToolTip(help->globalPos(), inMemo, this);
    return true;
}
