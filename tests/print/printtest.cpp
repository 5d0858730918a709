/*
 * Runs each printing test between two clean states of the print server and the shared Printer
 * object. A press of the button is synchronous for the test: the newest job id is taken before and
 * after it, and a higher one is followed to its end. Ink is measured in the printer's own device
 * units.
 */
#include "printtest.h"

#include "errorbox.h"
#include "ink.h"
#include "printer.h"

#include <QImage>
#include <QPrinter>
#include <QPushButton>

void PrintTest::SetUp()
{
    if (!PrintServer::available())
        GTEST_SKIP() << "no print server: scripts/test starts one (TESSAGLYPH_CUPS_DIR)";
    PrintServer::reset();
    Printer::instance().release();
    setInformationBoxShower([this](const QString&, const QString& text) { information.push_back(text); });
}

void PrintTest::TearDown()
{
    // The shower holds this fixture's pointer and must not outlive it.
    setInformationBoxShower({});
    form.reset();
    Printer::instance().closeDoc();
    Printer::instance().release();
    // TearDown runs after a skipped SetUp too.
    if (PrintServer::available())
        PrintServer::reset();
}

PrintedJob PrintTest::pressPrint(DialogAnswer&)
{
    const int before = PrintServer::newestJob();
    form->Button2->click();
    settle();
    const int after = PrintServer::newestJob();
    if (after <= before)
        return {};
    return PrintServer::finishedJob(after);
}

PrintedJob PrintTest::pressPrint(std::function<void(QPrintDialog&)> act)
{
    lastAnswer = std::make_unique<DialogAnswer>(DialogAnswer::Answer::Accept, std::move(act));
    return pressPrint(*lastAnswer);
}

int PrintTest::printerDpi() { return Printer::instance().selected().resolution(); }

QRect PrintTest::inkOn(const QString& pdf, const QRect& area, int page) const
{
    const QRect ink = inkBounds(rasterise(pdf, page, printerDpi(), area));
    // The raster starts at the area's corner; the shift turns its coordinates into the page's.
    return ink.isNull() ? ink : ink.translated(area.topLeft());
}

std::string longRenderingLines(int pairs)
{
    std::string lines;
    for (int i = 0; i < pairs; ++i)
        lines += "LL 1\r\nLL -1\r\n";
    return lines;
}

// Multiplied before dividing: 10 mm at 600 dpi are 60000 / 254 = 236 units, rounded down.
int unitsOf(int mm, int dpi) { return mm * 10 * dpi / 254; }
