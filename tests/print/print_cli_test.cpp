// tessaglyph-render --print: the viewer's print path without its dialog, through the run's
// print server.

#include "ink.h"
#include "printer.h"
#include "printserver.h"
#include "renderprocess.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PrintCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrintServer::available())
            GTEST_SKIP() << "no print server (scripts/cups-server) in this run";
        PrintServer::reset();
    }

    // Runs --print with `args` on a file of `lines`; returns the run and the id of the job
    // it sent, 0 when none.
    std::pair<RenderRun, int> print(const QStringList& args, const QStringList& lines)
    {
        const int before = PrintServer::newestJob();
        const QString file = m_render.commandFile("page.txt", lines);
        RenderRun r = m_render.run(QStringList { "--print" } << args << file);
        const int id = PrintServer::newestJob();
        return { r, id == before ? 0 : id };
    }

    RenderFixture m_render;
};

// A print server of the test's own (scripts/cups-server), to be emptied or stopped.
class OwnServer {
public:
    explicit OwnServer(const QString& dir)
        : m_dir(dir)
    {
        script("start");
    }
    ~OwnServer() { script("stop"); }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    QString socket() const { return m_dir + "/cups.sock"; }
    void removeQueues() const
    {
        for (const char* queue : { "tessaglyph-pdf", "tessaglyph-wide" })
            PrintServer::command("lpadmin", { "-h", socket(), "-x", queue });
    }
    void stop() const { script("stop"); }

private:
    void script(const char* action) const
    {
        PrintServer::command(TESSAGLYPH_SOURCE_DIR "/scripts/cups-server", { action, m_dir });
    }

    QString m_dir;
};

} // namespace

// The copies go to the print system as the job's copies; each sheet is once in the document.
TEST_F(PrintCli, CopiesAndPages)
{
    struct Row {
        const char* name;
        QStringList args;
        QString queue;
        int copies;
    };
    const Row rows[] = {
        { "default printer, one copy", {}, "tessaglyph-pdf", 1 },
        { "named printer, three copies", { "--printer", "tessaglyph-wide", "--copies", "3" },
            "tessaglyph-wide", 3 },
        { "more copies than the viewer offers", { "--copies=7" }, "tessaglyph-pdf", 7 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [run, id] = print(row.args, { "LL 10", "FF", "LD 10", "FF", "TX end" });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_NE(id, 0);
        const PrintedJob job = PrintServer::finishedJob(id);
        EXPECT_EQ(job.attribute("job-state"), "completed");
        EXPECT_EQ(job.has("copies") ? std::stoi(job.attribute("copies")) : 1, row.copies);
        EXPECT_EQ(m_render.pdfPages(PrintServer::submitted(job.id)), 3);
        EXPECT_EQ(m_render.pdfPages(PrintServer::output(row.queue)), 3 * row.copies);
    }
}

// The viewer's messages, exit status 1; a bad number prints the sheets drawn before it. A
// printer name the print system does not know is said with the names it knows.
TEST_F(PrintCli, Errors)
{
    const auto [unknown, noJob] = print({ "--printer", "no-such-queue; rm -rf /" }, { "LL 10" });
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find(": no printer named no-such-queue; rm -rf /; the printers known: "
                               "tessaglyph-pdf, tessaglyph-wide.\n"),
        std::string::npos)
        << unknown.err;
    EXPECT_EQ(noJob, 0);

    const auto [bad, partial] = print({}, { "LL 10", "FF", "LD x", "FF", "LL 5" });
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find(": ' x' is not a valid integer value. The sheets before it were printed.\n"),
        std::string::npos)
        << bad.err;
    ASSERT_NE(partial, 0);
    PrintServer::finishedJob(partial);
    EXPECT_EQ(m_render.pdfPages(PrintServer::submitted(partial)), 2);

    PrintServer::reset();
}

// A job that a stopped queue takes waits there and prints once the queue is resumed: as
// with lp, the run succeeds and says on standard error where the job waits.
TEST_F(PrintCli, StoppedQueueTakesTheJob)
{
    ASSERT_TRUE(PrintServer::command("cupsdisable", { "tessaglyph-pdf" }));
    const auto [stopped, id] = print({}, { "LL 10" });
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
    EXPECT_NE(stopped.err.find(": The job waits in the queue of tessaglyph-pdf, which is stopped.\n"),
        std::string::npos)
        << stopped.err;
    EXPECT_NE(id, 0);
    PrintServer::reset();
}

