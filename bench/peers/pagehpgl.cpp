// The benchmark page as HP-GL: one pen-down move per line, labels in the plotter's own
// fixed-pitch font sized to the cell of the command file's 10-point face.

#include "benchpage.h"
#include "pagewriters.h"

namespace {

constexpr int kUnitsPerMm = 40;
constexpr int kPageHeightMm = 297;

// The label's character size (SI, in centimetres): a plotter character advances by 1.5
// times its width, so 10-point characters 6 points apart are 1.41 mm wide; capitals are
// 2 mm tall. Its baseline lies the face's ascent, 2.94 mm, below the cell's top.
constexpr const char* kCharacterSize = "0.141,0.2";
constexpr int kBaselineUnits = 118;

int yUnits(int yMm) { return (kPageHeightMm - yMm) * kUnitsPerMm; }

} // namespace

void writeHpgl(std::FILE* out, const PageOptions& o)
{
    std::fprintf(out, "IN;SP1;SI%s;\n", kCharacterSize);
    for (long i = 0; i < benchpage::groupCount(o.primitives); ++i) {
        const benchpage::Group g = benchpage::group(i);
        int x = g.xMm * kUnitsPerMm;
        int y = yUnits(g.yMm);
        std::fprintf(out, "PU%d,%d;", x, y);
        for (const benchpage::Step s : benchpage::kSteps) {
            x += benchpage::stepXMm(s) * kUnitsPerMm;
            y -= benchpage::stepYMm(s) * kUnitsPerMm;
            std::fprintf(out, "PD%d,%d;", x, y);
        }
        if (!o.linesOnly)
            std::fprintf(out, "PU%d,%d;LB%s\x03;", x, y - kBaselineUnits, g.label.c_str());
        std::fputc('\n', out);
    }
    std::fprintf(out, "PU;SP0;\n");
}
