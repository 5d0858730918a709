// tessaglyph-render --check: every line that would stop a pass, numbered as in the file.

#include "renderprocess.h"

#include <gtest/gtest.h>

namespace {

// The number columns of "LL 5" followed by blanks to beyond the reader's 1024 characters.
std::string longNumberMessage() { return "' 5" + std::string(98, ' ') + "' is not a valid integer value."; }

} // namespace

// FILE in the expected output stands for the path of the row's file.
TEST(RenderCheck, ReportsEveryFaultWithItsLine)
{
    // One run of the checker: the bytes of the input file, the option it is checked with, and the
    // exact result expected.
    struct Row {
        const char* name;
        // "--check" reports errors only, so a dropped line passes in silence. "--check=all" adds
        // the warnings and puts their count in the summary line.
        const char* level;
        QByteArray bytes;
        // 1 as soon as one error is found; warnings and hints alone leave it 0.
        int exitCode;
        // The whole output, compared to the last character: hints first, then findings in line
        // order, then the summary, whose nouns follow their counts ("1 entry", "2 entries").
        std::string out;
    };
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the E of ELF is one. The length is given because the bytes contain zeros, at which a plain
    // conversion from a literal would stop: 1 + 3 + 3 + 5 + 2 = 14.
    const QByteArray program("\x7f"
                             "ELF\x02\x01\x01\0\0\0\0\0\r\n",
        14);
    const Row rows[] = {
        { "clean", "--check", "LM 10\r\nLL 100\r\nFF\r\nLD 3\r\nFF\r\n", 0,
            "FILE: 5 entries, 0 errors, 2 sheets, extent 100 mm\n" },
        { "errors around dropped lines", "--check",
            "LM 10\r\nX\r\n  LL 5\r\nLL x\r\n\r\nTS 1 2\r\nFF\r\nLD $\r\nLD 3\r\n", 1,
            "FILE:4: ' x' is not a valid integer value.\n"
            "FILE:6: ' 1 2' is not a valid integer value.\n"
            "FILE:8: ' $' is not a valid integer value.\n"
            "FILE: 6 entries, 3 errors, 2 sheets, extent 10 mm\n" },
        { "a lone LF ends no line", "--check", "LM 1\nLL y\r\nLL q\r\n", 1,
            "FILE:1: ' 1\nLL y' is not a valid integer value.\n"
            "FILE:2: ' q' is not a valid integer value.\n"
            "FILE: 2 entries, 2 errors, 1 sheet, extent 0 mm\n" },
        { "CR alone, no last line end", "--check", "LM z\rLL 1\rTS w", 1,
            "FILE:1: ' z' is not a valid integer value.\n"
            "FILE:3: ' w' is not a valid integer value.\n"
            "FILE: 3 entries, 2 errors, 1 sheet, extent 1 mm\n" },
        { "Ctrl-Z cuts its line and ends the file", "--check", "LL 1\r\n\r\nLL q\x1ALL w\r\nLL e\r\n", 1,
            "FILE:3: ' q' is not a valid integer value.\n"
            "FILE: 2 entries, 1 error, 1 sheet, extent 1 mm\n" },
        { "a long line is one line", "--check", "LL 5" + QByteArray(1100, ' ') + "\r\nLL z\r\n", 1,
            "FILE:1: " + longNumberMessage()
                + "\nFILE:2: ' z' is not a valid integer value.\n"
                  "FILE: 2 entries, 2 errors, 1 sheet, extent 0 mm\n" },
        { "warnings in line order", "--check=all",
            "XX 5\r\n LL 5\r\nLL q\r\n\tTX a\r\nHello world\r\n#LL 5\r\nQQ\r\n", 1,
            "FILE:1: warning: unknown command 'XX'\n"
            "FILE:2: warning: command 'LL' not in column 1 is ignored\n"
            "FILE:3: ' q' is not a valid integer value.\n"
            "FILE:4: warning: command 'TX' not in column 1 is ignored\n"
            "FILE:7: warning: unknown command 'QQ'\n"
            "FILE: 7 entries, 1 error, 4 warnings, 1 sheet, extent 0 mm\n" },
        { "warnings alone pass", "--check=all", "xx\r\n", 0,
            "FILE:1: warning: unknown command 'xx'\nFILE: 1 entry, 0 errors, 1 warning, 1 sheet, extent "
            "0 mm\n" },
        // A file that is not what the reader expects gets a line of advice before the
        // findings it explains, at both levels; the findings and the exit status stay.
        { "LF line ends", "--check", "LM 10\nLL 5\n", 1,
            "FILE: hint: lines end at CR or CR LF: this file has none, so it is one line\n"
            "FILE:1: ' 10\nLL 5\n' is not a valid integer value.\n"
            "FILE: 1 entry, 1 error, 1 sheet, extent 0 mm\n" },
        { "UTF-8 text", "--check=all", "TX \xd0\x9f\xd1\x80\xd0\xb8\r\n", 0,
            "FILE: hint: the text looks like UTF-8; the reader takes the DOS code page 866\n"
            "FILE: 1 entry, 0 errors, 0 warnings, 1 sheet, extent 12 mm\n" },
        { "a program", "--check=all", program, 0,
            "FILE: hint: this does not look like a drawing-command file\n"
            "FILE: 1 entry, 0 errors, 0 warnings, 1 sheet, extent 0 mm\n" },
        { "Cyrillic in code page 866", "--check=all", "TX \x8f\xe0\xa8\xa2\xa5\xe2\r\n", 0,
            "FILE: 1 entry, 0 errors, 0 warnings, 1 sheet, extent 12 mm\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RenderFixture f;
        // Written as raw bytes, since line ends, Ctrl-Z and the encoding are what the rows are
        // about.
        const QString file = f.rawFile("cmd.txt", row.bytes);
        const RenderRun r = f.run({ row.level, file });
        EXPECT_EQ(r.exitCode, row.exitCode);
        // Every "FILE" in the text is replaced, case-sensitively, so a row's messages must not
        // contain that word in capitals for another reason.
        EXPECT_EQ(r.out, QString::fromStdString(row.out).replace("FILE", file).toStdString());
        // Findings belong to the output; even a file full of errors leaves the error stream empty.
        EXPECT_EQ(r.err, "");
    }
}

TEST(RenderCheck, StandardInputAndUnreadableFiles)
{
    RenderFixture f;
    // With "-" as the file name the commands come from the piped text, and "-" also stands where
    // the path would in the findings.
    const RenderRun piped = f.run({ "--check", "-" }, "LL 1\r\nLL b\r\n");
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_EQ(
        piped.out, "-:2: ' b' is not a valid integer value.\n-: 2 entries, 1 error, 1 sheet, extent 1 mm\n");
    // Nothing was written under this name, so opening it has to fail.
    const RenderRun missing = f.run({ "--check", f.path("none.txt") });
    EXPECT_EQ(missing.exitCode, 1);
    // Without input there is no summary either. The exit status is 1 as for a faulty file, so the
    // two cases differ only in which stream carries the message.
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "tessaglyph-render: " + f.path("none.txt").toStdString() + ": File not found.\n");
}
