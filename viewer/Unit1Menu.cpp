// The view's context menu, the keys of its entries, and the events of the view that the
// window routes to it.
#include "Unit1.h"

#include "guarded.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QWheelEvent>

#include <initializer_list>

namespace {

// The entry's keys, the first shown in the menu. They work wherever the focus is in the
// window, as the menu's entries do.
QAction* entry(QWidget& window, QMenu& menu, const QString& caption, std::initializer_list<QKeySequence> keys)
{
    QAction* action = menu.addAction(caption);
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    window.addAction(action);
    return action;
}

} // namespace

void TForm1::createViewMenu()
{
    m_viewMenu = new QMenu(this);
    QMenu& menu = *m_viewMenu;
    zoomInAction = entry(*this, menu, QCoreApplication::translate("TForm1", "Zoom in"),
        { Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal });
    zoomOutAction
        = entry(*this, menu, QCoreApplication::translate("TForm1", "Zoom out"), { Qt::CTRL | Qt::Key_Minus });
    actualSizeAction
        = entry(*this, menu, QCoreApplication::translate("TForm1", "Actual size"), { Qt::CTRL | Qt::Key_0 });
    fitWidthAction = entry(*this, menu, QCoreApplication::translate("TForm1", "Fit width"), {});
    fitPageAction = entry(*this, menu, QCoreApplication::translate("TForm1", "Fit page"), {});
    menu.addSeparator();
    printPreviewAction = entry(*this, menu, QCoreApplication::translate("TForm1", "Print preview…"),
        { Qt::CTRL | Qt::SHIFT | Qt::Key_O });
    menu.addSeparator();
    reloadAction = entry(
        *this, menu, QCoreApplication::translate("TForm1", "Reload"), { Qt::Key_F5, Qt::CTRL | Qt::Key_R });
    reloadAutomaticallyAction
        = entry(*this, menu, QCoreApplication::translate("TForm1", "Reload automatically"), {});
    reloadAutomaticallyAction->setCheckable(true);

    connect(zoomInAction, &QAction::triggered, this, guarded([this] { m_pageView->zoomIn(); }));
    connect(zoomOutAction, &QAction::triggered, this, guarded([this] { m_pageView->zoomOut(); }));
    connect(actualSizeAction, &QAction::triggered, this, guarded([this] { m_pageView->actualSize(); }));
    connect(fitWidthAction, &QAction::triggered, this, guarded([this] { m_pageView->fitWidth(); }));
    connect(fitPageAction, &QAction::triggered, this, guarded([this] { m_pageView->fitPage(); }));
    connect(printPreviewAction, &QAction::triggered, this, guarded([this] { m_printing->showPreview(); }));
    connect(reloadAction, &QAction::triggered, this, guarded([this] { m_document->reloadFile(); }));
    connect(reloadAutomaticallyAction, &QAction::toggled, this,
        guarded([this](bool on) { m_document->setReloadAutomatically(on); }));

    PaintBox1->installEventFilter(this);
}

void TForm1::showViewMenu(const QPoint& globalPos) { m_viewMenu->popup(globalPos); }

// While the menu is open it has the keys: an arrow moves in the menu, not the view.
void TForm1::routeKeyMessage(const KeyMessage& msg, bool& handled)
{
    if (m_viewMenu && m_viewMenu->isVisible()) {
        handled = false;
        return;
    }
    AppMessage(msg, handled);
}

// On the view: a right click opens the menu, Ctrl+wheel zooms, the plain wheel scrolls, a
// new size fits the sheet again while a fit is chosen.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != PaintBox1)
        return Form::eventFilter(watched, event);
    if (event->type() == QEvent::ContextMenu) {
        showViewMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::Resize) {
        guarded([this] { m_pageView->resized(); })();
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier)
            guarded([&] { m_pageView->zoomByWheel(wheel->angleDelta().y(), wheel->position()); })();
        else
            guarded([&] { m_pageView->scrollByWheel(*wheel); })();
        return true;
    }
    return false;
}

// The Menu key, pressed wherever the focus is (but where the control has a menu of its
// own), opens the view's menu over the view.
void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    showViewMenu(PaintBox1->mapToGlobal(QPoint(PaintBox1->width() / 4, PaintBox1->height() / 4)));
}
