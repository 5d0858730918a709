#pragma once
// The main window: the view of the page, the font chooser, the copies buttons, the
// scroll bars, and the buttons that print and edit.

#include "application.h"
#include "drawingsettings.h"
#include "fontlist.h"
#include "form.h"
#include "keymessages.h"
#include "linesasread.h"
#include "paintbox.h"
#include "panel.h"
#include "scrollbar.h"
#include "udrawer.h"
#include "wheelscroll.h"

#include <QPointF>
#include <QSizeF>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class CornerNote;
class FileWatcher;
class PrintDialog;
class PrintPreview;
struct PrintProgress;
class QAction;
class QContextMenuEvent;
class QComboBox;
class QMenu;
class QPushButton;
class QTimer;
class QWheelEvent;
class QToolButton;
struct LayoutScale;

// The one drawer, or none: set by FormCreate once the drawer has been read, destroyed by
// FormDestroy.
extern std::unique_ptr<tdrawer> Drawer;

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

    // Zoom of the view. The pass runs in the device units of 100 % whatever the zoom; the
    // view draws it scaled, at the zoomed resolution.
    double zoom() const;
    void zoomIn();
    void zoomOut();
    void actualSize();
    void fitWidth();
    void fitPage();
    // Ctrl+wheel: a step in or out for each notch turned (`angleDelta` in eighths of a
    // degree, 120 a notch), keeping `at` (in the view) in place as nearly as the bars'
    // whole percents allow.
    void zoomByWheel(int angleDelta, QPointF at);
    // The plain wheel over the view: the bars move as WheelScroll says, through their own
    // handlers, and the view repaints once a notch.
    void scrollByWheel(const QWheelEvent& wheel);
    // The sheet the fits are measured on, in millimetres: the selected printer's paper as
    // its settings hold it, or A4 portrait when there is no printer.
    QSizeF viewSheetMm() const;
    // How the view is drawn: every fast path on, unless a test turns them off to compare
    // the view with Qt's own drawing.
    DrawingSettings viewDrawing;

    // The print preview: its own window over a copy of the drawer's state. An open one
    // follows a reload (previewFollows), from a copy of the new drawer's state.
    void showPrintPreview();
    void previewFollows();
    PrintPreview* printPreview() const { return m_printPreview; }

    // ---- Reload (viewer/Unit1Reload.cpp) ----
    // By default the file is read once, and a change on disk is only noted in a corner of
    // the view; the user reloads, or asks for every change to be reloaded once its writes
    // have stopped. A reload never runs while a handler that reached the drawer waits in an
    // event loop of its own (a print job, the editor, a modal box): it waits until they
    // have ended. Edits are never dropped without asking.
    //
    // F5, Ctrl+R and the menu's Reload: reads the file again into a new drawer, as at
    // start-up.
    void reloadFile();
    // The menu's "Reload automatically" check mark: whether every change is reloaded; off
    // at every start.
    void setReloadAutomatically(bool on);
    bool reloadAutomatically() const { return m_reloadAutomatically; }
    // Lets a reload or a change that waited run, once the running handler has returned:
    // called where a print job or an edit ends.
    void reloadWaiting();

private:
    enum class ReloadReport { ErrorBox, Notice };
    void startWatching();
    void fileChanged();
    void reloadChange();
    bool reloadMustWait() const;
    void waitToReload();
    void runWaitingReload();
    bool editsPending() const;
    void reload(ReloadReport report);
    void installDrawer(std::unique_ptr<tdrawer> drawer);
    void measureExtent();

    FileWatcher* m_fileWatcher = nullptr; // none without a file (a wrong argument count)
    QTimer* m_reloadRetry = nullptr;
    LinesAsRead m_linesAsRead;
    bool m_reloadAutomatically = false;
    bool m_fileChanged = false; // the file has changed since it was last read
    bool m_changeWaits = false; // an automatic reload waits
    bool m_reloadWaits = false; // a reload the user asked for waits

public:
    // ---- end of reload ----

    // A line of text in a corner of the view. The notice stays until it is cleared or
    // replaced (the file's state on disk); the zoom level shows for a moment when it
    // changes.
    void showNotice(const QString& text);
    void clearNotice();
    QString notice() const;
    QString zoomNote() const;
    // The hints in the view's lower left corner, for hintShownFor: at a load and a reload,
    // what the reader made of a file it does not expect (LF line ends, UTF-8, not text);
    // at those and after an applied edit, the sheets of a list with FF drawn over one
    // another. The view's own pixels are never touched.
    QString hint() const;
    int hintShownFor = 5000; // milliseconds
    void showHints(bool ofTheFile); // the zoom level while it shows, else empty

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createComponents();
    void createPanel2Controls(const LayoutScale& scale);
    void createPanel1Controls(const LayoutScale& scale);
    void connectHandlers();
    void reportPaintError(const std::string& message);
    int copiesChosen() const;
    int32_t printStartPoints() const;
    void beginJobInWindow();
    void endJobInWindow();
    void showJobProgress(const PrintProgress& progress);
    void createViewMenu();
    void routeKeyMessage(const KeyMessage& msg, bool& handled);
    void setZoom(double factor);
    void applyFit();
    void showZoomLevel();

    Application& m_application;
    int32_t m_fontDpi = 96; // the screen's vertical resolution at start-up, for point sizes
    // The render error last reported by a paint; a paint that meets it again stays quiet.
    std::optional<std::string> m_reportedPaintError;
    // While a print job runs from this window: the view shows its kept image, and the
    // scroll bars' changes wait until the job has ended.
    bool m_jobRunning = false;
    bool m_scrollXWaits = false;
    bool m_scrollYWaits = false;
    std::chrono::steady_clock::time_point m_lastLook; // when the job last let events run

    QMenu* m_viewMenu = nullptr;
    CornerNote* m_zoomNote = nullptr;
    CornerNote* m_notice = nullptr;
    CornerNote* m_hint = nullptr;
    PrintPreview* m_printPreview = nullptr;
    // The zoom of the view, 1 at start; a fit is computed again at each resize until the
    // user zooms by hand.
    double m_zoom = 1.0;
    enum class Fit { None, Width, Page };
    Fit m_fit = Fit::None;
    QSizeF m_fitSheetMm;
    int m_wheelRest = 0; // eighths of a degree turned short of a notch
    WheelScroll m_wheelScroll;
    bool m_wheelMoved = false; // a bar moved by the wheel since the view's last repaint
};
