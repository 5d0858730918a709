// The progress line of tessaglyph-render: its rules with a clock of the test's own, and the
// real program through a pseudo-terminal and with standard error a pipe.

#include "progressline.h"
#include "renderprocess.h"

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

// Carriage return, then the terminal sequence that erases to the end of the line.
const std::string kClear = "\r\033[K";

// Time moves only when a test adds to now, so the limits can be checked to the millisecond without
// sleeping. The function from clock() keeps a pointer to this object, which must therefore outlive
// the progress line and stay where it is.
struct FakeClock {
    TimePoint now;
    ProgressLine::Clock clock()
    {
        return [this] { return now; };
    }
};

} // namespace

TEST(ProgressLine, ShownAfterTheDelayThrottledAndCleared)
{
    FakeClock t;
    std::ostringstream out;
    {
        // The first duration is the wait before anything is drawn, the second the least time
        // between two drawings. Both limits are inclusive: nothing shows at 999 ms but the line
        // shows at 1000, and after it 249 ms is too soon and 250 is enough.
        ProgressLine line(out, ProgressLine::Mode::Show, { 1000ms, 250ms }, t.clock());
        line.setSheets(1);
        line.setLines(0, 4096);
        line.update();
        t.now += 999ms;
        line.update();
        EXPECT_EQ(out.str(), "") << "nothing before the delay";
        t.now += 1ms;
        line.setLines(1024, 4096);
        line.update();
        EXPECT_EQ(out.str(), kClear + "tessaglyph-render: sheets 1, lines 1024/4096");
        t.now += 249ms;
        line.setLines(2048, 4096);
        line.update();
        EXPECT_EQ(out.str(), kClear + "tessaglyph-render: sheets 1, lines 1024/4096") << "throttled";
        t.now += 1ms;
        // The line count set during the throttled call is not lost: the next drawing shows 2048
        // together with the new sheet count.
        line.setSheets(2);
        line.update();
        EXPECT_EQ(out.str(),
            kClear + "tessaglyph-render: sheets 1, lines 1024/4096" + kClear
                + "tessaglyph-render: sheets 2, lines 2048/4096");
        // Emptied so that the check after the block sees only what the destructor writes.
        out.str("");
    }
    EXPECT_EQ(out.str(), kClear) << "cleared at the end";
}

TEST(ProgressLine, MessagesGetLinesOfTheirOwn)
{
    FakeClock t;
    std::ostringstream out;
    ProgressLine line(out, ProgressLine::Mode::Show, { 0ms, 250ms }, t.clock());
    line.setFiles(1, 3);
    line.update();
    // The first message erases the line on show. The second finds none, so no clear sequence comes
    // before it.
    line.messages() << "tessaglyph-render: a: first.\n";
    line.messages() << "tessaglyph-render: b: "
                    << "second.\n";
    t.now += 250ms;
    line.setFiles(2, 3);
    line.update();
    line.clear();
    EXPECT_EQ(out.str(),
        kClear + "tessaglyph-render: files 1/3" + kClear + "tessaglyph-render: a: first.\n"
            + "tessaglyph-render: b: second.\n" + kClear + "tessaglyph-render: files 2/3" + kClear);
}

TEST(ProgressLine, OffAndClearOnlyModes)
{
    FakeClock t;
    {
        SCOPED_TRACE("not a terminal");
        std::ostringstream out;
        {
            // With both durations 0 a line would show at the first update, so the output proves
            // that this mode draws nothing and clears nothing, not even when destroyed.
            ProgressLine line(out, ProgressLine::Mode::Off, { 0ms, 0ms }, t.clock());
            line.setLines(0, 10);
            line.update();
            line.messages() << "message\n";
        }
        EXPECT_EQ(out.str(), "message\n");
    }
    {
        SCOPED_TRACE("a run of a batch, whose line is the batch's");
        std::ostringstream out;
        // This mode never draws, yet it clears before a message, because a line drawn by the batch
        // may be standing on the same terminal.
        ProgressLine line(out, ProgressLine::Mode::ClearBeforeMessages, { 0ms, 0ms }, t.clock());
        line.update();
        EXPECT_EQ(out.str(), "");
        line.messages() << "message\n";
        EXPECT_EQ(out.str(), kClear + "message\n");
    }
}

