/*
 * Keeps a small label over a corner of another widget until it is cleared or its timer runs out.
 * The label is that widget's sibling, so it is placed by the widget's geometry in their common
 * parent, and an event filter places it again on each move or resize.
 */
#include "cornernote.h"

#include <QEvent>

namespace {

constexpr int kInset = 4; // from the widget's edges, in pixels

} // namespace

CornerNote::CornerNote(QWidget& over, Corner corner)
    : QLabel(over.parentWidget())
    , m_over(over)
    , m_corner(corner)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameShape(QFrame::Box);
    setMargin(2);
    hide();
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &CornerNote::clearLine);
    m_over.installEventFilter(this);
}

void CornerNote::showLine(const QString& text)
{
    // A timer still running from showLineFor would clear the new line early.
    m_hide.stop();
    setText(text);
    adjustSize();
    place();
    raise();
    QLabel::show();
}

void CornerNote::showLineFor(const QString& text, int milliseconds)
{
    showLine(text);
    m_hide.start(milliseconds);
}

void CornerNote::clearLine()
{
    m_hide.stop();
    hide();
    setText(QString());
}

QString CornerNote::shown() const { return isHidden() ? QString() : text(); }

bool CornerNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return false;
}

void CornerNote::place()
{
    const QRect area = m_over.geometry();
    // right() is the last pixel inside, hence the + 1: an area 400 wide from 0 puts a 60 wide note
    // at 336.
    const int x = m_corner == Corner::TopRight ? area.right() + 1 - kInset - width() : area.left() + kInset;
    const int y
        = m_corner == Corner::BottomLeft ? area.bottom() + 1 - kInset - height() : area.top() + kInset;
    move(x, y);
}
