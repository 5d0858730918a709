/*
 * Keeps the one selected printer and runs one job at a time on it. The presets and selected() go
 * through ensureSelected, which picks the default printer when none is held; select replaces it
 * with a copy of another printer's settings. A job goes from beginDoc through newPage to endDoc or
 * closeDoc, and m_printing blocks changes of printer meanwhile. PrintJob ties that order to a
 * scope.
 */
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
    // The object is never deleted; only the QPrinter inside it is released, when the application
    // object is destroyed.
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

// Qt falls back to PDF output when there is no printer; only a printer of the print
// system will do here.
QPrinter& Printer::ensureSelected()
{
    refuseDuringJob();
    if (!m_printer) {
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        if (fallback.isNull())
            throw PrinterError("There is no default printer currently selected");
        auto printer = std::make_unique<QPrinter>(fallback, QPrinter::HighResolution);
        if (printer->outputFormat() != QPrinter::NativeFormat)
            throw PrinterError("There is no default printer currently selected");
        printer->setFullPage(true);
        m_selectedName = printer->printerName();
        // Stored only after the checks, so a refusal leaves nothing selected and the next call
        // tries again.
        m_printer = std::move(printer);
    }
    // Asked at every call, since a printer selected earlier may have left the print system.
    if (QPrinterInfo::printerInfo(m_selectedName).isNull())
        throw PrinterError("Operation not supported on selected printer");
    return *m_printer;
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

void Printer::beginDoc()
{
    refuseDuringJob();
    // The name comparison catches a QPrinter that stayed on another printer than the one chosen.
    // The queue is asked last, once the cheaper checks have passed.
    const bool valid = m_printer && m_printer->outputFormat() == QPrinter::NativeFormat
        && m_printer->printerName() == m_selectedName && !QPrinterInfo::printerInfo(m_selectedName).isNull()
        && queueState(m_printer->printerName()).answered;
    if (!valid)
        throw PrinterError("Printer selected is not valid");
    m_printer->setDocName(QString());
    m_printer->setFullPage(true);
    m_sheet = printerSheet(*m_printer);
    if (!m_painter.begin(m_printer.get()))
        throw PrinterError("Printer selected is not valid");
    // Set only after the painter has begun, so a failed start leaves no job open.
    m_printing = true;
    prepareSheet(m_painter, m_sheet);
}

void Printer::newPage() { nextSheet(*m_printer, m_painter, m_sheet); }

void Printer::endDoc()
{
    // Cleared first, so that the object accepts a new job even when one of the checks below
    // throws.
    m_printing = false;
    const QString name = m_printer->printerName();
    if (!m_painter.end())
        throw PrinterError("The print job could not be finished");
    // Must come before queueState, whose own request would replace the answer to the submission.
    if (const auto error = lastSubmissionError())
        throw PrinterError(
            "The print system did not take the job: " + toAnsi(QString::fromStdString(*error)));
    const QueueState state = queueState(name);
    // Thrown although the print system has taken the job: it prints once the queue is resumed.
    if (state.answered && state.stopped)
        throw PrinterError("The job waits in the queue of " + toAnsi(name) + ", which is stopped");
}

void Printer::closeDoc() noexcept
{
    m_printing = false;
    // Ending the painter still submits what was drawn; the outcome is not reported.
    if (m_painter.isActive())
        m_painter.end();
}

void Printer::release()
{
    // An open job's painter still draws on the QPrinter, so it must not be destroyed now.
    if (m_printing)
        return;
    m_printer.reset();
    m_selectedName.clear();
}

PrintJob::PrintJob(Printer& printer)
    : m_printer(printer)
{
    // When this throws, the destructor does not run, so no job is closed that was never opened.
    m_printer.beginDoc();
}

PrintJob::~PrintJob()
{
    if (m_open)
        m_printer.closeDoc();
}

void PrintJob::end()
{
    // Cleared before the call, so the destructor does not close the job again when endDoc throws.
    m_open = false;
    m_printer.endDoc();
}