namespace {

// A command file long enough for several reports of the pass.
QStringList longFile()
{
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << (i % 2 ? "LX 1" : "LY 1");
    return lines;
}

// Runs tessaglyph-render on a pseudo-terminal; returns what the terminal got.
std::string runOnTerminal(const std::vector<std::string>& args, int& status)
{
    int master = -1;
    // The child gets the new terminal as its standard input, output and error, so the parent reads
    // both output streams, mixed, from master.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ::setenv("TESSAGLYPH_RENDER_PROGRESS_DELAY_MS", "0", 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The pointers refer to strings in args, which live until execv replaces the process. If
        // that fails, the exit status 127 fails the callers' checks.
        std::vector<char*> argv { const_cast<char*>(TESSAGLYPH_RENDER_PATH) };
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(TESSAGLYPH_RENDER_PATH, argv.data());
        ::_exit(127);
    }
    std::string got;
    // Leaves status as the caller set it; -1 does not count as a normal exit for WIFEXITED.
    if (pid < 0)
        return got;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a child that fills the
    // terminal's buffer would block in its write and waitpid would never return.
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // EIO once the program has closed the terminal
        got.append(buffer, static_cast<size_t>(n));
    }
    ::close(master);
    ::waitpid(pid, &status, 0);
    return got;
}

} // namespace

TEST(RenderProgress, ShownOnATerminalAndCleared)
{
    RenderFixture fixture;
    const std::string file = fixture.commandFile("long.txt", longFile()).toStdString();
    // The bad command comes after 5000 good lines, so the progress line is already on show when
    // the error arrives. It also makes the total 5001.
    const std::string bad = fixture.commandFile("bad.txt", QStringList(longFile()) << "LM x").toStdString();
    {
        SCOPED_TRACE("one file");
        int status = -1;
        const std::string got = runOnTerminal({ "-o", fixture.path("long.png").toStdString(), file }, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;
        EXPECT_NE(got.find(kClear + "tessaglyph-render: sheets 1, lines 0/5000"), std::string::npos) << got;
        EXPECT_TRUE(got.ends_with(kClear)) << got;
    }
    {
        SCOPED_TRACE("an error after the line was shown gets a line of its own");
        int status = -1;
        const std::string got = runOnTerminal({ "-o", fixture.path("bad.png").toStdString(), bad }, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << got;
        // The program writes a plain newline; the terminal turns it into \r\n. The clear sequence
        // directly before the message shows that the progress line was erased first.
        const std::string message
            = kClear + "tessaglyph-render: " + bad + ": ' x' is not a valid integer value.\r\n";
        EXPECT_NE(got.find("tessaglyph-render: sheets 1, lines 0/5001"), std::string::npos) << got;
        EXPECT_NE(got.find(message), std::string::npos) << got;
    }
    {
        SCOPED_TRACE("a batch shows its files");
        int status = -1;
        const std::string got
            = runOnTerminal({ "-o", fixture.path("%f.png").toStdString(), file, bad }, status);
        // One failed file is enough for the whole batch to exit with 1, although long.txt renders.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << got;
        EXPECT_NE(got.find(kClear + "tessaglyph-render: files 1/2"), std::string::npos) << got;
        EXPECT_NE(got.find("' x' is not a valid integer value."), std::string::npos) << got;
        EXPECT_TRUE(got.ends_with(kClear)) << got;
    }
}

TEST(RenderProgress, NothingExtraWhenStderrIsNotATerminal)
{
    RenderFixture fixture;
    // Set in the test's own process, for the programs it starts to inherit. Without a delay a
    // progress line would show at once, so an empty standard error means that it is off, not that
    // the run was too quick. It is unset before the checks so that later tests do not see it.
    qputenv("TESSAGLYPH_RENDER_PROGRESS_DELAY_MS", "0");
    const QString file = fixture.commandFile("long.txt", longFile());
    const QString bad = fixture.commandFile("bad.txt", QStringList(longFile()) << "LM x");
    const RenderRun fine = fixture.run({ "-o", fixture.path("long.png"), file });
    const RenderRun failed = fixture.run({ "-o", fixture.path("bad.png"), bad });
    const RenderRun batch = fixture.run({ "-o", fixture.path("%f.png"), file, bad });
    qunsetenv("TESSAGLYPH_RENDER_PROGRESS_DELAY_MS");
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_EQ(fine.err, "");
    const std::string message
        = "tessaglyph-render: " + bad.toStdString() + ": ' x' is not a valid integer value.\n";
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, message);
    EXPECT_EQ(batch.exitCode, 1);
    // The same text as from the single run: the batch adds no clear sequence, no file count and
    // nothing about the file that went well.
    EXPECT_EQ(batch.err, message);
}
