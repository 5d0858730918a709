#pragma once
// The fixture of the printing tests: the main window on a command file, "Print" pressed with
// the print dialog answered by the test, and the job read back from the run's print server.

#include "dialoganswer.h"
#include "printserver.h"
#include "renderprocess.h"
#include "viewertest.h"

#include <functional>
#include <string>
#include <vector>

class PrintTest : public ViewerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses "Print" with the dialog answered as `answer` says. Returns the job that
    // reached the print server, once it has ended, or a job of id 0 when none did.
    PrintedJob pressPrint(DialogAnswer& answer);
    // The same, the dialog accepted after `act`.
    PrintedJob pressPrint(std::function<void(QPrintDialog&)> act = {});

    // The printer's resolution, which the tests measure the page in.
    static int printerDpi();
    // The ink of band `area` (device units of the printer) on page `page` of `pdf`.
    QRect inkOn(const QString& pdf, const QRect& area, int page = 1) const;

    // What a PDF holds, read with the renderer tests' tools.
    int pdfPages(const QString& pdf) const { return m_pdf.pdfPages(pdf); }
    QString pdfPageSize(const QString& pdf) const { return m_pdf.pdfPageSize(pdf); }
    QImage rasterise(const QString& pdf, int page, int dpi, const QRect& area) const
    {
        return m_pdf.rasterisePdf(pdf, page, dpi, area);
    }

    std::unique_ptr<DialogAnswer> lastAnswer;
    // The texts of the information boxes shown, which the test answers at once.
    std::vector<QString> information;

private:
    RenderFixture m_pdf;
};

// A command file whose pass takes long and leaves nothing on paper: `pairs` pairs of lines
// that draw one millimetre forth and back.
std::string longRenderingLines(int pairs);

// The device units of `mm` millimetres at `dpi`, as the drawer converts them.
int unitsOf(int mm, int dpi);
