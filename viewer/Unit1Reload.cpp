// Reloading the command file when it changes on disk: on the user's request (F5, Ctrl+R,
// the view's menu), or after every change once "Reload automatically" is on.
#include "Unit1.h"

#include "Unit2.h"
#include "ansi.h"
#include "errorbox.h"
#include "filewatcher.h"
#include "guarded.h"
#include "questionbox.h"
#include "viewpass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

const char* const kChangedNotice = QT_TRANSLATE_NOOP("TForm1", "The file changed on disk: F5 reloads it");
const char* const kUnreadableNotice = QT_TRANSLATE_NOOP("TForm1", "The file cannot be read: %1");
const char* const kDiscardQuestion = QT_TRANSLATE_NOOP("TForm1", "Discard your edits?");

} // namespace

// The file is watched from before it is first read, so that a change during the read is
// told. Only a stamp of the file is taken: it is read once, by FormCreate.
void TForm1::startWatching()
{
    if (m_application.commandLine().paramCount() != 1)
        return;
    m_fileWatcher = new FileWatcher(m_application.commandLine().paramStr(1), this);
    m_fileWatcher->onChange = [this] { fileChanged(); };
    m_reloadRetry = new QTimer(this);
    m_reloadRetry->setSingleShot(true);
    m_reloadRetry->setInterval(FileWatcher::kQuietTime);
    connect(m_reloadRetry, &QTimer::timeout, this, [this] { runWaitingReload(); });
}

void TForm1::reloadFile()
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
    reload(ReloadReport::ErrorBox);
}

void TForm1::setReloadAutomatically(bool on)
{
    m_reloadAutomatically = on;
    if (on && m_fileChanged)
        reloadChange();
}

void TForm1::fileChanged()
{
    m_fileChanged = true;
    showNotice(QCoreApplication::translate("TForm1", kChangedNotice));
    if (m_reloadAutomatically)
        reloadChange();
}

// An automatic reload leaves edits alone: the notice says the file changed, and F5 asks.
void TForm1::reloadChange()
{
    if (reloadMustWait()) {
        m_changeWaits = true;
        waitToReload();
        return;
    }
    if (!editsPending())
        reload(ReloadReport::Notice);
}

// A print job lets the window's events run while its pass reads the drawer, and the editor
// and the print dialog run event loops of their own inside handlers that hold it. Any modal
// window stands for those: it returns to a handler that may go on using the drawer.
bool TForm1::reloadMustWait() const
{
    return m_jobRunning || QApplication::activeModalWidget() != nullptr || (Form2 && Form2->isVisible());
}

void TForm1::waitToReload() { m_reloadRetry->start(); }

void TForm1::reloadWaiting()
{
    if (m_reloadWaits || m_changeWaits)
        QTimer::singleShot(0, this, [this] { runWaitingReload(); });
}

void TForm1::runWaitingReload()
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

bool TForm1::editsPending() const { return Drawer && m_linesAsRead.differs(Drawer->Lines); }

// The new drawer is read whole before it replaces the old one: a file that cannot be read
// leaves the drawer and its drawing as they were.
void TForm1::reload(ReloadReport report)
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
        if (report == ReloadReport::ErrorBox)
            showException(e);
        else
            showNotice(QCoreApplication::translate("TForm1", kUnreadableNotice).arg(fromAnsi(e.what())));
        return;
    }
    m_fileWatcher->setSeen(before);
    installDrawer(std::move(drawer));
}

// As FormCreate makes the drawer: the message filter comes with the first one. The bars
// keep their positions; their offsets come from the new drawer's extent, which its first
// pass sets, so that pass runs before the view's.
void TForm1::installDrawer(std::unique_ptr<tdrawer> drawer)
{
    const bool first = !Drawer;
    Drawer = std::move(drawer);
    m_linesAsRead.take(Drawer->Lines);
    m_fileChanged = false;
    m_changeWaits = false;
    m_reloadWaits = false;
    clearNotice();
    if (first)
        m_application.setOnMessage(
            guarded([this](const KeyMessage& msg, bool& handled) { routeKeyMessage(msg, handled); }));
    measureExtent();
    ScrollBar1Change(ScrollBar1);
    ScrollBar2Change(ScrollBar2);
    m_reportedPaintError.reset(); // a new list: its errors are news
    PaintBox1->repaint();
    showHints(true);
    previewFollows();
}

// The view's pass at the offsets 0, as the first paint after start-up, on an image of one
// pixel of the view: the same device, fonts and text widths, so the same extent.
void TForm1::measureExtent()
{
    const qreal ratio = PaintBox1->devicePixelRatio();
    QImage image(QSize(1, 1) * qCeil(ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(PaintBox1->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(PaintBox1->logicalDpiY() / 0.0254));
    QPainter painter(&image);
    painter.setFont(PaintBox1->font());
    const SurfaceDevice screen { PaintBox1->logicalDpiX(), PaintBox1->logicalDpiY(), 0, 0, DT_RASDISPLAY,
        m_fontDpi };
    try {
        drawViewPass(*Drawer, painter,
            { screen, QRect(0, 0, 1, 1), 1.0, Panel1->color(), PaintBox1->textFont.name,
                PaintBox1->textFont.height },
            {}, viewDrawing);
    } catch (const std::exception&) {
        // The pass ends at the faulty line, as the view's own will, which reports it.
    }
}
