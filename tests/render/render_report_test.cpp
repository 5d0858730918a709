// --report and --check-format json: lines that scripts parse, read back here as JSON.

#include "renderprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each line of `text` as a JSON object; a line that is not one fails the test.
std::vector<QJsonObject> jsonLines(const QByteArray& text)
{
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_TRUE(doc.isObject()) << error.errorString().toStdString() << ": " << line.toStdString();
        objects.push_back(doc.object());
    }
    return objects;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A batch of good, failing and unreadable files, one of them with a name JSON must escape:
// one line each, added to what the report held.
TEST(RenderReport, ALineForEachFileOfABatch)
{
    struct Row {
        QString name; // in the fixture's folder; empty lines: the file does not exist
        QStringList lines;
        const char* status;
        int exit;
        const char* message;
        int sheets;
        int entries;
        int errors;
        QStringList outputs; // in the fixture's folder
    };
    const Row rows[] = {
        { "good.txt", { "LL 10", "FF", "TX Hi" }, "ok", 0, "", 2, 3, 0, { "out/good.pdf" } },
        { "bad.txt", { "LL 10", "LL ?" }, "failed", 1, "' ?' is not a valid integer value.", 1, 2, 1,
            { "out/bad.pdf" } },
        { "missing.txt", {}, "failed", 1, "File not found.", 0, 0, 0, {} },
        { "say \"hi\"\\.txt", { "LD 10" }, "ok", 0, "", 1, 1, 0, { "out/say \"hi\"\\.pdf" } },
    };
    RenderFixture f;
    f.rawFile("report.jsonl", "{\"file\": \"an earlier batch\"}\n");
    QDir(f.path(".")).mkpath("out");
    QStringList args { "--report", f.path("report.jsonl"), "-o", f.path("out/%f.pdf") };
    for (const Row& row : rows) {
        if (!row.lines.isEmpty())
            f.commandFile(row.name, row.lines);
        args << f.path(row.name);
    }
    const RenderRun r = f.run(args);
    EXPECT_EQ(r.exitCode, 1);
    std::vector<QJsonObject> lines = jsonLines(bytesOf(f.path("report.jsonl")));
    ASSERT_EQ(lines.size(), std::size(rows) + 1);
    EXPECT_EQ(lines.front()["file"].toString(), "an earlier batch");
    std::map<QString, QJsonObject> byFile;
    for (size_t i = 1; i < lines.size(); ++i)
        byFile[lines[i]["file"].toString()] = lines[i];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QJsonObject line = byFile[f.path(row.name)];
        EXPECT_EQ(line["status"].toString(), row.status);
        EXPECT_EQ(line["exit"].toInt(-1), row.exit);
        EXPECT_EQ(line["message"].toString(), row.message);
        EXPECT_EQ(line["sheets"].toInt(-1), row.sheets);
        EXPECT_EQ(line["entries"].toInt(-1), row.entries);
        EXPECT_EQ(line["errors"].toInt(-1), row.errors);
        QStringList outputs;
        for (const QString& name : row.outputs)
            outputs << f.path(name);
        EXPECT_EQ(line["outputs"].toVariant().toStringList(), outputs);
        EXPECT_GE(line["seconds"].toDouble(-1), 0.0);
        EXPECT_GT(line["peak_memory_kb"].toInt(), 0);
    }
}

// With -o -, standard output is the output; the report goes to its file all the same.
TEST(RenderReport, StandardOutputAsTheOutput)
{
    RenderFixture f;
    const QString file = f.commandFile("a.txt", { "LL 10" });
    f.sendStandardOutputTo(f.path("a.png"));
    const RenderRun r = f.run({ "--report", f.path("report.jsonl"), "-o", "-", "--format", "png", file });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<QJsonObject> lines = jsonLines(bytesOf(f.path("report.jsonl")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["outputs"].toVariant().toStringList(), QStringList { "-" });
}

// --check-format json: a finding a line, then the summary, parsed back.
TEST(RenderReport, CheckFindingsAsJson)
{
    RenderFixture f;
    const QString file = f.commandFile("a.txt", { "LL 10", "QQ 5", "LL ?", "TX ok" });
    const RenderRun r = f.run({ "--check=all", "--check-format", "json", file });
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<QJsonObject> lines = jsonLines(QByteArray::fromStdString(r.out));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0]["line"].toInt(), 2);
    EXPECT_EQ(lines[0]["severity"].toString(), "warning");
    EXPECT_EQ(lines[1]["line"].toInt(), 3);
    EXPECT_EQ(lines[1]["severity"].toString(), "error");
    EXPECT_EQ(lines[1]["message"].toString(), "' ?' is not a valid integer value.");
    EXPECT_EQ(lines[2]["severity"].toString(), "summary");
    EXPECT_EQ(lines[2]["entries"].toInt(), 4);
    EXPECT_EQ(lines[2]["errors"].toInt(), 1);
    EXPECT_EQ(lines[2]["warnings"].toInt(), 1);
    for (const QJsonObject& line : lines)
        EXPECT_EQ(line["file"].toString(), file);
}

// The options that would share standard output, or that need another, are refused.
TEST(RenderReport, RefusedCombinations)
{
    struct Row {
        QStringList args;
        const char* error; // as said, with its full stop
    };
    const Row rows[] = {
        { { "--report", "-", "-o", "-", "--format", "png" },
            "--report - and -o - both write to standard output." },
        { { "--report", "-", "--trace" }, "--report - and --trace both write to standard output." },
        { { "--report", "-", "--check" }, "--report - and --check both write to standard output." },
        { { "--check-format", "json", "-o", "a.png" }, "--check-format needs --check or --check=all." },
        { { "--check", "--check-format", "xml" }, "invalid value 'xml' for --check-format (text or json)" },
        { { "--report", "", "-o", "a.png" }, "--report needs a file name, or - for standard output." },
    };
    RenderFixture f;
    const QString file = f.commandFile("a.txt", { "LL 10" });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        const RenderRun r = f.run(QStringList(row.args) << file);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err,
            std::string("tessaglyph-render: ") + row.error
                + "\nTry 'tessaglyph-render --help' for more information.\n");
    }
}
