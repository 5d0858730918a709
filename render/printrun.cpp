#include "printrun.h"

#include "ansi.h"
#include "filetitle.h"
#include "printer.h"
#include "printpass.h"
#include "printsystem.h"
#include "report.h"
#include "udrawer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

// Why no printer of that name can be selected: the print server does not answer, or it
// does not know the name, and then which names it knows.
std::string unknownPrinterMessage(const QString& name)
{
    if (printSystemState() == PrintSystemState::DoesNotAnswer)
        return "The print system cannot be reached";
    const QStringList known = QPrinterInfo::availablePrinterNames();
    return toAnsi("no printer named " + name + "; "
        + (known.isEmpty() ? QStringLiteral("the print system knows none")
                           : "the printers known: " + known.join(QStringLiteral(", "))));
}

// The printer named on the command line, selected as the print dialog would select it. Qt
// would take the default printer for a name the print system does not know: that name is
// refused.
void selectNamed(Printer& printer, const std::string& name)
{
    const QString printerName = QString::fromStdString(name);
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        throw PrinterError(unknownPrinterMessage(printerName));
    printer.select(QPrinter(info, QPrinter::HighResolution));
}

// The size in points that text starts with in the viewer: its -13 pixel font of the
// layout stored for 120 dpi comes out at -10 pixels on a 96 dpi screen, 8 points.
constexpr int32_t kViewerStartPoints = 8;

} // namespace

int runPrint(const RenderOptions& o, const std::string& path, std::ostream& errors)
{
    std::unique_ptr<tdrawer> drawer;
    try {
        drawer = std::make_unique<tdrawer>(path);
    } catch (const Exception& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    }
    Printer& printer = Printer::instance();
    try {
        if (!o.printer.empty())
            selectNamed(printer, o.printer);
        printer.setOrientation(QPageLayout::Portrait);
        printer.setCopies(o.copies);
        // The job is named after its file, so that jobs can be told apart in the queue.
        const Handover handover = printPass(
            printer, *drawer, QString::fromStdString(o.font), kViewerStartPoints, fileTitle(o.file));
        // Taken all the same: it prints once the queue is resumed, as lp has it.
        if (handover.result == Handover::Result::WaitsInStoppedQueue)
            reportFileError(errors, o.file,
                "The job waits in the queue of " + handover.queue.toStdString() + ", which is stopped");
    } catch (const Exception& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    }
    return 0;
}
