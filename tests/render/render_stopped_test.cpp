// A run stopped at any moment leaves each output whole (the old file or the new) or absent,
// and no temporary; one killed outright may leave a hidden temporary, which the next run in
// that folder removes.

#include "renderprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Files = std::map<QString, QByteArray>; // name in the folder: bytes

Files filesIn(const QString& folder)
{
    Files files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = [&] {
            QFile file(folder + '/' + name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
    return files;
}

// Sheets enough for a run of a good part of a second, each with text and rules.
QStringList manySheets(const QString& word)
{
    QStringList lines;
    for (int sheet = 0; sheet < 24; ++sheet)
        lines << "LM 10"
              << "TM 10"
              << "TS 14"
              << "TX " + word << "LL 150"
              << "LD 200"
              << "FF";
    return lines;
}

// The bytes a file's run writes, whole, for each name.
Files converted(RenderFixture& f, const QString& file, const QString& folder, const QString& output)
{
    QDir(f.path(".")).mkpath(folder);
    const RenderRun r = f.run({ "--dpi", "300", "-o", f.path(folder + '/' + output), file });
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return filesIn(f.path(folder));
}

// A process id that no process has now: that of a child already reaped.
pid_t endedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

std::string hostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

} // namespace

TEST(RenderStopped, LeavesEachOutputWholeOrOld)
{
    struct Format {
        const char* output;
    };
    const Format formats[] = { { "sheet-%d.png" }, { "sheets.svg" }, { "sheets.pdf" } };
    const double moments[] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9 };
    const int stops[] = { SIGTERM, SIGINT, SIGKILL };
    for (const Format& format : formats) {
        RenderFixture f;
        const QString oldFile = f.commandFile("old.txt", manySheets("Old"));
        const QString newFile = f.commandFile("new.txt", manySheets("New"));
        const QString oneSheet = f.commandFile("one.txt", { "LL 10" });
        const Files oldOnes = converted(f, oldFile, "old", format.output);
        QElapsedTimer clock;
        clock.start();
        const Files newOnes = converted(f, newFile, "new", format.output);
        const qint64 runMs = clock.elapsed();
        ASSERT_EQ(oldOnes.size(), newOnes.size());
        for (size_t i = 0; i < std::size(moments); ++i) {
            const int sig = stops[i % std::size(stops)];
            SCOPED_TRACE(std::string(format.output) + " stopped at " + std::to_string(moments[i])
                + " by signal " + std::to_string(sig));
            const QString folder = "out" + QString::number(i);
            QDir(f.path(".")).mkpath(folder);
            for (const auto& [name, bytes] : oldOnes)
                f.rawFile(folder + '/' + name, bytes);
            const auto run = f.start({ "--dpi", "300", "-o", f.path(folder + '/' + format.output), newFile });
            std::this_thread::sleep_for(std::chrono::milliseconds(qint64(runMs * moments[i])));
            ::kill(static_cast<pid_t>(run->processId()), sig);
            ASSERT_TRUE(run->waitForFinished(60000));
            Files left = filesIn(f.path(folder));
            if (sig == SIGKILL) {
                // The next run in the folder removes what the killed one left.
                f.run({ "-o", f.path(folder + "/other.svg"), oneSheet });
                left = filesIn(f.path(folder));
                left.erase("other.svg");
            }
            for (const auto& [name, bytes] : left) {
                SCOPED_TRACE(name.toStdString());
                const auto old = oldOnes.find(name);
                const auto fresh = newOnes.find(name);
                EXPECT_TRUE((old != oldOnes.end() && old->second == bytes)
                    || (fresh != newOnes.end() && fresh->second == bytes))
                    << "neither the old file nor the new, " << bytes.size() << " bytes";
            }
        }
    }
}

// Hidden temporaries of this machine's ended runs are removed by the next run in their
// folder; those of a running process and of other machines are left.
TEST(RenderStopped, RemovesTemporariesOfEndedRunsOnly)
{
    struct Row {
        std::string name;
        bool removed;
    };
    const std::string host = hostName();
    const Row rows[] = {
        { ".tessaglyph-" + host + '.' + std::to_string(endedProcess()) + ".0.part", true },
        { ".tessaglyph-" + host + '.' + std::to_string(::getpid()) + ".3.part", false },
        { ".tessaglyph-elsewhere." + std::to_string(endedProcess()) + ".0.part", false },
        { ".tessaglyph-" + host + ".x.0.part", false },
        { ".tessaglyph-" + host + '.' + std::to_string(endedProcess()) + ".0.kept", false },
    };
    RenderFixture f;
    const QString file = f.commandFile("cmd.txt", { "LL 10" });
    QDir(f.path(".")).mkpath("out");
    for (const Row& row : rows)
        f.rawFile("out/" + QString::fromStdString(row.name), "partial");
    const RenderRun r = f.run({ "-o", f.path("out/cmd.png"), file });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QFile::exists(f.path("out/" + QString::fromStdString(row.name))), !row.removed);
    }
}
