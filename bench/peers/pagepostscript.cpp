// The benchmark page as PostScript. Each line is stroked on its own, as the other
// renderers draw it; a label is shown on a white box of its cell, as the command file's
// text is written on the page's background, its cell's top at the pen.

#include "benchpage.h"
#include "pagewriters.h"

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
void writeProlog(std::FILE* out, const PageOptions& o)
{
    std::fprintf(out, "%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 595 842\n%%%%Pages: 1\n%%%%EndComments\n");
    std::fprintf(out, "%%%%BeginProlog\n/S %.4f def\n/E %.4f def\n", benchpage::kSideMm * kPointsPerMm,
        lineWidth(o) / 2);
    std::fprintf(out, "/A %.4f def\n/H %.4f def\n", kAscentPerEm * benchpage::kLabelPoints,
        kCellPerEm * benchpage::kLabelPoints);
    std::fprintf(out,
        "/M { moveto } bind def\n"
        "/Ln { rlineto currentpoint stroke moveto } bind def\n"
        "/R { S 0 Ln } bind def\n/D { 0 S neg Ln } bind def\n"
        "/L { S neg 0 Ln } bind def\n/U { 0 S Ln } bind def\n");
    if (o.plainLabels)
        std::fprintf(out, "/T { currentpoint A sub moveto show } bind def\n");
    else
        std::fprintf(out,
            "/T { dup stringwidth pop currentpoint 1 setgray 1 index E add 1 index H sub 4 index H rectfill\n"
            "     0 setgray A sub moveto pop show } bind def\n");
    std::fprintf(out, "%%%%EndProlog\n");
    std::fprintf(
        out, "%%%%Page: 1 1\n0 setgray %.4f setlinewidth 0 setlinecap 0 setlinejoin\n", lineWidth(o));
    std::fprintf(out, "/Courier findfont %d scalefont setfont\n", benchpage::kLabelPoints);
}

// The line procedures of the prolog, in the order of benchpage::Step.
char procedure(benchpage::Step s) { return "RDLU"[static_cast<int>(s)]; }

} // namespace

void writePostScript(std::FILE* out, const PageOptions& o)
{
    writeProlog(out, o);
    for (long i = 0; i < benchpage::groupCount(o.primitives); ++i) {
        const benchpage::Group g = benchpage::group(i);
        std::fprintf(out, "%.2f %.2f M", g.xMm * kPointsPerMm, kPageHeight - g.yMm * kPointsPerMm);
        for (const benchpage::Step s : benchpage::kSteps)
            std::fprintf(out, " %c", procedure(s));
        if (!o.linesOnly)
            std::fprintf(out, " (%s) T", g.label.c_str()); // labels hold no parentheses or backslashes
        std::fputc('\n', out);
    }
    std::fprintf(out, "showpage\n%%%%EOF\n");
}
