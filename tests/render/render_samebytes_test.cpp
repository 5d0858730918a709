// The outputs of one input and one set of options are the same bytes on every run, whatever
// the clock, the time zone and the language; a PDF's date is SOURCE_DATE_EPOCH's, else the
// input's modification time.

#include "renderprocess.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of text, rules and a second sheet, modified at a known time.
QString inputOf(RenderFixture& f)
{
    const QString file = f.commandFile("form.txt",
        { "LM 10", "TM 10", "TS 12", "TX Итог за год", "LL 150", "FF", "TD 30", "TT turned", "LD 100" });
    QFile touched(file);
    touched.open(QIODevice::ReadWrite);
    touched.setFileTime(
        QDateTime(QDate(2003, 4, 5), QTime(6, 7, 8), Qt::UTC), QFileDevice::FileModificationTime);
    return file;
}

} // namespace

TEST(RenderSameBytes, AcrossClocksZonesAndLanguages)
{
    struct Run {
        const char* name;
        const char* zone;
        const char* language;
        QStringList clock; // a wrapper that fakes the clock, or none
    };
    const Run runs[] = {
        { "UTC, C", "UTC", "C", {} },
        { "Chatham, Russian", "Pacific/Chatham", "ru_RU.UTF-8", {} },
        { "Kolkata, a clock in 2001", "Asia/Kolkata", "C.UTF-8", { "faketime", "2001-02-03 04:05:06" } },
        { "St John's, a clock three days on", "America/St_Johns", "ru_RU.UTF-8",
            { "faketime", "-f", "+3d" } },
    };
    const char* outputs[] = { "form.png", "form.pdf", "form.svg", "form-2.svg" };
    const bool canFake = !QStandardPaths::findExecutable("faketime").isEmpty();
    RenderFixture f;
    const QString file = inputOf(f);
    f.unsetEnv("SOURCE_DATE_EPOCH");
    f.setEnv("NO_FAKE_STAT", "1"); // faketime fakes the clock, not the times of the files
    std::map<std::string, QByteArray> first;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
#if defined(__SANITIZE_ADDRESS__)
        // faketime is preloaded before the sanitizer's runtime, which then refuses to start.
        if (!run.clock.isEmpty())
            continue;
#endif
        if (!run.clock.isEmpty() && !canFake) {
            ADD_FAILURE() << "faketime is not installed (scripts/deps installs it)";
            continue;
        }
        f.setEnv("TZ", run.zone);
        f.setEnv("LANG", run.language);
        f.setEnv("LC_ALL", run.language);
        for (const char* format : { "png", "pdf", "svg" }) {
            const QStringList args { "--as", "printer", "--dpi", "150", "-o", f.path("form.") + format,
                file };
            const RenderRun r = run.clock.isEmpty() ? f.run(args) : f.runWrapped(run.clock, args);
            ASSERT_EQ(r.exitCode, 0) << r.err;
        }
        for (const char* output : outputs) {
            SCOPED_TRACE(output);
            const QByteArray bytes = bytesOf(f.path(output));
            ASSERT_FALSE(bytes.isEmpty());
            if (!first.count(output))
                first[output] = bytes;
            EXPECT_TRUE(bytes == first[output]) << "differs from the first run's";
        }
    }
    EXPECT_TRUE(first["form.pdf"].contains("/CreationDate (D:20030405060708Z)"));
    EXPECT_TRUE(first["form.pdf"].contains("/ID [<"));
}

// SOURCE_DATE_EPOCH, where it is a whole number of seconds, is the PDF's date; otherwise
// the input's modification time is.
TEST(RenderSameBytes, DateOfThePdf)
{
    struct Row {
        const char* epoch; // null: unset
        const char* date;
    };
    const Row rows[] = {
        { nullptr, "20030405060708" },
        { "", "20030405060708" },
        { "981173106", "20010203040506" },
        { "0", "19700101000000" },
        { "12x", "20030405060708" },
        { "-5", "20030405060708" },
    };
    RenderFixture f;
    const QString file = inputOf(f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.epoch ? row.epoch : "unset");
        if (row.epoch)
            f.setEnv("SOURCE_DATE_EPOCH", row.epoch);
        else
            f.unsetEnv("SOURCE_DATE_EPOCH");
        const RenderRun r = f.run({ "-o", f.path("form.pdf"), file });
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(bytesOf(f.path("form.pdf")).contains(QByteArray("/CreationDate (D:") + row.date + "Z)"));
    }
}
