// The document behind the main window, alone: a reload replaces the global Drawer exactly
// once, or not at all where the file cannot be read, and one asked while a print job runs
// waits for its end.
#include "viewdocument.h"
#include "viewertest.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

struct ReloadCase {
    const char* name;
    bool fileGone; // the file is removed before the reloads are asked
    int asked; // the reloads asked for
    bool duringJob; // asked while a print job runs; the job then ends
    int replaced; // the times Drawer is replaced
    size_t errorBoxes;
};

const ReloadCase kReloads[] = {
    { "a reload", false, 1, false, 1, 0 },
    { "two reloads", false, 2, false, 2, 0 },
    { "a file gone", true, 1, false, 0, 1 },
    { "during a job", false, 1, true, 1, 0 },
    { "two during a job", false, 2, true, 1, 0 },
    { "a file gone during a job", true, 2, true, 0, 1 },
};

TEST(ViewDocumentTest, AReloadReplacesTheDrawerOnceOrNotAtAll)
{
    for (const ReloadCase& row : kReloads) {
        SCOPED_TRACE(row.name);
        ErrorBoxRecorder errors;
        CommandFile file("LL 10\r\n");
        ViewDocument document;
        bool jobRuns = false;
        int replaced = 0;
        document.jobRunning = [&] { return jobRuns; };
        document.onNotice = [](const QString&) {};
        document.onReplaced = [&](bool first) {
            EXPECT_FALSE(first);
            ++replaced;
        };
        document.watch(file.path());
        document.load(file.path());
        ASSERT_NE(Drawer, nullptr);
        Drawer->Extent = 777; // the drawer as read; a new one has its own
        if (row.fileGone)
            std::remove(file.path().c_str());
        jobRuns = row.duringJob;
        for (int i = 0; i < row.asked; ++i)
            document.reloadFile();
        if (row.duringJob) {
            EXPECT_EQ(replaced, 0);
            jobRuns = false;
            document.reloadWaiting();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(replaced, row.replaced);
        ASSERT_NE(Drawer, nullptr);
        EXPECT_EQ(Drawer->Extent != 777, row.replaced > 0);
        EXPECT_EQ(errors.shown.size(), row.errorBoxes);
        Drawer.reset();
    }
}

} // namespace
