#include "printrun.h"

#include "printer.h"
#include "printpass.h"
#include "report.h"
#include "udrawer.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

// The printer named on the command line, selected as the print dialog would select it. Qt
// would take the default printer for a name the print system does not know: that name is
// refused as the viewer refuses a printer that has left the print system.
void selectNamed(Printer& printer, const std::string& name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull())
        throw PrinterError("Operation not supported on selected printer");
    printer.select(QPrinter(info, QPrinter::HighResolution));
}

// The size in points that text starts with in the viewer: its -13 pixel font of the
// layout stored for 120 dpi comes out at -10 pixels on a 96 dpi screen, 8 points.
constexpr int32_t kViewerStartPoints = 8;

// The job's name in the queue: the command file's name, so that jobs can be told apart.
QString jobName(const std::string& file)
{
    if (file == kStdStream)
        return QStringLiteral("standard input");
    return QFileInfo(QString::fromStdString(file)).fileName();
}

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
        const Handover handover = printPass(
            printer, *drawer, QString::fromStdString(o.font), kViewerStartPoints, jobName(o.file));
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
