#pragma once
// The printer object: one for the whole run. It selects the system's default printer at
// first use, keeps the selected printer with its settings (orientation, copies, and what
// the user chose in the print dialog) until the run ends, and runs one print job at a time.

#include "errors.h"
#include "qprintersheet.h"

#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <atomic>
#include <memory>
#include <string>

class QPrinter;

// A refusal or failure of the printer object. The message is code page 1251 text.
class PrinterError : public Exception {
public:
    using Exception::Exception;
};

// What became of a job handed to the print system.
struct Handover {
    enum class Result {
        Taken, // the print system has it and prints it
        WaitsInStoppedQueue, // taken, but its queue holds it until the queue is resumed
        NotTaken,
    };
    Result result = Result::Taken;
    QString queue; // the print system's name of the job's queue
    std::string message; // NotTaken: why, code page 1251, without a full stop
};

class Printer {
public:
    // The one printer object, made at first use; it ends with the application.
    static Printer& instance();

    // The presets. Each selects a printer when there is none or when the selected one has
    // left the print system: the system's default printer, or the first printer when
    // there is no default. They throw PrinterError: "There is no default printer currently
    // selected" when there is no printer to select at first, "Operation not supported on
    // selected printer" when the selected printer has gone and no other is left, "The
    // print system cannot be reached" when it does not answer for the selected printer or,
    // with none selected, when the print server that is set up does not answer,
    // "Printing in progress" during a job. They change the settings of the next job only.
    void setOrientation(QPageLayout::Orientation orientation);
    void setCopies(int copies);

    // The selected printer with its settings, selected as by the presets. Throws as they do.
    const QPrinter& selected();
    // Takes the printer and settings of `chosen` (the print dialog's, on OK) for the
    // following jobs. Throws "Printing in progress" during a job.
    void select(const QPrinter& chosen);

    // Whether a job is open; may be asked from any thread.
    bool printing() const { return m_printing; }

    // Opens a job named `docName` on the selected printer with its settings and starts the
    // first sheet. Throws PrinterError: "Printing in progress" during a job, "The print
    // system cannot be reached", "Printer selected is not valid" when the job cannot be
    // opened, "The queue of NAME does not accept jobs" when its queue rejects jobs; no job
    // is started then.
    void beginDoc(const QString& docName = QString());
    // Valid during a job: the painter on the sheet (prepared by prepareSheet) and the sheet.
    QPainter& canvas() { return m_painter; }
    const PrinterSheet& sheet() const { return m_sheet; }
    // Ends the sheet and starts the next. Throws SheetError when the printer refuses.
    void newPage();
    // Ends the job and hands it to the print system; the job is closed whatever follows.
    // Throws PrinterError when the print system did not take the job.
    Handover endDoc();
    // Ends the job, if one is open, and hands what was drawn to the print system, saying
    // what became of it instead of throwing.
    Handover closeDoc() noexcept;

    // Forgets the selected printer, as at the end of the run. Not during a job.
    void release();

private:
    Printer() = default;
    QPrinter& ensureSelected();
    void selectFallback(const char* noneLeft);
    void refuseDuringJob() const;

    std::unique_ptr<QPrinter> m_printer;
    QString m_selectedName; // the print system's name of the selected printer
    QPainter m_painter;
    PrinterSheet m_sheet;
    std::atomic<bool> m_printing = false;
};

// One job on a printer object: begun by the constructor, ended by end() or close(). A job
// that is not ended (the pass threw) is closed by the destructor with closeDoc.
class PrintJob {
public:
    PrintJob(Printer& printer, const QString& docName);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    // Throws what Printer::endDoc throws.
    Handover end();
    // Printer::closeDoc.
    Handover close() noexcept;

private:
    Printer& m_printer;
    bool m_open = true;
};
