// Reading the command file into Drawer, and reading it again when it changes on disk: on the
// user's request (F5, Ctrl+R, the view's menu), or after every change once "Reload
// automatically" is on.
#include "viewdocument.h"

#include "Unit2.h"
#include "ansi.h"
#include "errorbox.h"
#include "filewatcher.h"
#include "globaldrawer.h"
#include "guarded.h"
#include "questionbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

const char* const kChangedNotice = QT_TRANSLATE_NOOP("TForm1", "The file changed on disk: F5 reloads it");
const char* const kUnreadableNotice = QT_TRANSLATE_NOOP("TForm1", "The file cannot be read: %1");
const char* const kDiscardQuestion = QT_TRANSLATE_NOOP("TForm1", "Discard your edits?");

} // namespace

ViewDocument::ViewDocument(QObject* parent)
    : QObject(parent)
{
}

void ViewDocument::watch(const std::string& path)
{
    m_fileWatcher = new FileWatcher(path, this);
    m_fileWatcher->onChange = [this] { fileChanged(); };
    m_reloadRetry = new QTimer(this);
    m_reloadRetry->setSingleShot(true);
    m_reloadRetry->setInterval(FileWatcher::kQuietTime);
    connect(m_reloadRetry, &QTimer::timeout, this, [this] { runWaitingReload(); });
}

void ViewDocument::load(const std::string& path)
{
    Drawer = std::make_unique<tdrawer>(path);
    m_linesAsRead.take(Drawer->Lines);
}

std::vector<FileHint> ViewDocument::fileHints() const
{
    if (!Drawer || !m_fileWatcher)
        return {};
    return ::fileHints(fileHeadOf(m_fileWatcher->path()));
}

void ViewDocument::reloadFile()
{
    if (!m_fileWatcher)
        return;
    if (reloadMustWait()) {
        m_reloadWaits = true;
        waitToReload();
        return;
    }
    if (editsPending() && !askQuestion(QCoreApplication::translate("TForm1", kDiscardQuestion)))
        return;
    reload(Report::ErrorBox);
}

void ViewDocument::setReloadAutomatically(bool on)
{
    m_reloadAutomatically = on;
    if (on && m_fileChanged)
        reloadChange();
}

void ViewDocument::fileChanged()
{
    m_fileChanged = true;
    onNotice(QCoreApplication::translate("TForm1", kChangedNotice));
    if (m_reloadAutomatically)
        reloadChange();
}

// An automatic reload leaves edits alone: the notice says the file changed, and F5 asks.
void ViewDocument::reloadChange()
{
    if (reloadMustWait()) {
        m_changeWaits = true;
        waitToReload();
        return;
    }
    if (!editsPending())
        reload(Report::Notice);
}

// A print job lets the window's events run while its pass reads the drawer, and the editor
// and the print dialog run event loops of their own inside handlers that hold it. Any modal
// window stands for those: it returns to a handler that may go on using the drawer.
bool ViewDocument::reloadMustWait() const
{
    return (jobRunning && jobRunning()) || QApplication::activeModalWidget() != nullptr
        || (Form2 && Form2->isVisible());
}

void ViewDocument::waitToReload() { m_reloadRetry->start(); }

void ViewDocument::reloadWaiting()
{
    if (m_reloadWaits || m_changeWaits)
        QTimer::singleShot(0, this, [this] { runWaitingReload(); });
}

void ViewDocument::runWaitingReload()
{
    if (!m_reloadWaits && !m_changeWaits)
        return;
    if (reloadMustWait()) {
        waitToReload();
        return;
    }
    const bool asked = std::exchange(m_reloadWaits, false);
    m_changeWaits = false;
    if (asked)
        guarded([this] { reloadFile(); })();
    else if (m_reloadAutomatically && m_fileChanged)
        reloadChange();
}

void ViewDocument::beforeEdit() { m_linesAsRead.beforeEdit(Drawer->Lines); }

bool ViewDocument::editsPending() const { return Drawer && m_linesAsRead.differs(Drawer->Lines); }

// The new drawer is read whole before it replaces the old one: a file that cannot be read
// leaves the drawer and its drawing as they were.
void ViewDocument::reload(Report report)
{
    // A pipe is read once: what it held is gone, and reading it again would empty the page.
    std::error_code error;
    if (std::filesystem::is_fifo(m_fileWatcher->path(), error))
        return;
    const FileStamp before = stampOf(m_fileWatcher->path());
    std::unique_ptr<tdrawer> drawer;
    try {
        drawer = std::make_unique<tdrawer>(m_fileWatcher->path());
    } catch (const std::exception& e) {
        if (report == Report::ErrorBox)
            showException(e);
        else
            onNotice(QCoreApplication::translate("TForm1", kUnreadableNotice).arg(fromAnsi(e.what())));
        return;
    }
    m_fileWatcher->setSeen(before);
    const bool first = !Drawer;
    Drawer = std::move(drawer);
    m_linesAsRead.take(Drawer->Lines);
    m_fileChanged = false;
    m_changeWaits = false;
    m_reloadWaits = false;
    onReplaced(first);
}
