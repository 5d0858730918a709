// The benchmark page as PostScript. Each line is stroked on its own, as the other
// renderers draw it; a label is shown on a white box of its cell, as the command file's
// text is written on the page's background, its cell's top at the pen.

#include "benchpage.h"
#include "pagewriters.h"

#include <algorithm>

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPageHeight = 842; // A4 in points, as Qt and the interpreter take it

// Liberation Mono's ascent and cell height for an em of one, the face the command file's
// "Courier New" resolves to; the PostScript Courier stands in for its glyphs.
constexpr double kAscentPerEm = 0.833;
constexpr double kCellPerEm = 1.133;

// The interpreter paints the pixels a stroke comes near, and a stroke of one pixel or less
// as a one-pixel line: lines 1.2 units wide cover the 2 pixels of the pass's 2-unit pen.
double lineWidth(const PageOptions& o) { return 1.2 * 72.0 / o.dpi; }

// Procedures: M places the pen; R, D, L and U stroke a side to the right, down, left and up
// (y grows upward here) and leave the pen at its end. (text) T fills the white cell from
// the pen down, then shows the text on its baseline. The cell starts half a line width to
// the right, so that it leaves the line ending at the pen one pixel of its two, as the
// pass's cell does. With plain labels T only shows the text, and a label overprints what
// lies under it.
//
// F sets the font to the size on the stack, with the ascent and cell height it gives; the
// text-heavy page turns a label about its pen with gsave, rotate and grestore.
void writeProlog(std::FILE* out, const PageOptions& o, long sheets)
{
    std::fprintf(
        out, "%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 595 842\n%%%%Pages: %ld\n%%%%EndComments\n", sheets);
    std::fprintf(out, "%%%%BeginProlog\n/S %.4f def\n/E %.4f def\n", benchpage::kSideMm * kPointsPerMm,
        lineWidth(o) / 2);
    std::fprintf(out, "/A %.4f def\n/H %.4f def\n", kAscentPerEm * benchpage::kLabelPoints,
        kCellPerEm * benchpage::kLabelPoints);
    std::fprintf(out,
        "/M { moveto } bind def\n"
        "/Ln { rlineto currentpoint stroke moveto } bind def\n"
        "/R { S 0 Ln } bind def\n/D { 0 S neg Ln } bind def\n"
        "/L { S neg 0 Ln } bind def\n/U { 0 S Ln } bind def\n");
    std::fprintf(out,
        "/F { dup /Courier findfont exch scalefont setfont dup %.4f mul /A exch def %.4f mul /H exch def } "
        "bind def\n",
        kAscentPerEm, kCellPerEm);
    if (o.plainLabels)
        std::fprintf(out, "/T { currentpoint A sub moveto show } bind def\n");
    else
        std::fprintf(out,
            "/T { dup stringwidth pop currentpoint 1 setgray 1 index E add 1 index H sub 4 index H rectfill\n"
            "     0 setgray A sub moveto pop show } bind def\n");
    std::fprintf(out, "%%%%EndProlog\n");
}

// The start of sheet `n` (from 1): the graphics state that showpage put back.
void writeSheetStart(std::FILE* out, const PageOptions& o, long n)
{
    std::fprintf(out, "%%%%Page: %ld %ld\n0 setgray %.4f setlinewidth 0 setlinecap 0 setlinejoin\n", n, n,
        lineWidth(o));
    std::fprintf(out, "%d F\n", benchpage::kLabelPoints);
}

double xPoints(int mm) { return mm * kPointsPerMm; }
double yPoints(int mm) { return kPageHeight - mm * kPointsPerMm; }

