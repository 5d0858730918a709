// The file watcher over a real folder: each way a file changes on disk is told once, when
// its writes have stopped, and changes to other files of the folder are not told.
#include "filewatcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    ASSERT_TRUE(f.open(mode)) << path.toStdString();
    f.write(bytes);
}

// Puts the file's modification time at `ns` since the epoch, as cp -p and touch -r do.
void setModified(const QString& path, int64_t ns)
{
    const timespec times[2] = { { 0, UTIME_OMIT }, { time_t(ns / 1'000'000'000), long(ns % 1'000'000'000) } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class FileWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("commands.txt"));
        writeFile(path, "LM 10\r\n");
    }

    void watch(std::chrono::milliseconds quietTime = FileWatcher::kQuietTime)
    {
        quiet = quietTime;
        watcher = std::make_unique<FileWatcher>(path.toStdString(), nullptr, quietTime);
        watcher->onChange = [this] { told.push_back(stampOf(path.toStdString())); };
    }

    // Waits for the `count`th change to be told, then for as long again as a few quiet
    // times, in which no further one may come.
    void expectTold(size_t count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return told.size() >= count; }, 10000));
        QTest::qWait(int(3 * quiet.count()));
        EXPECT_EQ(told.size(), count);
    }

    QTemporaryDir dir;
    QString path;
    std::chrono::milliseconds quiet = FileWatcher::kQuietTime;
    std::unique_ptr<FileWatcher> watcher;
    std::vector<FileStamp> told; // the file as it was when each change was told
};

TEST_F(FileWatcherTest, EachWayOfChangingTheFileIsToldOnce)
{
    struct Row {
        const char* name;
        std::function<void(const QString& path, QTemporaryDir& dir)> change;
        bool existsAfter;
    };
    const Row rows[] = {
        { "a rewrite in place", [](const QString& p, QTemporaryDir&) { writeFile(p, "LM 20\r\nTX new\r\n"); },
            true },
        { "a rewrite to the same size",
            [](const QString& p, QTemporaryDir&) {
                QTest::qWait(20); // a later modification time, whatever the file system's grain
                writeFile(p, "LM 30\r\n");
            },
            true },
        { "an appended line",
            [](const QString& p, QTemporaryDir&) { writeFile(p, "TX more\r\n", QIODevice::Append); }, true },
        { "a save by rename",
            [](const QString& p, QTemporaryDir& d) {
                const QString temp = d.filePath(QStringLiteral(".commands.txt.swp"));
                writeFile(temp, "LM 40\r\nTX saved\r\n");
                ASSERT_EQ(std::rename(temp.toLocal8Bit().constData(), p.toLocal8Bit().constData()), 0);
            },
            true },
        { "a delete then a create",
            [](const QString& p, QTemporaryDir&) {
                ASSERT_TRUE(QFile::remove(p));
                writeFile(p, "LM 50\r\n");
            },
            true },
        { "a delete", [](const QString& p, QTemporaryDir&) { ASSERT_TRUE(QFile::remove(p)); }, false },
        // Same size, the modification time put back as cp -p and touch -r leave it: only
        // the change time says so.
        { "a same-size rewrite with its modification time put back",
            [](const QString& p, QTemporaryDir&) {
                const FileStamp before = stampOf(p.toStdString());
                QTest::qWait(20);
                writeFile(p, "LM 11\r\n");
                setModified(p, before.modifiedNs);
                ASSERT_EQ(stampOf(p.toStdString()).modifiedNs, before.modifiedNs);
            },
            true },
        // Another file of the same size and time moved over it: only the inode and the
        // change time say so.
        { "a file of the same size and time moved over it",
            [](const QString& p, QTemporaryDir& d) {
                const FileStamp before = stampOf(p.toStdString());
                const QString temp = d.filePath(QStringLiteral("commands.txt.new"));
                writeFile(temp, "LM 12\r\n");
                setModified(temp, before.modifiedNs);
                ASSERT_EQ(std::rename(temp.toLocal8Bit().constData(), p.toLocal8Bit().constData()), 0);
            },
            true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        told.clear();
        writeFile(path, "LM 10\r\n");
        watch();
        row.change(path, dir);
        expectTold(1);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), stampOf(path.toStdString()));
        EXPECT_EQ(told.back().exists, row.existsAfter);
    }
}

// After a save by rename or a delete and create, the file in the folder is another file:
// its own later rewrites are told too.
TEST_F(FileWatcherTest, FollowsTheNewFileAfterARenameOrARecreate)
{
    watch();
    const QString temp = dir.filePath(QStringLiteral("commands.txt.new"));
    writeFile(temp, "LM 40\r\n");
    ASSERT_EQ(std::rename(temp.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
    expectTold(1);
    writeFile(path, "LM 41\r\nTX rewritten\r\n");
    expectTold(2);
    ASSERT_TRUE(QFile::remove(path));
    expectTold(3);
    EXPECT_FALSE(told.back().exists);
    writeFile(path, "LM 42\r\n");
    expectTold(4);
    writeFile(path, "TX grown\r\n", QIODevice::Append);
    expectTold(5);
    EXPECT_EQ(told.back().size, 17);
}

// A writer that adds a line every few milliseconds: the change is told once, after the last
// write, with the whole file. The quiet time is long here, so that a busy machine that
// holds the writer back for a moment does not end the writes early.
TEST_F(FileWatcherTest, AFileStillGrowingIsToldOnceWhenTheWritesStop)
{
    watch(std::chrono::milliseconds(1000));
    int written = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        writeFile(path, "TX another line\r\n", QIODevice::Append);
        if (++written == 40)
            writer.stop();
    });
    writer.start(10);
    expectTold(1);
    EXPECT_EQ(written, 40);
    EXPECT_EQ(told.back().size, 7 + 40 * 17);
}

TEST_F(FileWatcherTest, OtherFilesOfTheFolderAreNotTold)
{
    watch();
    writeFile(dir.filePath(QStringLiteral("other.txt")), "LM 1\r\n");
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("other.txt"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    expectTold(0);
}

// The program takes what it has read as seen: a change before that, already read, is not
// told again, and a change the program has not read is told even when it came before.
TEST_F(FileWatcherTest, TellsAgainstWhatTheProgramHasRead)
{
    watch();
    writeFile(path, "LM 60\r\n");
    watcher->setSeen(stampOf(path.toStdString()));
    expectTold(0);
    const FileStamp beforeRead = stampOf(path.toStdString());
    writeFile(path, "LM 61\r\nTX written while read\r\n");
    watcher->setSeen(beforeRead);
    expectTold(1);
}

// A missing file, or one in a missing folder, is watched all the same: its creation is told.
TEST_F(FileWatcherTest, AFileMissingAtTheStartIsToldWhenCreated)
{
    ASSERT_TRUE(QFile::remove(path));
    watch();
    EXPECT_FALSE(watcher->seen().exists);
    writeFile(path, "LM 70\r\n");
    expectTold(1);
    EXPECT_TRUE(told.back().exists);
}

} // namespace
