// tessaglyph-render --print: the viewer's print path without its dialog, through the run's
// print server.

#include "printserver.h"
#include "renderprocess.h"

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

// The viewer's messages, exit status 1; a bad number prints the sheets drawn before it.
TEST_F(PrintCli, Errors)
{
    const auto [unknown, noJob] = print({ "--printer", "no-such-queue; rm -rf /" }, { "LL 10" });
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find(": Operation not supported on selected printer.\n"), std::string::npos)
        << unknown.err;
    EXPECT_EQ(noJob, 0);

    const auto [bad, partial] = print({}, { "LL 10", "FF", "LD x", "FF", "LL 5" });
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find(": ' x' is not a valid integer value.\n"), std::string::npos) << bad.err;
    ASSERT_NE(partial, 0);
    PrintServer::finishedJob(partial);
    EXPECT_EQ(m_render.pdfPages(PrintServer::submitted(partial)), 2);

    ASSERT_TRUE(PrintServer::command("cupsdisable", { "tessaglyph-pdf" }));
    const RenderRun stopped = print({}, { "LL 10" }).first;
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.err.find(": The job waits in the queue of tessaglyph-pdf, which is stopped.\n"),
        std::string::npos)
        << stopped.err;
    PrintServer::reset();
}
