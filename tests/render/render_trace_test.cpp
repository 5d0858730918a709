// The trace of small files, line for line: the operations the pass asks of the surface
// and the state it leaves.

#include "renderprocess.h"

#include <gtest/gtest.h>

TEST(RenderTrace, SmallFilesTraceExactly)
{
    struct Row {
        const char* name;
        // Options besides --trace; with none, the run is one pass on a 96 dpi screen, which is
        // what kScreenStart spells out.
        QStringList args;
        // Written in code page 866, so a character that page lacks fails the test before the
        // program is run.
        QStringList lines;
        // 1 where a line is faulty. The lines after the fault are not carried out, yet the pass
        // still ends with its state and the next pass still runs, so the trace has to be whole in
        // that case too.
        int exitCode;
        // All of standard output. The extent in a state line is the largest x or y reached, not
        // the last one: the first row ends with the pen at 55 55 but has drawn out to 130. The end
        // of a text counts as well, as 69 in the second row.
        std::string trace;
    };
    // How a first pass on a 96 dpi screen begins: the page cleared, the pen at the origin.
    const std::string kScreenStart = "pass 1 dpi 96 96 offset 0 0 screen\n"
                                     "clear 0 0 793 1123\n"
                                     "moveto 0 0\n"
                                     "penwidth 2\n";
    // On the printer the offset comes off the margins but never takes them below zero: at 600 dpi
    // LM 4 is 94 - 100, held at 0, and TM 10 is 236 - 50 = 186. The cleared area loses it on both
    // sides, 4958 - 2 * 100 = 4758. Scroll offsets are subtracted from positions, not from
    // margins: 37 - 5 = 32 and 37 + 7 = 44. A font's height is its points * dpi / 72 with the sign
    // turned, so 12 at 96 dpi gives -16. A second pass starts at the margins the first one left.
    const Row rows[] = {
        { "pen operations", {},
            { "LM 5", "TM 5", "XP 10", "YP 10", "LL 20", "LD 20", "LR 20", "LU 20", "ML 1", "MD 1", "MR 1",
                "MU 1", "SP", "XP 0", "RP" },
            0,
            kScreenStart
                + "moveto 55 0\n"
                  "moveto 55 55\n"
                  "lineto 130 55\n"
                  "lineto 130 130\n"
                  "lineto 55 130\n"
                  "lineto 55 55\n"
                  "moveto 58 55\n"
                  "moveto 58 58\n"
                  "moveto 55 58\n"
                  "moveto 55 55\n"
                  "moveto 18 55\n"
                  "moveto 55 55\n"
                  "state extent 130 margins 18 18 saved 55 55 angle 0 pen 55 55 buffer \"\"\n" },
        { "text operations", {},
            { "XP 10", "YP 10", "TX Hi", "TL Hi", "TX", "TS 12", "TS 0", "TS -12", "BT abcdef", "TB 2",
                "TB 0", "TD 90", "TT up", "TT" },
            0,
            kScreenStart
                + "moveto 37 0\n"
                  "moveto 37 37\n"
                  "text 37 37 16 \"Hi\"\n"
                  "moveto 53 37\n"
                  "text 53 37 16 \"Hi\"\n"
                  "moveto 69 37\n"
                  "moveto 53 37\n"
                  "text 53 37 0 \"\"\n"
                  "moveto 53 37\n"
                  "font 12 -16\n"
                  "font 0 0\n"
                  "font -12 16\n"
                  "text 53 37 16 \"ab\"\n"
                  "moveto 69 37\n"
                  "moveto 53 37\n"
                  "text 53 37 0 \"\"\n"
                  "moveto 53 37\n"
                  "moveto 53 37\n"
                  "rtext 53 37 900 \"up\"\n"
                  "moveto 53 37\n"
                  "rtext 53 37 900 \"\"\n"
                  "moveto 53 37\n"
                  "state extent 69 margins 0 0 saved 0 0 angle 90 pen 53 37 buffer \"cdef\"\n" },
        { "printer with an unprintable strip", { "--as", "printer", "--offset", "100,50" },
            { "LM 4", "TM 10", "XP 0", "LL 1", "FF", "LD 1" }, 0,
            "pass 1 dpi 600 600 offset 100 50 printer\n"
            "clear 0 0 4758 6917\n"
            "moveto 0 0\n"
            "penwidth 2\n"
            "moveto 0 0\n"
            "lineto 23 0\n"
            "newpage\n"
            "moveto 0 186\n"
            "lineto 0 209\n"
            "state extent 209 margins 0 186 saved 0 0 angle 0 pen 0 209 buffer \"\"\n" },
        { "form feed on a screen", {}, { "LL 1", "FF", "LL 1" }, 0,
            kScreenStart
                + "lineto 3 0\n"
                  "lineto 6 0\n"
                  "state extent 6 margins 0 0 saved 0 0 angle 0 pen 6 0 buffer \"\"\n" },
        { "escapes and code pages", {}, { "TX \"q\" \\b\x01tab\ttab\x7f", "TX Ёж№ ═║╬░", "BT  lead" }, 0,
            kScreenStart
                + "text 0 0 120 \"\\\"q\\\" \\\\b\\x01tab\\x09tab\\x7f\"\n"
                  "moveto 120 0\n"
                  "text 120 0 64 \"Ёж№ -|+#\"\n"
                  "moveto 184 0\n"
                  "state extent 184 margins 0 0 saved 0 0 angle 0 pen 184 0 buffer \" lead\"\n" },
        { "an error ends every pass", { "--passes", "2" }, { "XP 10", "LL 5", "LM 2x", "LL 5" }, 1,
            kScreenStart
                + "moveto 37 0\n"
                  "lineto 55 0\n"
                  "error \"' 2x' is not a valid integer value\"\n"
                  "state extent 55 margins 0 0 saved 0 0 angle 0 pen 55 0 buffer \"\"\n"
                  "pass 2 dpi 96 96 offset 0 0 screen\n"
                  "clear 0 0 793 1123\n"
                  "moveto 0 0\n"
                  "penwidth 2\n"
                  "moveto 37 0\n"
                  "lineto 55 0\n"
                  "error \"' 2x' is not a valid integer value\"\n"
                  "state extent 55 margins 0 0 saved 0 0 angle 0 pen 55 0 buffer \"\"\n" },
        { "state carries over", { "--passes", "2" }, { "LL 10", "LM 10", "TD 45", "BT abc", "TB 1", "SP" }, 0,
            kScreenStart
                + "lineto 37 0\n"
                  "text 37 0 8 \"a\"\n"
                  "moveto 45 0\n"
                  "moveto 37 0\n"
                  "state extent 45 margins 37 0 saved 37 0 angle 45 pen 37 0 buffer \"bc\"\n"
                  "pass 2 dpi 96 96 offset 0 0 screen\n"
                  "clear 0 0 793 1123\n"
                  "moveto 37 0\n"
                  "penwidth 2\n"
                  "lineto 74 0\n"
                  "text 74 0 8 \"a\"\n"
                  "moveto 82 0\n"
                  "moveto 74 0\n"
                  "state extent 82 margins 37 0 saved 74 0 angle 45 pen 74 0 buffer \"bc\"\n" },
        { "scroll offsets", { "--scroll", "5,-7" }, { "XP 10", "YP 10" }, 0,
            "pass 1 dpi 96 96 offset 0 0 screen\n"
            "clear 0 0 793 1123\n"
            "moveto -5 7\n"
            "penwidth 2\n"
            "moveto 32 7\n"
            "moveto 32 44\n"
            "state extent 44 margins 0 0 saved 0 0 angle 0 pen 32 44 buffer \"\"\n" },
        { "sizes out of all reason", { "--dpi", "600" },
            { "TS 2147483647", "TX a", "TS 100000", "TS -100000", "TS 12" }, 0,
            "pass 1 dpi 600 600 offset 0 0 screen\n"
            "clear 0 0 4958 7017\n"
            "moveto 0 0\n"
            "penwidth 2\n"
            "font 2147483647 1\n"
            "text 0 0 1 \"a\"\n"
            "moveto 1 0\n"
            "font 100000 -833333\n"
            "font -100000 833333\n"
            "font 12 -100\n"
            "state extent 1 margins 0 0 saved 0 0 angle 0 pen 1 0 buffer \"\"\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RenderFixture f;
        const QString file = f.commandFile("trace.txt", row.lines);
        // The row's options go before the file name; an empty list adds nothing.
        const RenderRun r = f.run(QStringList { "--trace" } << row.args << file);
        // A wrong exit code does not stop the row, so the trace below is compared too and shows
        // where the run went astray.
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err;
        // The expected bytes are UTF-8 although the command file is not, and box-drawing
        // characters are expected as plain - | + #.
        EXPECT_EQ(r.out, row.trace);
    }
}
