// tessaglyph-render's exit status and messages.

#include "renderprocess.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// FILE in the arguments and the message stands for the command file of the row.
TEST(RenderCli, ExitStatusAndMessages)
{
    // passes counts the lines of standard output that begin with "pass "; err is the whole of
    // standard error, so one extra line there fails the row.
    struct Row {
        const char* name;
        QStringList args;
        QStringList lines;
        int exitCode;
        int passes; // pass lines of the trace
        std::string err;
    };
    // Status 1 goes with a fault in a file, its commands or the output folder, 2 with a usage
    // error. A malformed number does not stop the pass it is in: that row still traces one pass,
    // and with --passes 2 the same message comes twice.
    const Row rows[] = {
        { "fine", { "FILE" }, { "LL 10" }, 0, 1, "" },
        { "missing file", { "FILE.none" }, {}, 1, 0, "tessaglyph-render: FILE.none: File not found.\n" },
        { "missing directory", { "FILE/x/y" }, {}, 1, 0, "tessaglyph-render: FILE/x/y: Invalid filename.\n" },
        { "directory", { "/" }, {}, 1, 0, "tessaglyph-render: /: File access denied.\n" },
        { "malformed number", { "FILE" }, { "LM ж" }, 1, 1,
            "tessaglyph-render: FILE: ' ж' is not a valid integer value.\n" },
        { "every pass reports", { "--passes", "2", "FILE" }, { "LM" }, 1, 2,
            "tessaglyph-render: FILE: '' is not a valid integer value.\n"
            "tessaglyph-render: FILE: '' is not a valid integer value.\n" },
        { "image's folder missing", { "-o", "/nonexistent/x.png", "FILE" }, {}, 1, 0,
            "tessaglyph-render: /nonexistent: The output folder does not exist.\n" },
        { "document's folder missing", { "-o", "/nonexistent/x.pdf", "FILE" }, {}, 1, 0,
            "tessaglyph-render: /nonexistent: The output folder does not exist.\n" },
        { "offset on a screen", { "--offset", "1,1", "FILE" }, {}, 2, 0,
            "tessaglyph-render: --offset needs a printer surface.\n"
            "Try 'tessaglyph-render --help' for more information.\n" },
        { "no file", {}, {}, 2, 0,
            "tessaglyph-render: no command file given.\n"
            "Try 'tessaglyph-render --help' for more information.\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RenderFixture f;
        // Written for every row, even one that never names it: "FILE/x/y" needs a plain file where
        // a folder should be.
        const QString file = f.commandFile("cmd.txt", row.lines);
        // --trace gives the pass lines to count, and keeps the rows without -o from ending as
        // "nothing to do" with status 2.
        QStringList args { "--trace" };
        // A copy, since replace() changes the string in place and the row is const. "FILE.none"
        // becomes the real path with .none added, a file nobody made.
        for (QString arg : row.args)
            args << arg.replace("FILE", file);
        const RenderRun r = f.run(args);
        EXPECT_EQ(r.exitCode, row.exitCode);
        EXPECT_EQ(r.err, QString::fromStdString(row.err).replace("FILE", file).toStdString());
        // Without MultilineOption ^ matches only at the very start of the output, and the row of
        // two passes could not count 2.
        EXPECT_EQ(QString::fromStdString(r.out).count(
                      QRegularExpression("^pass ", QRegularExpression::MultilineOption)),
            row.passes);
    }
}

TEST(RenderCli, HelpAndVersion)
{
    RenderFixture f;
    const RenderRun help = f.run({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    // rfind() from position 0 can match only there, so this tests the beginning and leaves the
    // rest of the text free.
    EXPECT_EQ(help.out.rfind("Usage: tessaglyph-render [OPTIONS] FILE...\n", 0), 0u);
    const RenderRun version = f.run({ "--version" });
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("tessaglyph-render ", 0), 0u);
}

// Without -o, --check, --print or --trace a run would do nothing: a usage error.
TEST(RenderCli, NothingToDo)
{
    RenderFixture f;
    const RenderRun r = f.run({ f.commandFile("cmd.txt", { "LL 10" }) });
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
        "tessaglyph-render: nothing to do: no -o, --check, --print or --trace.\n"
        "Try 'tessaglyph-render --help' for more information.\n");
}

// A run that goes well says nothing on standard error, whether or not the session has a
// runtime folder (cron, a service) for Qt to complain of; a batch neither.
TEST(RenderCli, QuietStandardError)
{
    const char* outputs[] = { "page.png", "page.pdf", "page.svg", "sheet-%d.png", "%f.pdf" };
    for (const bool runtimeDir : { true, false }) {
        for (const char* output : outputs) {
            SCOPED_TRACE(std::string(output) + (runtimeDir ? "" : " without XDG_RUNTIME_DIR"));
            RenderFixture f;
            // Must come before the run. In the other case the variable stays as the fixture has
            // it; nothing here sets it.
            if (!runtimeDir)
                f.unsetEnv("XDG_RUNTIME_DIR");
            QStringList args { "-o", f.path(output),
                f.commandFile("a.txt", { "TS 12", "TX Привет", "FF", "LL 10" }) };
            // %f stands for the input's name, so two inputs get a.pdf and b.pdf; this row alone is
            // the batch.
            if (QString(output).contains("%f"))
                args << f.commandFile("b.txt", { "LD 10" });
            const RenderRun r = f.run(args);
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_EQ(r.err, "");
        }
    }
}
