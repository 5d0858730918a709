// Every command of the language, as the calls a pass makes on a 96 dpi screen with the
// pen starting at the origin (0, 0). At 96 dpi 1 mm is 3 units, 5 mm 18, 10 mm 37, 20 mm 75.

#include "drawertest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs short command lists through a pass and compares the exact drawing calls, row by row: a
// name, the entries, the calls expected after the start of the pass. Rows don't affect one
// another; the LM 20 of one does not shift the XP 10 of another. The first test covers what the
// commands do, the others how an entry is read: two columns of mnemonic, a third column that is
// skipped, then the argument. Recorded text is 10 units wide per character, which gives the pen
// positions after it.
TEST(Commands, EachCommandMakesItsCalls)
{
    expectDrawnOnScreen({
        { "LM sets a margin and moves nothing", { "LM 20" }, {} },
        { "LM enters the next XP", { "LM 20", "XP 0" }, { moveTo(75, 0) } },
        { "TM sets a margin and moves nothing", { "TM 20" }, {} },
        { "TM enters the next YP", { "TM 20", "YP 0" }, { moveTo(0, 75) } },
        { "XP", { "XP 10" }, { moveTo(37, 0) } },
        { "XP keeps Y", { "MD 5", "XP 10" }, { moveTo(0, 18), moveTo(37, 18) } },
        { "YP", { "YP 10" }, { moveTo(0, 37) } },
        { "YP keeps X", { "ML 5", "YP 10" }, { moveTo(18, 0), moveTo(18, 37) } },
        { "LL draws to the right", { "LL 10" }, { lineTo(37, 0) } },
        { "LR draws to the left", { "LR 10" }, { lineTo(-37, 0) } },
        { "LD draws down", { "LD 10" }, { lineTo(0, 37) } },
        { "LU draws up", { "LU 10" }, { lineTo(0, -37) } },
        { "ML moves right", { "ML 10" }, { moveTo(37, 0) } },
        { "MR moves left", { "MR 10" }, { moveTo(-37, 0) } },
        { "MD moves down", { "MD 10" }, { moveTo(0, 37) } },
        { "MU moves up", { "MU 10" }, { moveTo(0, -37) } },
        { "SP and RP", { "ML 10", "SP", "ML 5", "RP" }, { moveTo(37, 0), moveTo(55, 0), moveTo(37, 0) } },
        { "TS", { "TS 12" }, { fontSize(12, -16) } },
        { "TX writes and advances", { "TX Hello", "TX !" },
            { text(0, 0, "Hello"), moveTo(50, 0), text(50, 0, "!"), moveTo(60, 0) } },
        { "TL writes and stays", { "TL Hello" }, { text(0, 0, "Hello"), moveTo(50, 0), moveTo(0, 0) } },
        { "BT alone draws nothing", { "BT ABCDEF" }, {} },
        { "BT then TB", { "BT ABCDEF", "TB 2", "TB 2" },
            { text(0, 0, "AB"), moveTo(20, 0), moveTo(0, 0), text(0, 0, "CD"), moveTo(20, 0),
                moveTo(0, 0) } },
        { "TD alone draws nothing", { "TD 90" }, {} },
        { "TD then TT", { "TD 90", "TT up" }, { rotatedText(0, 0, "up", 900), moveTo(0, 0) } },
        { "FF on a screen does nothing", { "LL 1", "FF", "LL 1" }, { lineTo(3, 0), lineTo(6, 0) } },
    });
}

TEST(Commands, MnemonicIsCaseBlindForAsciiLettersOnly)
{
    // Just the letters A to Z are folded. The bytes 0xCB and 0xEB are the capital and small form
    // of one Cyrillic letter in 1251, and neither may be taken for a Latin L.
    expectDrawnOnScreen({
        { "lower case", { "ll 10" }, { lineTo(37, 0) } },
        { "mixed case", { "lL 10", "Ld 10" }, { lineTo(37, 0), lineTo(37, 37) } },
        { "lower case text command", { "tx ab" }, { text(0, 0, "ab"), moveTo(20, 0) } },
        { "lower case without argument", { "ml 1", "sp", "ml 1", "rp" },
            { moveTo(3, 0), moveTo(6, 0), moveTo(3, 0) } },
        { "Cyrillic look-alike letters are no mnemonic", { "\xCB\xCB 10", "\xEB\xEB 10" }, {} },
    });
}

