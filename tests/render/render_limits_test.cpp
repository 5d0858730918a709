// --timeout and --max-memory: a file past its limit ends with its own message and exit
// status, writes no output and leaves no temporary; in a batch the other files go on.

#include "renderprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace {

// A command list of `lines` texts: some tens of megabytes in memory, and a pass of a good
// part of a second.
QString bigFile(RenderFixture& f, int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "TX " + QByteArray::number(i) + " a text kept in the command list for a while\r\nLX 1\r\n";
    return f.rawFile("big.txt", bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(RenderLimits, EachLimitAloneAndInABatch)
{
    struct Row {
        const char* name;
        QStringList limits;
        bool batch;
        const char* output; // the page record of a PNG holds every line's drawing
        int exit;
        std::string message;
        const char* status; // in the report
    };
    const Row rows[] = {
        { "time", { "--timeout", "1", "--passes", "100" }, false, "pdf", 3, "stopped after 1 s", "timeout" },
        { "memory", { "--max-memory", "64" }, false, "png", 4, "needs more than 64 MB", "memory" },
        // Long enough for the small file's run under the sanitizers, far too short for the big one's.
        { "time in a batch", { "--timeout", "5", "--passes", "100" }, true, "pdf", 3, "stopped after 5 s",
            "timeout" },
        { "memory in a batch", { "--max-memory", "64" }, true, "png", 4, "needs more than 64 MB", "memory" },
    };
    RenderFixture f;
    const QString big = bigFile(f, 400000);
    const QString small = f.commandFile("small.txt", { "LL 10" });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(f.path("out")).removeRecursively();
        QDir(f.path(".")).mkpath("out");
        QFile::remove(f.path("report.jsonl"));
        QStringList args = QStringList(row.limits)
            << "--report" << f.path("report.jsonl") << "-o" << f.path("out/%f.") + row.output << big;
        if (row.batch)
            args << small;
        const RenderRun r = f.run(args);
        EXPECT_EQ(r.exitCode, row.exit);
        EXPECT_EQ(r.err, "tessaglyph-render: " + big.toStdString() + ": " + row.message + ".\n");
        std::map<QString, QJsonObject> report;
        for (const QByteArray& line : readAll(f.path("report.jsonl")).split('\n')) {
            if (!line.isEmpty())
                report[QJsonDocument::fromJson(line).object()["file"].toString()]
                    = QJsonDocument::fromJson(line).object();
        }
        EXPECT_EQ(report[big]["status"].toString(), row.status);
        EXPECT_EQ(report[big]["exit"].toInt(), row.exit);
        EXPECT_EQ(report[big]["outputs"].toArray().size(), 0);
        if (row.batch) {
            EXPECT_EQ(report[small]["status"].toString(), "ok");
        }
        const QStringList left = QDir(f.path("out")).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, row.batch ? QStringList { QString("small.") + row.output } : QStringList {});
    }
}

// The limits the options take.
TEST(RenderLimits, RefusedValues)
{
    struct Row {
        QStringList args;
        const char* error;
    };
    const Row rows[] = {
        { { "--timeout", "0" }, "--timeout" },
        { { "--timeout", "x" }, "--timeout" },
        { { "--max-memory", "63" }, "--max-memory" },
        { { "--max-memory", "-1" }, "--max-memory" },
    };
    RenderFixture f;
    const QString file = f.commandFile("a.txt", { "LL 10" });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.join(' ').toStdString());
        const RenderRun r = f.run(QStringList(row.args) << "-o" << f.path("a.png") << file);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(row.error), std::string::npos) << r.err;
        EXPECT_FALSE(QFile::exists(f.path("a.png")));
    }
}
