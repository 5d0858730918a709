// The benchmark page as a command file.

#include "benchpage.h"
#include "pagewriters.h"

namespace {

// In the order of benchpage::Step.
constexpr const char* kMnemonics[] = { "LL", "LD", "LR", "LU" };

const char* mnemonic(benchpage::Step s) { return kMnemonics[static_cast<int>(s)]; }

// One group of the form page: its box, each divider placed on its own, the right one drawn
// upward so that the pen ends on the box's top, where the fields are written.
void writeFormGroup(std::FILE* out, long i)
{
    using namespace benchpage;
    const int x = int(10 + (i * 7) % 150);
    const int y = int(10 + (i * 13) % 270);
    std::fprintf(out, "XP %d\r\nYP %d\r\nLL %d\r\n", x, y, kFormBoxWidthMm);
    std::fprintf(out, "XP %d\r\nYP %d\r\nLL %d\r\n", x, y + kFormBoxHeightMm, kFormBoxWidthMm);
    std::fprintf(out, "XP %d\r\nYP %d\r\nLD %d\r\n", x, y, kFormBoxHeightMm);
    std::fprintf(
        out, "XP %d\r\nYP %d\r\nLU %d\r\n", x + kFormBoxWidthMm, y + kFormBoxHeightMm, kFormBoxHeightMm);
    for (int f = 0; f < kFormFields; ++f)
        std::fprintf(out, "XP %d\r\nTX %03ld\r\n", x + 1 + f * kFormFieldMm, (i * kFormFields + f) % 1000);
}

void writeTextLabel(std::FILE* out, long i)
{
    const benchpage::TextLabel l = benchpage::textLabel(i);
    std::fprintf(out, "XP %d\r\nYP %d\r\nTS %d\r\n", l.xMm, l.yMm, l.points);
    if (l.degrees != 0)
        std::fprintf(out, "TD %d\r\nTT %s\r\n", l.degrees, l.text.c_str());
    else
        std::fprintf(out, "TX %s\r\n", l.text.c_str());
}

// One sheet of the ledger: the rules first, then the title and the rows, each row placed.
void writeLedgerSheet(std::FILE* out, long sheet)
{
    using namespace benchpage;
    for (int g = 0; g <= kLedgerGroups; ++g)
        std::fprintf(out, "XP %d\r\nYP %d\r\nLL %d\r\n", kLedgerRuleFromMm, ledgerRuleMm(g),
            kLedgerRuleToMm - kLedgerRuleFromMm);
    for (const int x : kLedgerRules)
        std::fprintf(out, "XP %d\r\nYP %d\r\nLD %d\r\n", x, kLedgerTopMm, ledgerBottomMm() - kLedgerTopMm);
    std::fprintf(out, "XP %d\r\nYP %d\r\nTS %d\r\nTX %s\r\nTS %d\r\n", kLedgerLeftMm, kLedgerTitleMm,
        kLedgerTitlePoints, ledgerTitle(sheet).c_str(), kLabelPoints);
    for (int g = 0; g < kLedgerGroups; ++g)
        for (int r = 0; r < kLedgerGroupRows; ++r)
            std::fprintf(out, "XP %d\r\nYP %d\r\nTX %s\r\n", kLedgerLeftMm, ledgerRowMm(g, r),
                ledgerRow((sheet * kLedgerGroups + g) * kLedgerGroupRows + r).c_str());
}

} // namespace

void writeCommands(std::FILE* out, const PageOptions& o)
{
    forEachUnit(
        o, [&](long) { std::fprintf(out, "FF\r\n"); }, [&](long i) { writeFormGroup(out, i); },
        [&](long i) { writeTextLabel(out, i); }, [&](long i) { writeLedgerSheet(out, i); },
        [&](long i) {
            const benchpage::Group g = benchpage::group(i);
            std::fprintf(out, "XP %d\r\nYP %d\r\n", g.xMm, g.yMm);
            for (const benchpage::Step s : benchpage::kSteps)
                std::fprintf(out, "%s %d\r\n", mnemonic(s), benchpage::kSideMm);
            if (!o.linesOnly)
                std::fprintf(out, "TX %s\r\n", g.label.c_str()); // the text starts in column 4
        });
}

void writeBigGlyphCommands(std::FILE* out)
{
    std::fprintf(out, "TS %d\r\n", benchpage::kBigGlyphPoints);
    const std::string ws(benchpage::kBigGlyphCount, 'W');
    for (int i = 0; i < benchpage::kBigGlyphLabels; ++i)
        std::fprintf(out, "TL %s\r\n", ws.c_str());
}
