#pragma once
// The benchmark page (benchpage.h) written in the forms that the renderers compared read.
// Each writes the whole page to `out`; none throws, write errors show in ferror(out).

#include "benchpage.h"

#include <cstdio>

struct PageOptions {
    long primitives = 1000000;
    bool linesOnly = false; // the groups without their labels
    int dpi = 600; // PostScript: the resolution at which the lines are as wide as the pass's
    bool plainLabels = false; // PostScript: labels without the white cell the pass gives them
    enum class Page { Groups, Form, Text, Ledger } page = Page::Groups;
    long sheetGroups = 0; // groups (labels on the text-heavy page) a sheet; 0: one sheet
    long sheets = 1; // the ledger's sheets
};

// The units of the page `o` asks for (groups; labels of the text-heavy page; the ledger's
// sheets), from the top: calls `newSheet(n)` before the first unit of sheet n when n > 1,
// then `form(i)`, `text(i)`, `ledger(i)` or `group(i)` for unit i as the page is.
template <typename NewSheet, typename Form, typename Text, typename Ledger, typename Group>
void forEachUnit(const PageOptions& o, NewSheet newSheet, Form form, Text text, Ledger ledger, Group group)
{
    using Page = PageOptions::Page;
    const long units = o.page == Page::Text ? o.primitives
        : o.page == Page::Ledger            ? o.sheets
                                            : benchpage::groupCount(o.primitives);
    const long sheetUnits = o.page == Page::Ledger ? 1 : o.sheetGroups;
    for (long i = 0; i < units; ++i) {
        if (sheetUnits > 0 && i > 0 && i % sheetUnits == 0)
            newSheet(i / sheetUnits + 1);
        if (o.page == Page::Ledger)
            ledger(i);
        else if (o.page == PageOptions::Page::Form)
            form(i);
        else if (o.page == PageOptions::Page::Text)
            text(i);
        else
            group(i);
    }
}

// The command file, lines ending in CR LF.
void writeCommands(std::FILE* out, const PageOptions& o);
// The big-glyph page as a command file.
void writeBigGlyphCommands(std::FILE* out);
// One page of PostScript, in points from the bottom-left corner of an A4 sheet.
void writePostScript(std::FILE* out, const PageOptions& o);
// HP-GL in plotter units (40 to the millimetre) from the bottom-left corner of an A4 sheet.
void writeHpgl(std::FILE* out, const PageOptions& o);