// The options that only make sense for a pass of one's own are refused with --print, as
// --dpi is: a usage error, and no job.
TEST_F(PrintCli, OptionsThatPrintingRefuses)
{
    const QStringList rows[] = { { "--passes", "2" }, { "--trace" }, { "--scroll", "5,5" } };
    for (const QStringList& args : rows) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto [run, id] = print(args, { "LL 10" });
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("Try 'tessaglyph-render --help'"), std::string::npos) << run.err;
        EXPECT_EQ(id, 0);
    }
}

// Printers but no default, a common state of a desktop: the first printer prints.
TEST_F(PrintCli, NoDefaultPrinterTakesTheFirst)
{
    PrintServer::command("lpadmin",
        { "-p", "tessaglyph-scratch", "-E", "-v", "file://" + PrintServer::directory() + "/out/scratch.pdf",
            "-P", "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd" });
    PrintServer::command("lpadmin", { "-d", "tessaglyph-scratch" });
    PrintServer::command("lpadmin", { "-x", "tessaglyph-scratch" });
    const auto [run, id] = print({}, { "LL 10" });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_NE(id, 0);
    EXPECT_NE(
        PrintServer::finishedJob(id).attribute("job-printer-uri").find("tessaglyph-pdf"), std::string::npos);
    PrintServer::reset();
}

// A command-line job is named after its file, so that jobs can be told apart in the queue.
TEST_F(PrintCli, JobNamedAfterTheFile)
{
    const auto [run, id] = print({}, { "LL 10" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_NE(id, 0);
    EXPECT_EQ(PrintServer::finishedJob(id).attribute("job-name"), "page.txt");
}

// Text before any TS prints at the viewer's start size, 8 points (its -13 pixel font of the
// stored layout on a 96 dpi screen), as the viewer's Print prints it.
TEST_F(PrintCli, StartsFromTheViewersFont)
{
    const auto [run, id] = print({}, { "XP 10", "YP 10", "TX H" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_NE(id, 0);
    PrintServer::finishedJob(id);
    const int dpi = Printer::instance().selected().resolution();
    Printer::instance().release();
    const int em = 8 * dpi / 72;
    const QPoint cell(18 * dpi / 72 + 10 * 10 * dpi / 254, 36 * dpi / 72 + 10 * 10 * dpi / 254);
    const QRect area(cell, QSize(2 * em, 2 * em));
    const QRect h = inkBounds(m_render.rasterisePdf(PrintServer::submitted(id), 1, dpi, area));
    QFont face("Courier New");
    face.setPixelSize(em);
    EXPECT_NEAR(h.height(), QFontMetricsF(face).capHeight(), 2.0);
}

// Printing that cannot begin says why: the print server that is set up does not answer, or
// it knows no printer of the name given. With no print server at all, or one without
// queues, there is no default printer, as the viewer says.
TEST_F(PrintCli, ErrorsSayWhatHappened)
{
    QTemporaryDir dir;
    OwnServer own(dir.path() + "/cups");
    own.removeQueues();
    struct Row {
        const char* name;
        QStringList args;
        std::string message;
    };
    const auto expect = [this](const QString& server, const std::vector<Row>& rows) {
        m_render.setEnv("CUPS_SERVER", server);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const auto [run, id] = print(row.args, { "LL 10" });
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err,
                "tessaglyph-render: " + m_render.path("page.txt").toStdString() + ": " + row.message + ".\n");
        }
    };
    expect(own.socket(),
        { { "no queues, default printer", {}, "There is no default printer currently selected" },
            { "no queues, a name", { "--printer", "office" },
                "no printer named office; the print system knows none" } });
    own.stop();
    expect(own.socket(),
        { { "stopped, default printer", {}, "The print system cannot be reached" },
            { "stopped, a name", { "--printer", "office" }, "The print system cannot be reached" } });
    expect("/nonexistent/cups.sock",
        { { "no print server, default printer", {}, "There is no default printer currently selected" },
            { "no print server, a name", { "--printer", "office" },
                "no printer named office; the print system knows none" } });
}
