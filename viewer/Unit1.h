#pragma once
// The main window: the view of the page, the font chooser, the copies buttons, the
// scroll bars, and the buttons that print and edit. The window keeps its widgets, its
// handlers and their wiring; its state lives in its parts: the view (PageView), the
// command file (ViewDocument) and printing (WindowPrint).

#include "application.h"
#include "fontlist.h"
#include "form.h"
#include "globaldrawer.h"
#include "keymessages.h"
#include "pageview.h"
#include "paintbox.h"
#include "panel.h"
#include "scrollbar.h"
#include "viewdocument.h"
#include "windowprint.h"

#include <memory>

class PrintDialog;
class QAction;
class QContextMenuEvent;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;
struct LayoutScale;

class TForm1 : public Form {
public:
    // Builds the window with its stored layout, scaled for the screen, then runs
    // FormCreate. An error from FormCreate is reported in the error box before the
    // constructor returns; the window is then built all the same.
    explicit TForm1(Application& application);
    // Runs FormDestroy; an error from it is reported and the destruction goes on.
    ~TForm1() override;

    Panel* Panel1 = nullptr; // the view's panel: the page, its scroll bars
    Panel* Panel2 = nullptr; // the bar along the top: font, Print, copies, Edit
    QPushButton* Button2 = nullptr; // "Print": prints the page; focused at start
    PrintDialog* PrintDialog1 = nullptr; // the print dialog that "Print" opens
    QComboBox* ComboBox1 = nullptr; // the font the page's text starts with
    PaintBox* PaintBox1 = nullptr; // the view: the page drawn on every repaint
    QToolButton* SpeedButton1 = nullptr; // the copies to print, 1 to 6, one down at a time
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    ScrollBar* ScrollBar1 = nullptr; // the horizontal offset, a percentage of the extent
    ScrollBar* ScrollBar2 = nullptr; // the vertical offset, a percentage of the extent
    QPushButton* Button1 = nullptr; // "Edit": opens the command list in the editor

    void FormCreate(QObject* Sender);
    void Button2Click(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void PaintBox1Paint(QObject* Sender);
    void Panel1Resize(QObject* Sender);
    void ScrollBar1Change(QObject* Sender);
    void ScrollBar2Change(QObject* Sender);
    void ScrollBar1Scroll(QObject* Sender, ScrollCode Code, int& ScrollPos);
    void ScrollBar2Scroll(QObject* Sender, ScrollCode Code, int& ScrollPos);
    void Button1Click(QObject* Sender);
    void AppMessage(const KeyMessage& Msg, bool& Handled);
    void FormKeyPress(QObject* Sender, QChar& Key);

    // The view's context menu (a right click on the view, the Menu key) and its keys. The
    // view never takes the focus; while the menu is open its keys go to the menu, not to
    // the message filter.
    QMenu* viewMenu() const { return m_viewMenu; }
    QAction* zoomInAction = nullptr; // Ctrl++, Ctrl+=
    QAction* zoomOutAction = nullptr; // Ctrl+-
    QAction* actualSizeAction = nullptr; // Ctrl+0
    QAction* fitWidthAction = nullptr;
    QAction* fitPageAction = nullptr;
    QAction* printPreviewAction = nullptr; // Ctrl+Shift+O
    QAction* reloadAction = nullptr; // F5, Ctrl+R
    QAction* reloadAutomaticallyAction = nullptr; // checkable, off at start
    void showViewMenu(const QPoint& globalPos);

    // The window's parts: the view of the page (its zoom, fits, corner lines and paint),
    // the command file behind it (its load, watch and reloads), and printing with the
    // preview. The window owns them and wires its widgets and handlers to them.
    PageView& pageView() { return *m_pageView; }
    ViewDocument& document() { return *m_document; }
    WindowPrint& printing() { return *m_printing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createComponents();
    void createPanel2Controls(const LayoutScale& scale);
    void createPanel1Controls(const LayoutScale& scale);
    void createParts();
    void connectHandlers();
    void createViewMenu();
    void installAppMessage();
    void routeKeyMessage(const KeyMessage& msg, bool& handled);
    void drawerReplaced(bool first);

    Application& m_application;
    QMenu* m_viewMenu = nullptr;
    std::unique_ptr<PageView> m_pageView;
    std::unique_ptr<ViewDocument> m_document;
    std::unique_ptr<WindowPrint> m_printing;
};