void writeFormGroup(std::FILE* out, long i)
{
    using namespace benchpage;
    const int x = int(10 + (i * 7) % 150);
    const int y = int(10 + (i * 13) % 270);
    const double w = xPoints(kFormBoxWidthMm);
    const double h = kFormBoxHeightMm * kPointsPerMm;
    std::fprintf(out, "%.2f %.2f M %.2f 0 Ln\n", xPoints(x), yPoints(y), w);
    std::fprintf(out, "%.2f %.2f M %.2f 0 Ln\n", xPoints(x), yPoints(y + kFormBoxHeightMm), w);
    std::fprintf(out, "%.2f %.2f M 0 %.2f Ln\n", xPoints(x), yPoints(y), -h);
    std::fprintf(
        out, "%.2f %.2f M 0 %.2f Ln\n", xPoints(x + kFormBoxWidthMm), yPoints(y + kFormBoxHeightMm), h);
    for (int f = 0; f < kFormFields; ++f)
        std::fprintf(out, "%.2f %.2f M (%03ld) T\n", xPoints(x + 1 + f * kFormFieldMm), yPoints(y),
            (i * kFormFields + f) % 1000);
}

void writeTextLabel(std::FILE* out, long i)
{
    const benchpage::TextLabel l = benchpage::textLabel(i);
    if (l.degrees != 0)
        std::fprintf(out, "gsave %.2f %.2f translate %d rotate 0 0 M %d F (%s) T grestore\n", xPoints(l.xMm),
            yPoints(l.yMm), l.degrees, l.points, l.text.c_str());
    else
        std::fprintf(
            out, "%.2f %.2f M %d F (%s) T\n", xPoints(l.xMm), yPoints(l.yMm), l.points, l.text.c_str());
}

void writeLedgerSheet(std::FILE* out, long sheet)
{
    using namespace benchpage;
    for (int g = 0; g <= kLedgerGroups; ++g)
        std::fprintf(out, "%.2f %.2f M %.2f 0 Ln\n", xPoints(kLedgerRuleFromMm), yPoints(ledgerRuleMm(g)),
            (kLedgerRuleToMm - kLedgerRuleFromMm) * kPointsPerMm);
    for (const int x : kLedgerRules)
        std::fprintf(out, "%.2f %.2f M 0 %.2f Ln\n", xPoints(x), yPoints(kLedgerTopMm),
            -(ledgerBottomMm() - kLedgerTopMm) * kPointsPerMm);
    std::fprintf(out, "%.2f %.2f M %d F (%s) T %d F\n", xPoints(kLedgerLeftMm), yPoints(kLedgerTitleMm),
        kLedgerTitlePoints, ledgerTitle(sheet).c_str(), kLabelPoints);
    for (int g = 0; g < kLedgerGroups; ++g)
        for (int r = 0; r < kLedgerGroupRows; ++r)
            std::fprintf(out, "%.2f %.2f M (%s) T\n", xPoints(kLedgerLeftMm), yPoints(ledgerRowMm(g, r)),
                ledgerRow((sheet * kLedgerGroups + g) * kLedgerGroupRows + r).c_str());
}

// The line procedures of the prolog, in the order of benchpage::Step.
char procedure(benchpage::Step s) { return "RDLU"[static_cast<int>(s)]; }

} // namespace

void writePostScript(std::FILE* out, const PageOptions& o)
{
    const long units = o.page == PageOptions::Page::Text ? o.primitives : benchpage::groupCount(o.primitives);
    const long sheets = o.page == PageOptions::Page::Ledger ? std::max(1L, o.sheets)
        : o.sheetGroups > 0 ? std::max(1L, (units + o.sheetGroups - 1) / o.sheetGroups)
                            : 1;
    writeProlog(out, o, sheets);
    writeSheetStart(out, o, 1);
    forEachUnit(
        o,
        [&](long n) {
            std::fprintf(out, "showpage\n");
            writeSheetStart(out, o, n);
        },
        [&](long i) { writeFormGroup(out, i); }, [&](long i) { writeTextLabel(out, i); },
        [&](long i) { writeLedgerSheet(out, i); },
        [&](long i) {
            const benchpage::Group g = benchpage::group(i);
            std::fprintf(out, "%.2f %.2f M", xPoints(g.xMm), yPoints(g.yMm));
            for (const benchpage::Step s : benchpage::kSteps)
                std::fprintf(out, " %c", procedure(s));
            if (!o.linesOnly)
                std::fprintf(out, " (%s) T", g.label.c_str()); // labels hold no parentheses or backslashes
            std::fputc('\n', out);
        });
    std::fprintf(out, "showpage\n%%%%EOF\n");
}
