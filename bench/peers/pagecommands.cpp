// The benchmark page as a command file.

#include "benchpage.h"
#include "pagewriters.h"

namespace {

// In the order of benchpage::Step.
constexpr const char* kMnemonics[] = { "LL", "LD", "LR", "LU" };

const char* mnemonic(benchpage::Step s) { return kMnemonics[static_cast<int>(s)]; }

} // namespace

void writeCommands(std::FILE* out, const PageOptions& o)
{
    for (long i = 0; i < benchpage::groupCount(o.primitives); ++i) {
        const benchpage::Group g = benchpage::group(i);
        std::fprintf(out, "XP %d\r\nYP %d\r\n", g.xMm, g.yMm);
        for (const benchpage::Step s : benchpage::kSteps)
            std::fprintf(out, "%s %d\r\n", mnemonic(s), benchpage::kSideMm);
        if (!o.linesOnly)
            std::fprintf(out, "TX %s\r\n", g.label.c_str()); // the text starts in column 4
    }
}

void writeBigGlyphCommands(std::FILE* out)
{
    std::fprintf(out, "TS %d\r\n", benchpage::kBigGlyphPoints);
    const std::string ws(benchpage::kBigGlyphCount, 'W');
    for (int i = 0; i < benchpage::kBigGlyphLabels; ++i)
        std::fprintf(out, "TL %s\r\n", ws.c_str());
}
