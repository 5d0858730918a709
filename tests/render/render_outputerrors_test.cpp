// Outputs that cannot be written: each fault said once, naming the file and the system's
// reason; a missing folder said before anything is written.

#include "renderprocess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// The fixture's path of `name`, as the messages give it.
std::string at(const RenderFixture& f, const char* name) { return f.path(name).toStdString(); }

} // namespace

TEST(RenderOutputErrors, NameTheFileAndTheReason)
{
    struct Row {
        const char* name;
        QStringList paths; // in the fixture's folder: the output, then the command files
        std::function<void(RenderFixture&)> arrange;
        std::function<std::string(const RenderFixture&)> err;
        QString notWritten;
    };
    const auto nothing = [](RenderFixture&) {};
    const Row rows[] = {
        { "a batch's folder missing, said once", { "pdf/%f.pdf", "a.txt", "b.txt" }, nothing,
            [](const RenderFixture& f) {
                return "tessaglyph-render: " + at(f, "pdf") + ": The output folder does not exist.\n";
            },
            "pdf" },
        { "folders of each file", { "%f/x.svg", "a.txt", "b.txt" }, nothing,
            [](const RenderFixture& f) {
                return "tessaglyph-render: " + at(f, "a") + ": The output folder does not exist.\n"
                    + "tessaglyph-render: " + at(f, "b") + ": The output folder does not exist.\n";
            },
            "a" },
        { "a file where the folder should be", { "a.txt/x.png", "a.txt" }, nothing,
            [](const RenderFixture& f) {
                return "tessaglyph-render: " + at(f, "a.txt") + ": Not a directory.\n";
            },
            "" },
        { "a batch's file that is a folder", { "out/%f.pdf", "a.txt", "b.txt" },
            [](RenderFixture& f) { QDir(f.path(".")).mkpath("out/b.pdf"); },
            [](const RenderFixture& f) {
                return "tessaglyph-render: " + at(f, "out/b.pdf") + ": Is a directory.\n";
            },
            "" },
        { "full disk, image", { "full.png", "a.txt" },
            [](RenderFixture& f) { QFile::link("/dev/full", f.path("full.png")); },
            [](const RenderFixture& f) {
                return "tessaglyph-render: " + at(f, "full.png") + ": No space left on device.\n";
            },
            "" },
        { "full disk, drawing", { "full.svg", "a.txt" },
            [](RenderFixture& f) { QFile::link("/dev/full", f.path("full.svg")); },
            [](const RenderFixture& f) {
                return "tessaglyph-render: " + at(f, "full.svg") + ": No space left on device.\n";
            },
            "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RenderFixture f;
        f.commandFile("a.txt", { "LL 10", "TX a" });
        f.commandFile("b.txt", { "LD 10", "TX b" });
        row.arrange(f);
        QStringList args { "--dpi", "1200", "-o" }; // a PNG page past its file's buffer
        for (const QString& name : row.paths)
            args << f.path(name);
        const RenderRun r = f.run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, row.err(f));
        if (!row.notWritten.isEmpty()) {
            EXPECT_FALSE(QFile::exists(f.path(row.notWritten)));
        }
    }
}

// A file-size limit stops the output at its limit, said with the system's reason; the PDF
// engine's short write is found all the same. (A PNG page needs the limit above its bands'
// scratch memory, which counts as a file; a full disk stands for it above.)
TEST(RenderOutputErrors, FileSizeLimit)
{
    for (const char* output : { "big.pdf", "big.svg" }) {
        SCOPED_TRACE(output);
        RenderFixture f;
        const QString file = f.commandFile("cmd.txt", { "TS 30", "TX Limits", "LL 100", "TT turned" });
        f.limitFileSize(200);
        const RenderRun r = f.run({ "--dpi", "300", "-o", f.path(output), file });
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "tessaglyph-render: " + at(f, output) + ": File too large.\n");
    }
}

// Standard output on a full disk: "-" and the system's reason.
TEST(RenderOutputErrors, StandardOutputFull)
{
    RenderFixture f;
    const QString file = f.commandFile("cmd.txt", { "LL 10" });
    f.sendStandardOutputTo("/dev/full");
    const RenderRun r = f.run({ "-o", "-", "--format", "png", file });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tessaglyph-render: -: No space left on device.\n");
}

// A folder the user may not write to. Root writes there all the same.
TEST(RenderOutputErrors, ReadOnlyFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "run as root, which writes into a read-only folder all the same";
    RenderFixture f;
    const QString file = f.commandFile("cmd.txt", { "LL 10" });
    ASSERT_TRUE(QDir(f.path(".")).mkpath("locked"));
    QFile::setPermissions(f.path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    for (const char* output : { "locked/x.png", "locked/x.pdf", "locked/x.svg" }) {
        SCOPED_TRACE(output);
        const RenderRun r = f.run({ "-o", f.path(output), file });
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "tessaglyph-render: " + at(f, output) + ": Permission denied.\n");
    }
    QFile::setPermissions(
        f.path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
