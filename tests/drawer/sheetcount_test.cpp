// The sheets a printer pass would give, counted without a pass, against the pass itself.
#include "drawertest.h"
#include "sheetcount.h"

#include <algorithm>
#include <exception>

namespace {

TEST(SheetCount, CountsTheSheetsAPrinterPassGives)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        size_t sheets;
    };
    // An FF starts a new sheet only when another line follows, even a comment: of two FF at the
    // end the first counts and the second doesn't. Case and text after the FF make no difference,
    // but a blank before it does. A bad number ends the count at its line.
    const Row rows[] = {
        { "empty", {}, 1 },
        { "no FF", { "LL 10", "TX a" }, 1 },
        { "one FF between", { "LL 10", "FF", "LL 10" }, 2 },
        { "two FF between", { "TX a", "FF", "TX b", "ff", "TX c" }, 3 },
        { "FF last: no sheet", { "LL 10", "FF" }, 1 },
        { "FF alone", { "FF" }, 1 },
        { "two FF at the end", { "FF", "FF" }, 2 },
        { "FF before a comment", { "LL 1", "FF", "# end" }, 2 },
        { "FF with text after it", { "FFX", "LL 1" }, 2 },
        { "FF not in column 1", { " FF", "LL 1" }, 1 },
        { "a bad number stops the pass before the FF", { "LL 1", "LL x", "FF", "LL 1" }, 1 },
        { "a bad number after the FF", { "FF", "LL $", "FF", "LL 1" }, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tdrawer drawer;
        setLines(drawer, row.lines);
        EXPECT_EQ(printedSheets(drawer.Lines), row.sheets);
        RecordingSurface printer = RecordingSurface::printer();
        // Draw throws at a bad number, but the calls made until then stay recorded and can still
        // be counted.
        try {
            drawer.Draw(printer);
        } catch (const std::exception&) {
            // the sheets before the line that stopped it
        }
        const auto breaks = std::count(printer.calls.begin(), printer.calls.end(), newSheet());
        // The first sheet is there without a newSheet call, hence the one added.
        EXPECT_EQ(printedSheets(drawer.Lines), size_t(breaks) + 1);
    }
}

} // namespace
