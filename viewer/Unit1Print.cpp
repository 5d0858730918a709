// Printing: "Print" renders the command list once, as one job on the selected printer.
#include "Unit1.h"

#include "ansi.h"
#include "errorbox.h"
#include "int32.h"
#include "printdialog.h"
#include "printer.h"
#include "printpass.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <chrono>
#include <functional>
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

// The number of the first copies button, from 1 to 6, that is down.
int TForm1::copiesChosen() const
{
    const std::array<const QToolButton*, 6> buttons { SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
        SpeedButton5, SpeedButton6 };
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return int(i) + 1;
    }
    return 1;
}

// The window stays alive while the job renders: at safe points of the pass (every so many
// entries, each new sheet) the job lets the window's events run. The pass is shielded from
// them: the view shows its kept image with the job's progress instead of drawing, scroll
// changes wait until the job's end, the editor is off, and "Print" is refused by the
// printer object ("Printing in progress"). There is no cancel.
void TForm1::Button2Click(QObject*)
{
    if (!Drawer)
        return;
    Printer& printer = Printer::instance();
    printer.setOrientation(QPageLayout::Portrait);
    printer.setCopies(copiesChosen());
    if (!PrintDialog1->execute())
        return;
    Handover handover;
    {
        const JobInWindow job([this] { beginJobInWindow(); }, [this] { endJobInWindow(); });
        const ViewStateAside aside(*Drawer);
        handover = printPass(printer, *Drawer, PaintBox1->textFont.name, printStartPoints(), QString(),
            [this](const PrintProgress& progress) { showJobProgress(progress); });
    }
    if (handover.result == Handover::Result::WaitsInStoppedQueue)
        showInformationBox("The job waits in the queue of " + toAnsi(handover.queue) + ", which is stopped");
}

// The view's font in whole points, as a print starts with it.
int32_t TForm1::printStartPoints() const { return pointsOf(PaintBox1->textFont.height, m_fontDpi); }

void TForm1::beginJobInWindow()
{
    m_jobRunning = true;
    m_lastLook = std::chrono::steady_clock::now();
    PaintBox1->hold(QCoreApplication::translate("TForm1", "Printing"));
    Button1->setEnabled(false);
}

void TForm1::endJobInWindow()
{
    m_jobRunning = false;
    Button1->setEnabled(true);
    if (std::exchange(m_scrollXWaits, false))
        ScrollBar1Change(ScrollBar1);
    if (std::exchange(m_scrollYWaits, false))
        ScrollBar2Change(ScrollBar2);
    PaintBox1->release();
    reloadWaiting();
}

void TForm1::showJobProgress(const PrintProgress& progress)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastLook < kLookInterval)
        return;
    PaintBox1->hold(QCoreApplication::translate("TForm1", "Printing: sheet %1, line %2 of %3")
                        .arg(progress.sheet)
                        .arg(progress.done)
                        .arg(progress.count));
    QCoreApplication::processEvents();
    m_lastLook = std::chrono::steady_clock::now();
}
