// Writes the benchmark page to stdout for the renderers compared by scripts/bench-peers:
//
//   bench_page --format txt|ps|hpgl [--primitives N] [--lines-only] [--dpi N] [--plain-labels]
//              [--page groups|form|text|ledger] [--sheet-groups N] [--sheets N]
//   bench_page --big-glyphs
//
// txt is the command file, ps PostScript, hpgl HP-GL. --dpi (PostScript, default 600) is
// the resolution at which the lines come out as wide as the render pass draws them.
// --plain-labels (PostScript) shows the labels without the white cell under each.
// --big-glyphs writes the big-glyph command file. --page form writes the form page, text the
// text-heavy page (see benchpage.h). --sheet-groups N starts a new sheet
// (FF, showpage) after every N groups, or N labels of the text-heavy page: a many-sheet
// report. --page ledger writes --sheets N sheets of a text-heavy ledger report, where
// nothing is drawn over anything. None of these is written as HP-GL.

#include "pagewriters.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage()
{
    std::fputs("usage: bench_page --format txt|ps|hpgl [--primitives N] [--lines-only] [--dpi N] "
               "[--plain-labels]\n"
               "                  [--page groups|form|text|ledger] [--sheet-groups N] [--sheets N]\n"
               "       bench_page --big-glyphs\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    PageOptions o;
    std::string format;
    bool bigGlyphs = false;
    std::string page = "groups";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--format" && hasValue)
            format = argv[++i];
        else if (arg == "--primitives" && hasValue)
            o.primitives = std::atol(argv[++i]);
        else if (arg == "--dpi" && hasValue)
            o.dpi = std::atoi(argv[++i]);
        else if (arg == "--lines-only")
            o.linesOnly = true;
        else if (arg == "--plain-labels")
            o.plainLabels = true;
        else if (arg == "--page" && hasValue)
            page = argv[++i];
        else if (arg == "--sheet-groups" && hasValue)
            o.sheetGroups = std::atol(argv[++i]);
        else if (arg == "--sheets" && hasValue)
            o.sheets = std::atol(argv[++i]);
        else if (arg == "--big-glyphs")
            bigGlyphs = true;
        else
            return usage();
    }
    if (page == "form")
        o.page = PageOptions::Page::Form;
    else if (page == "text")
        o.page = PageOptions::Page::Text;
    else if (page == "ledger")
        o.page = PageOptions::Page::Ledger;
    else if (page != "groups")
        return usage();
    if (o.primitives < 0 || o.dpi <= 0 || o.sheetGroups < 0 || o.sheets < 1
        || ((o.page != PageOptions::Page::Groups || o.sheetGroups > 0) && format == "hpgl"))
        return usage();
    if (bigGlyphs)
        writeBigGlyphCommands(stdout);
    else if (format == "txt")
        writeCommands(stdout, o);
    else if (format == "ps")
        writePostScript(stdout, o);
    else if (format == "hpgl")
        writeHpgl(stdout, o);
    else
        return usage();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror("bench_page");
        return 1;
    }
    return 0;
}
