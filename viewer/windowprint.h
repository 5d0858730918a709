#pragma once
// Printing from the main window: "Print" renders the command list once, as one job on the
// selected printer, with the window alive around it; the print preview shows the sheets a
// print would give now, in a window of its own.

#include <Qt>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>

class PaintBox;
class PrintDialog;
class PrintPreview;
struct PrintProgress;
class QToolButton;
class QWidget;

class WindowPrint {
public:
    // What printing uses of the window; all of it outlives the object.
    struct Controls {
        QWidget& window; // the preview's parent
        PaintBox& view; // its font is the print's; it shows the job's progress
        int32_t fontDpi; // the screen's vertical resolution at start-up, for point sizes
        PrintDialog& dialog;
        std::array<const QToolButton*, 6> copies; // the copies to print, 1 to 6
        QWidget& editButton; // off while a job runs
    };
    explicit WindowPrint(const Controls& controls);
    WindowPrint(const WindowPrint&) = delete;
    WindowPrint& operator=(const WindowPrint&) = delete;

    // Button2Click's job: the dialog, then one job of the global Drawer. Does nothing
    // without a drawer or when the dialog is cancelled. Throws what the pass throws.
    void print();
    // Whether a print job runs from the window.
    bool running() const { return m_running; }
    // While a job runs the offsets belong to its pass: whether the change of the `bar`
    // offset (Qt::Horizontal, Qt::Vertical) must wait, noted to run at the job's end.
    bool offsetWaits(Qt::Orientation bar);
    // At the end of a job: each bar whose change waited, the horizontal first.
    std::function<void(Qt::Orientation bar)> changeOffset;
    // At the end of a job, after the offsets.
    std::function<void()> onJobEnd;

    // The preview of the global Drawer's sheets; not during a print job, whose pass owns
    // the drawer's state until it ends. Its Print calls onPrint.
    void showPreview();
    // An open preview follows a reload: it shows the new drawer's sheets.
    void previewFollows();
    PrintPreview* preview() const { return m_preview; }
    std::function<void()> onPrint;

private:
    int copiesChosen() const;
    int32_t printStartPoints() const;
    void beginJob();
    void endJob();
    void showJobProgress(const PrintProgress& progress);

    Controls m_controls;
    bool m_running = false;
    bool m_xOffsetWaits = false;
    bool m_yOffsetWaits = false;
    std::chrono::steady_clock::time_point m_lastLook; // when the job last let events run
    PrintPreview* m_preview = nullptr;
};
