#pragma once
// The command file behind the main window: its load into the global Drawer at start-up,
// the watch on it, its reloads, and whether the list has edits the file does not hold. The
// one place that replaces Drawer.
//
// By default the file is read once, and a change on disk is only noted (onNotice); the user
// reloads, or asks for every change to be reloaded once its writes have stopped. A reload
// never runs while a handler that reached the drawer waits in an event loop of its own (a
// print job, the editor, a modal box): it waits until they have ended. Edits are never
// dropped without asking.

#include "filehints.h"
#include "linesasread.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class FileWatcher;
class QTimer;

class ViewDocument : public QObject {
public:
    explicit ViewDocument(QObject* parent = nullptr);

    // Watches the file at `path` from now on, before it is first read, so that a change
    // during the read is told. Only a stamp of the file is taken.
    void watch(const std::string& path);
    // FormCreate's read: Drawer made from the file at `path`. Throws what the drawer's
    // constructor throws; Drawer is then left as it was.
    void load(const std::string& path);
    // What the reader made of the watched file, if it does not expect it; nothing without a
    // drawer or a file.
    std::vector<FileHint> fileHints() const;

    // F5, Ctrl+R and the menu's Reload: reads the file again into a new drawer, as at
    // start-up, after asking whether edits may go.
    void reloadFile();
    // The menu's "Reload automatically" check mark: whether every change is reloaded; off
    // at every start.
    void setReloadAutomatically(bool on);
    bool reloadAutomatically() const { return m_reloadAutomatically; }
    // Lets a reload or a change that waited run, once the running handler has returned:
    // called where a print job or an edit ends.
    void reloadWaiting();
    // The list is about to be edited: the lines as read are kept to tell edits by.
    void beforeEdit();

    // Whether a print job runs from the window; set by the window.
    std::function<bool()> jobRunning;
    // The file's state on disk, to show until the next reload.
    std::function<void(const QString& text)> onNotice;
    // Drawer has been replaced by a new one (`first`: where there was none).
    std::function<void(bool first)> onReplaced;

private:
    enum class Report { ErrorBox, Notice };
    void fileChanged();
    void reloadChange();
    bool reloadMustWait() const;
    void waitToReload();
    void runWaitingReload();
    bool editsPending() const;
    void reload(Report report);

    FileWatcher* m_fileWatcher = nullptr; // none without a file (a wrong argument count)
    QTimer* m_reloadRetry = nullptr;
    LinesAsRead m_linesAsRead;
    bool m_reloadAutomatically = false;
    bool m_fileChanged = false; // the file has changed since it was last read
    bool m_changeWaits = false; // an automatic reload waits
    bool m_reloadWaits = false; // a reload the user asked for waits
};
