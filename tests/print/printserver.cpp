/*
 * Steers the run's CUPS server through its command-line tools and the CUPS library, and reads back
 * what became of the jobs. Paths all derive from the directory in TESSAGLYPH_CUPS_DIR. A test
 * resets the queues, notes the newest job id, prints, and hands a higher id to the wait for the
 * job's end, whose attributes are parsed from ipptool's text.
 */
#include "printserver.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <cups/cups.h>

#include <gtest/gtest.h>

namespace {

struct Run {
    // Stays -1 for a program that did not start, ran out of time or crashed.
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        // Collects the killed child, so that the QProcess is not destroyed while its process still
        // runs.
        p.waitForFinished();
        r.err = "did not run";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString jobUri(int id)
{
    // The socket's path stands where a host name would, so its slashes are encoded: /tmp/cups.sock
    // becomes %2Ftmp%2Fcups.sock.
    return "ipp://" + QString::fromLatin1(QUrl::toPercentEncoding(PrintServer::socket())) + "/jobs/"
        + QString::number(id);
}

} // namespace

std::string PrintedJob::attribute(const std::string& name) const
{
    const auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}

bool PrintServer::available() { return !qEnvironmentVariableIsEmpty("TESSAGLYPH_CUPS_DIR"); }

QString PrintServer::directory() { return qEnvironmentVariable("TESSAGLYPH_CUPS_DIR"); }

QString PrintServer::socket() { return directory() + "/cups.sock"; }

bool PrintServer::command(const QString& program, const QStringList& args)
{
    const Run r = runProgram(program, args);
    EXPECT_EQ(r.exitCode, 0) << program.toStdString() << ": " << r.err.toStdString();
    return r.exitCode == 0;
}

void PrintServer::reset()
{
    cupsSetServer(nullptr); // back to the run's server, from CUPS_SERVER
    runProgram("cancel", { "-a" });
    // Not through command(), which would fail the test: the scratch queue is often not there to
    // delete.
    runProgram("lpadmin", { "-x", "tessaglyph-scratch" });
    for (const char* queue : { "tessaglyph-pdf", "tessaglyph-wide" }) {
        runProgram("cupsenable", { queue });
        runProgram("cupsaccept", { queue });
    }
    runProgram("lpadmin", { "-d", "tessaglyph-pdf" });
}

int PrintServer::newestJob()
{
    cups_job_t* jobs = nullptr;
    // Finished jobs are asked for too, as a short job may have ended already. A failed query gives
    // -1, which skips the loop and returns 0.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

PrintedJob PrintServer::finishedJob(int id)
{
    PrintedJob job;
    job.id = id;
    for (int attempt = 0; attempt < 300; ++attempt) {
        const Run r = runProgram("ipptool", { "-tv", jobUri(id), "get-job-attributes.test" });
        job.attributes.clear();
        for (const QString& line : r.out.split('\n')) {
            // "        copies (integer) = 2"
            const qsizetype eq = line.indexOf(" = ");
            const qsizetype paren = line.indexOf(" (");
            if (eq < 0 || paren < 0 || paren > eq)
                continue;
            job.attributes[line.left(paren).trimmed().toStdString()]
                = line.mid(eq + 3).trimmed().toStdString();
        }
        const std::string state = job.attribute("job-state");
        if (state == "completed" || state == "aborted" || state == "canceled")
            break;
        QThread::msleep(100);
    }
    // After 300 rounds without an end, the job carries the attributes last read.
    return job;
}

QString PrintServer::submitted(int id)
{
    // Job 42 is d00042-001.
    return directory() + QString("/spool/d%1-001").arg(id, 5, 10, QChar('0'));
}

QString PrintServer::output(const QString& queue) { return directory() + "/out/" + queue + ".pdf"; }