TEST(Commands, LinesThatDoNothing)
{
    // The mnemonic is read from columns 1 and 2 as they stand, so a leading blank makes it
    // unknown. An unknown mnemonic has to be dropped before its argument is parsed: QQ x passes
    // quietly, whereas a bad number after a known command such as LL ends the pass with an error.
    expectDrawnOnScreen({
        { "comment", { "# LL 10", "#LL 10" }, {} },
        { "empty entry", { "" }, {} },
        { "one character", { "L", "#" }, {} },
        { "leading blank", { " LL 10", "  LL 10" }, {} },
        { "unknown mnemonic", { "QQ 5", "LX 5", "L L 5" }, {} },
        { "unknown mnemonic with a bad number raises nothing", { "ZZ", "QQ x" }, {} },
        { "hash after column 1 is no comment", { "L# 5", "X#" }, {} },
    });
}

TEST(Commands, CommandsWithoutArgumentIgnoreTheRest)
{
    // The rest of the entry isn't parsed as a number either, or SPxyz would raise an error. The
    // pen ends at 37 + 18 = 55 before RP, not at the 56 of a single 15 mm step, because each step
    // drops its own fraction.
    expectDrawnOnScreen({
        { "SP with text after it", { "ML 10", "SPxyz", "ML 5", "RP 99" },
            { moveTo(37, 0), moveTo(55, 0), moveTo(37, 0) } },
        { "FF with text after it on a screen", { "FF x", "LL 1" }, { lineTo(3, 0) } },
    });
}

TEST(Commands, TextArgumentColumns)
{
    // Both lengths lie well past their limits of 250 and 1000, so the cut shows whether or not the
    // three leading columns are counted.
    const std::string long300(300, 'w');
    const std::string long1200(1200, 'b');
    // The third column is skipped whatever it holds: TXHello loses its H, and of three blanks
    // after TX two remain as text. TB 2000 asks for more than BT can keep, so the 1000 characters
    // drawn show BT's cut, and also that TB does not share the 250 limit of TX, TL and TT.
    expectDrawnOnScreen({
        { "TX alone", { "TX" }, { text(0, 0, ""), moveTo(0, 0) } },
        { "TX and one character", { "TX " }, { text(0, 0, ""), moveTo(0, 0) } },
        { "column 3 is never text", { "TXHello" }, { text(0, 0, "ello"), moveTo(40, 0) } },
        { "blanks after column 3 stay", { "TX   a  " }, { text(0, 0, "  a  "), moveTo(50, 0) } },
        { "a number is just text", { "TX 12" }, { text(0, 0, "12"), moveTo(20, 0) } },
        { "text cut at 250", { "TX " + long300 }, { text(0, 0, std::string(250, 'w')), moveTo(2500, 0) } },
        { "TL cut at 250", { "TL " + long300 },
            { text(0, 0, std::string(250, 'w')), moveTo(2500, 0), moveTo(0, 0) } },
        { "TT cut at 250", { "TT " + long300 },
            { rotatedText(0, 0, std::string(250, 'w'), 0), moveTo(0, 0) } },
        { "BT cut at 1000", { "BT " + long1200, "TB 2000" },
            { text(0, 0, std::string(1000, 'b')), moveTo(10000, 0), moveTo(0, 0) } },
        { "BT alone empties the buffer", { "BT ABC", "BT", "TB 5" },
            { text(0, 0, ""), moveTo(0, 0), moveTo(0, 0) } },
        { "BT column 3 is not text", { "BTxABC", "TB 5" },
            { text(0, 0, "ABC"), moveTo(30, 0), moveTo(0, 0) } },
    });
}
