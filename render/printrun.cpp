#include "printrun.h"

#include "printer.h"
#include "printpass.h"
#include "report.h"
#include "udrawer.h"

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
        printPass(printer, *drawer, QString::fromStdString(o.font), 10);
    } catch (const Exception& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    } catch (const SheetError& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    }
    return 0;
}
