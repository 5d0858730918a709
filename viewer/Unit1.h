#pragma once
// The main window: the view of the page, the font chooser, the copies buttons, the
// scroll bars, and the buttons that print and edit.

#include "application.h"
#include "fontlist.h"
#include "form.h"
#include "keymessages.h"
#include "linesasread.h"
#include "paintbox.h"
#include "panel.h"
#include "scrollbar.h"
#include "udrawer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class FileWatcher;
class PrintDialog;
struct PrintProgress;
class QComboBox;
class QPushButton;
class QTimer;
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

    Panel* Panel1 = nullptr;
    Panel* Panel2 = nullptr;
    QPushButton* Button2 = nullptr;
    PrintDialog* PrintDialog1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    PaintBox* PaintBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    ScrollBar* ScrollBar1 = nullptr;
    ScrollBar* ScrollBar2 = nullptr;
    QPushButton* Button1 = nullptr;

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

private:
    void createComponents();
    void createPanel2Controls(const LayoutScale& scale);
    void createPanel1Controls(const LayoutScale& scale);
    void connectHandlers();
    void reportPaintError(const std::string& message);
    int copiesChosen() const;
    void beginJobInWindow();
    void endJobInWindow();
    void showJobProgress(const PrintProgress& progress);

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

    // Reloading the file (Unit1Reload.cpp). By default the file is read once, and a change
    // on disk is only noted in a corner of the view; the user reloads, or asks for every
    // change to be reloaded once its writes have stopped. A reload never runs while a
    // handler that reached the drawer waits in an event loop of its own (a print job, the
    // editor, a modal box): it waits until they have ended. Edits are never dropped
    // without asking.
public:
    // Reads the file again into a new drawer, as at start-up.
    void reloadFile();
    // Whether every change is reloaded; off at every start.
    void setReloadAutomatically(bool on);
    bool reloadAutomatically() const { return m_reloadAutomatically; }
    QString reloadNotice() const { return m_reloadNotice; }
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
    void showReloadNotice(const QString& text);

    FileWatcher* m_fileWatcher = nullptr; // none without a file (a wrong argument count)
    QTimer* m_reloadRetry = nullptr;
    LinesAsRead m_linesAsRead;
    bool m_reloadAutomatically = false;
    bool m_fileChanged = false; // the file has changed since it was last read
    bool m_changeWaits = false; // an automatic reload waits
    bool m_reloadWaits = false; // a reload the user asked for waits
    QString m_reloadNotice;
};
