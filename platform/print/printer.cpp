#include "printer.h"

#include "ansi.h"
#include "printersettings.h"
#include "printsystem.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

void releaseAtExit() { Printer::instance().release(); }

} // namespace

Printer& Printer::instance()
{
    static Printer* printer = [] {
        qAddPostRoutine(releaseAtExit); // the QPrinter must go before the application does
        return new Printer;
    }();
    return *printer;
}

void Printer::refuseDuringJob() const
{
    if (m_printing)
        throw PrinterError("Printing in progress");
}

QPrinter& Printer::ensureSelected()
{
    refuseDuringJob();
    if (!m_printer) {
        selectFallback("There is no default printer currently selected");
    } else if (QPrinterInfo::printerInfo(m_selectedName).isNull()) {
        if (!queueState(m_selectedName).reachable)
            throw PrinterError("The print system cannot be reached");
        selectFallback("Operation not supported on selected printer");
    }
    return *m_printer;
}

// The system's default printer, or the first printer when there is no default, as many
// desktops leave it. Qt falls back to PDF output when there is no printer; only a printer
// of the print system will do, else `noneLeft` is the error. Where no printer is known
// because the print server that is set up does not answer, that is said instead.
void Printer::selectFallback(const char* noneLeft)
{
    QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
    if (fallback.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (printers.isEmpty() && printSystemState() == PrintSystemState::DoesNotAnswer)
            throw PrinterError("The print system cannot be reached");
        if (printers.isEmpty())
            throw PrinterError(noneLeft);
        fallback = printers.first();
    }
    auto printer = std::make_unique<QPrinter>(fallback, QPrinter::HighResolution);
    if (printer->outputFormat() != QPrinter::NativeFormat)
        throw PrinterError(noneLeft);
    printer->setFullPage(true);
    m_selectedName = printer->printerName();
    m_printer = std::move(printer);
}

void Printer::setOrientation(QPageLayout::Orientation orientation)
{
    ensureSelected().setPageOrientation(orientation);
}

void Printer::setCopies(int copies) { ensureSelected().setCopyCount(copies); }

const QPrinter& Printer::selected() { return ensureSelected(); }

void Printer::select(const QPrinter& chosen)
{
    refuseDuringJob();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copyPrinterSettings(chosen, *printer);
    m_selectedName = chosen.printerName(); // Qt keeps another printer when this one has gone
    m_printer = std::move(printer);
}

void Printer::beginDoc(const QString& docName)
{
    refuseDuringJob();
    if (!m_printer || m_printer->outputFormat() != QPrinter::NativeFormat
        || m_printer->printerName() != m_selectedName)
        throw PrinterError("Printer selected is not valid");
    const QueueState state = queueState(m_selectedName);
    if (!state.reachable)
        throw PrinterError("The print system cannot be reached");
    if (!state.answered)
        throw PrinterError("Printer selected is not valid");
    if (!state.accepting)
        throw PrinterError("The queue of " + toAnsi(m_selectedName) + " does not accept jobs");
    m_printer->setDocName(docName);
    m_printer->setFullPage(true);
    m_sheet = printerSheet(*m_printer);
    if (!m_painter.begin(m_printer.get()))
        throw PrinterError("Printer selected is not valid");
    m_printing = true;
    prepareSheet(m_painter, m_sheet);
}

void Printer::newPage() { nextSheet(*m_printer, m_painter, m_sheet); }

Handover Printer::endDoc()
{
    Handover handover = closeDoc();
    if (handover.result == Handover::Result::NotTaken)
        throw PrinterError(handover.message);
    return handover;
}

// Qt's print engine submits the job inside QPainter::end.
Handover Printer::closeDoc() noexcept
{
    m_printing = false;
    Handover handover;
    if (!m_painter.isActive())
        return handover;
    handover.queue = m_printer->printerName();
    if (!m_painter.end()) {
        handover.result = Handover::Result::NotTaken;
        handover.message = "The print job could not be finished";
    } else if (const auto error = lastSubmissionError()) {
        handover.result = Handover::Result::NotTaken;
        // A server that went away mid-job may leave any error behind: it is asked again.
        const bool reachable = error->reachable && queueState(handover.queue).reachable;
        handover.message = reachable
            ? "The print system did not take the job: " + toAnsi(QString::fromStdString(error->message))
            : "The print system cannot be reached";
    } else if (const QueueState state = queueState(handover.queue); state.answered && state.stopped) {
        handover.result = Handover::Result::WaitsInStoppedQueue;
    }
    return handover;
}

void Printer::release()
{
    if (m_printing)
        return;
    m_printer.reset();
    m_selectedName.clear();
}

PrintJob::PrintJob(Printer& printer, const QString& docName)
    : m_printer(printer)
{
    m_printer.beginDoc(docName);
}

PrintJob::~PrintJob()
{
    if (m_open)
        m_printer.closeDoc();
}

Handover PrintJob::end()
{
    m_open = false;
    return m_printer.endDoc();
}

Handover PrintJob::close() noexcept
{
    m_open = false;
    return m_printer.closeDoc();
}
