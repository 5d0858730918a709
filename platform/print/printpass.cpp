/*
 * Runs a drawer's command list as one print job. printPass opens the job, drawOnSheets draws
 * through a canvas that calls back for each new sheet, and the job is then ended normally or,
 * after an error, closed with a message that joins the error and the fate of the sheets.
 */
#include "printpass.h"

#include "ansi.h"
#include "qpaintersurface.h"

#include <exception>
#include <string>

namespace {

void drawOnSheets(
    Printer& printer, tdrawer& drawer, const QString& face, int32_t points, const PrintProgressReport& report)
{
    PrintProgress progress;
    const PrinterSheet& sheet = printer.sheet();
    // The canvas calls this to change sheets. The count goes up only after newPage succeeds, so a
    // refused sheet is neither counted nor reported.
    QPainterSurface canvas(printer.canvas(), sheet.device, sheet.drawingArea(), Qt::white, [&] {
        printer.newPage();
        ++progress.sheet;
        if (report)
            report(progress);
    });
    canvas.setStartFont(face, fontHeightForPoints(points, sheet.device.dpiY));
    if (!report) {
        drawer.Draw(canvas);
        return;
    }
    // The same progress object serves both callbacks, so these reports also carry the current
    // sheet number.
    drawer.Draw(canvas, [&](size_t done, size_t count) {
        progress.done = done;
        progress.count = count;
        report(progress);
    });
}

// The message of a pass that stopped on `error`, with what became of the sheets before it.
std::string stoppedPassMessage(const std::string& error, const Handover& handover)
{
    switch (handover.result) {
    case Handover::Result::Taken:
        return error + ". The sheets before it were printed";
    case Handover::Result::WaitsInStoppedQueue:
        return error + ". The sheets before it wait in the queue of " + toAnsi(handover.queue)
            + ", which is stopped";
    case Handover::Result::NotTaken:
        break;
    }
    return error + ". " + handover.message;
}

} // namespace

Handover printPass(Printer& printer, tdrawer& drawer, const QString& face, int32_t points,
    const QString& docName, const PrintProgressReport& report)
{
    // Opened outside the try block: a job that cannot start passes its own error to the caller
    // unchanged.
    PrintJob job(printer, docName);
    std::string stopped;
    try {
        drawOnSheets(printer, drawer, face, points, report);
    } catch (const std::exception& e) {
        stopped = e.what(); // told once the sheets before it have been handed over
    }
    if (stopped.empty())
        return job.end();
    // close() does not throw, so the error that stopped the pass is kept and the handover result
    // is added to it.
    throw PrinterError(stoppedPassMessage(stopped, job.close()));
}
