// The view's context menu, the keys of its entries, and the lines shown over the view's
// corners.
#include "Unit1.h"

#include "cornernote.h"
#include "filehints.h"
#include "guarded.h"
#include "sheetcount.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QStringList>
#include <QWheelEvent>

#include <climits>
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

    connect(zoomInAction, &QAction::triggered, this, guarded([this] { zoomIn(); }));
    connect(zoomOutAction, &QAction::triggered, this, guarded([this] { zoomOut(); }));
    connect(actualSizeAction, &QAction::triggered, this, guarded([this] { actualSize(); }));
    connect(fitWidthAction, &QAction::triggered, this, guarded([this] { fitWidth(); }));
    connect(fitPageAction, &QAction::triggered, this, guarded([this] { fitPage(); }));
    connect(printPreviewAction, &QAction::triggered, this, guarded([this] { showPrintPreview(); }));
    connect(reloadAction, &QAction::triggered, this, guarded([this] { reloadFile(); }));
    connect(reloadAutomaticallyAction, &QAction::toggled, this,
        guarded([this](bool on) { setReloadAutomatically(on); }));

    m_zoomNote = new CornerNote(*PaintBox1, CornerNote::Corner::TopRight);
    m_notice = new CornerNote(*PaintBox1, CornerNote::Corner::TopLeft);
    m_hint = new CornerNote(*PaintBox1, CornerNote::Corner::BottomLeft);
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
    if (event->type() == QEvent::Resize && m_fit != Fit::None) {
        guarded([this] { applyFit(); })();
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier)
            guarded([&] { zoomByWheel(wheel->angleDelta().y(), wheel->position()); })();
        else
            guarded([&] { scrollByWheel(*wheel); })();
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

void TForm1::showNotice(const QString& text) { m_notice->showLine(text); }

void TForm1::clearNotice() { m_notice->clearLine(); }

QString TForm1::notice() const { return m_notice->shown(); }

QString TForm1::zoomNote() const { return m_zoomNote->shown(); }

QString TForm1::hint() const { return m_hint->shown(); }

namespace {

QString hintText(FileHint hint)
{
    switch (hint) {
    case FileHint::NoCarriageReturns:
        return QCoreApplication::translate(
            "TForm1", "Lines end at CR or CR LF: this file has none, so it is one line");
    case FileHint::Utf8Text:
        return QCoreApplication::translate(
            "TForm1", "The text looks like UTF-8; the reader takes the DOS code page 866");
    case FileHint::NotCommandText:
        return QCoreApplication::translate("TForm1", "This does not look like a drawing-command file");
    }
    return {};
}

} // namespace

// The file's hints (at a load or reload: what the reader made of a file it does not
// expect), and the sheets a printer pass would break the list into, counted without a pass.
void TForm1::showHints(bool ofTheFile)
{
    QStringList lines;
    if (ofTheFile && Drawer) {
        for (const FileHint hint : fileHints(fileHeadOf(m_application.commandLine().paramStr(1))))
            lines << hintText(hint);
    }
    const size_t sheets = Drawer ? printedSheets(Drawer->Lines) : 1;
    const int count = sheets > size_t(INT_MAX) ? INT_MAX : int(sheets);
    if (count >= 2)
        lines << QCoreApplication::translate(
            "TForm1", "%n sheets drawn over one another: Ctrl+Shift+O shows them apart", nullptr, count);
    if (lines.isEmpty())
        m_hint->clearLine();
    else
        m_hint->showLineFor(lines.join(u'\n'), hintShownFor);
}
