// Printing: "Print" renders the command list once, as one job on the selected printer.
#include "windowprint.h"

#include "ansi.h"
#include "errorbox.h"
#include "globaldrawer.h"
#include "int32.h"
#include "paintbox.h"
#include "printdialog.h"
#include "printer.h"
#include "printpass.h"

#include <QCoreApplication>
#include <QToolButton>

#include <utility>

namespace {

// What the print pass would change of the view: the scroll offsets, set to 0 for the pass,
// and the extent, which the pass raises in printer units (several times the screen's) and
// from which the view computes its offsets at the next scroll. All three are put back
// afterwards, also when the pass throws.
class ViewStateAside {
public:
    explicit ViewStateAside(tdrawer& drawer)
        : m_drawer(drawer)
        , m_x(drawer.ScrollX)
        , m_y(drawer.ScrollY)
        , m_extent(drawer.Extent)
    {
        m_drawer.ScrollX = 0;
        m_drawer.ScrollY = 0;
    }
    ~ViewStateAside()
    {
        m_drawer.ScrollX = m_x;
        m_drawer.ScrollY = m_y;
        m_drawer.Extent = m_extent;
    }
    ViewStateAside(const ViewStateAside&) = delete;
    ViewStateAside& operator=(const ViewStateAside&) = delete;

private:
    tdrawer& m_drawer;
    int32_t m_x;
    int32_t m_y;
    int32_t m_extent;
};

// A print job run from the window, from its start to its end, also when the pass throws.
class JobInWindow {
public:
    JobInWindow(std::function<void()> begin, std::function<void()> end)
        : m_end(std::move(end))
    {
        begin();
    }
    ~JobInWindow() { m_end(); }
    JobInWindow(const JobInWindow&) = delete;
    JobInWindow& operator=(const JobInWindow&) = delete;

private:
    std::function<void()> m_end;
};

// How often a running job lets the window's events run.
constexpr std::chrono::milliseconds kLookInterval(40);

// The size in whole points of a font `height` device units high on a surface of `dpi`.
int32_t pointsOf(int32_t height, int32_t dpi) { return int32::neg(int32::mulDiv(height, 72, dpi)); }

} // namespace

WindowPrint::WindowPrint(const Controls& controls)
    : m_controls(controls)
{
}

// The number of the first copies button, from 1 to 6, that is down.
int WindowPrint::copiesChosen() const
{
    for (size_t i = 0; i < m_controls.copies.size(); ++i) {
        if (m_controls.copies[i]->isChecked())
            return int(i) + 1;
    }
    return 1;
}

// The window stays alive while the job renders: at safe points of the pass (every so many
// entries, each new sheet) the job lets the window's events run. The pass is shielded from
// them: the view shows its kept image with the job's progress instead of drawing, scroll
// changes wait until the job's end, the editor is off, and "Print" is refused by the
// printer object ("Printing in progress"). There is no cancel.
void WindowPrint::print()
{
    if (!Drawer)
        return;
    Printer& printer = Printer::instance();
    printer.setOrientation(QPageLayout::Portrait);
    printer.setCopies(copiesChosen());
    if (!m_controls.dialog.execute())
        return;
    Handover handover;
    {
        const JobInWindow job([this] { beginJob(); }, [this] { endJob(); });
        const ViewStateAside aside(*Drawer);
        handover = printPass(printer, *Drawer, m_controls.view.textFont.name, printStartPoints(), QString(),
            [this](const PrintProgress& progress) { showJobProgress(progress); });
    }
    if (handover.result == Handover::Result::WaitsInStoppedQueue)
        showInformationBox("The job waits in the queue of " + toAnsi(handover.queue) + ", which is stopped");
}

// The view's font in whole points, as a print starts with it.
int32_t WindowPrint::printStartPoints() const
{
    return pointsOf(m_controls.view.textFont.height, m_controls.fontDpi);
}

bool WindowPrint::offsetWaits(Qt::Orientation bar)
{
    if (!m_running)
        return false;
    (bar == Qt::Horizontal ? m_xOffsetWaits : m_yOffsetWaits) = true;
    return true;
}

void WindowPrint::beginJob()
{
    m_running = true;
    m_lastLook = std::chrono::steady_clock::now();
    m_controls.view.hold(QCoreApplication::translate("TForm1", "Printing"));
    m_controls.editButton.setEnabled(false);
}

void WindowPrint::endJob()
{
    m_running = false;
    m_controls.editButton.setEnabled(true);
    if (std::exchange(m_xOffsetWaits, false))
        changeOffset(Qt::Horizontal);
    if (std::exchange(m_yOffsetWaits, false))
        changeOffset(Qt::Vertical);
    m_controls.view.release();
    onJobEnd();
}

void WindowPrint::showJobProgress(const PrintProgress& progress)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastLook < kLookInterval)
        return;
    m_controls.view.hold(QCoreApplication::translate("TForm1", "Printing: sheet %1, line %2 of %3")
                             .arg(progress.sheet)
                             .arg(progress.done)
                             .arg(progress.count));
    QCoreApplication::processEvents();
    m_lastLook = std::chrono::steady_clock::now();
}
