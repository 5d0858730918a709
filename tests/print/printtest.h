#pragma once
// The fixture of the printing tests: the main window on a command file, "Print" pressed with
// the print dialog answered by the test, and the job read back from the run's print server.

#include "dialoganswer.h"
#include "printserver.h"
#include "viewertest.h"

#include <functional>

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
    static QRect inkOn(const QString& pdf, const QRect& area, int page = 1);

    std::unique_ptr<DialogAnswer> lastAnswer;
};

// The device units of `mm` millimetres at `dpi`, as the drawer converts them.
int unitsOf(int mm, int dpi);
