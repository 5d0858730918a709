/*
 * Carries one QPrinter's settings over to another. Most go through QPrinter's own setters; the
 * print-system options travel through the print engine's property as a flat list, from which page
 * selections are filtered on the way.
 */
#include "printersettings.h"

#include <QPrintEngine>
#include <QPrinter>

namespace {

// The key under which Qt's CUPS print engine keeps the job's options.
constexpr auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void setPrintSystemOptions(QPrinter& printer, const QStringList& options)
{
    if (QPrintEngine* engine = printer.printEngine())
        engine->setProperty(kPrintSystemOptions, options);
}

} // namespace

QStringList printSystemOptions(const QPrinter& printer)
{
    const QPrintEngine* engine = printer.printEngine();
    return engine ? engine->property(kPrintSystemOptions).toStringList() : QStringList();
}

QStringList withoutPageSelection(const QStringList& options)
{
    QStringList kept;
    // Steps over name, value pairs, so a last name without a value is dropped. For example,
    // page-set, odd, media, A4 leaves media, A4.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == u"page-ranges" || options[i] == u"page-set")
            continue;
        kept << options[i] << options[i + 1];
    }
    return kept;
}

void copyPrinterSettings(const QPrinter& from, QPrinter& to)
{
    to.setPrinterName(from.printerName()); // first: a new printer resets the page layout
    to.setPageLayout(from.pageLayout());
    to.setResolution(from.resolution());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    to.setPageOrder(from.pageOrder());
    to.setFullPage(true);
    to.setPrintRange(QPrinter::AllPages);
    // Zero for both ends means that no page range is set.
    to.setFromTo(0, 0);
    // AllPages does not touch a page selection held among the print-system options, so it is taken
    // out here.
    setPrintSystemOptions(to, withoutPageSelection(printSystemOptions(from)));
}
