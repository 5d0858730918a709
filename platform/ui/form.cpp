#include "form.h"

#include "keypreview.h"
#include "screenfit.h"

#include <QApplication>
#include <QEventLoop>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

Form::Form()
    : m_aligned(new AlignedControls(*this))
{
}

void Form::setKeyPreview(std::function<void(QChar&)> onKeyPress)
{
    delete m_keyPreview;
    m_keyPreview = new KeyPreview(*this, std::move(onKeyPress));
}

void Form::showModal()
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    if (isVisible())
        loop.exec();
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    if (previous)
        previous->activateWindow();
}

void Form::setOuterGeometry(const QRect& outer)
{
    m_outer = outer;
    m_frameApplied = QMargins(-1, -1, -1, -1);
    applyOuterGeometry();
}

// The frame is the window manager's, known only once the window is shown; the client area
// follows it whenever it turns out other than it was taken to be.
void Form::applyOuterGeometry()
{
    if (!m_outer)
        return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins == m_frameApplied)
        return;
    m_frameApplied = margins;
    resize(std::max(0, m_outer->width() - margins.left() - margins.right()),
        std::max(0, m_outer->height() - margins.top() - margins.bottom()));
    move(m_outer->topLeft()); // a window's position is that of its frame
}

void Form::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        applyOuterGeometry();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_aligned->realign();
}

// The first show places the window: its outer geometry or the screen's centre, then onto
// the screen's available area where that would leave it.
void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool first = !m_shownBefore && !event->spontaneous();
    if (first && m_outer && screen())
        m_outer = fittedOn(*m_outer, screen()->availableGeometry());
    applyOuterGeometry();
    if (!first)
        return;
    m_shownBefore = true;
    if (m_screenCentred && screen())
        move(screen()->geometry().center() - frameGeometry().center() + pos());
    keepOnScreen(*this);
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}
