/*
 * A window that can run modally: showModal blocks in a nested event loop, and hideEvent ends that
 * loop. Resizing realigns the aligned controls, and the first show may centre the form.
 */
#include "form.h"

#include "keypreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

Form::Form() : m_aligned(new AlignedControls(*this)) {}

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
    // A form hidden again during activation has had its hide event already, so exec() would have
    // nothing left to end it.
    if (isVisible())
        loop.exec();
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    if (previous)
        previous->activateWindow();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_aligned->realign();
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownBefore || event->spontaneous())
        return;
    m_shownBefore = true;
    // Moves by the distance between the centres: screen centre (960,540), frame centre (300,200)
    // and position (100,100) give (760,440).
    if (m_screenCentred && screen())
        move(screen()->geometry().center() - frameGeometry().center() + pos());
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and leaves the modal
    // loop running.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}
