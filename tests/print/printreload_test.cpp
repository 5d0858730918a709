// A change of the command file during a print job: the pass reads the drawer, which no
// reload may replace under it. The change waits until the job's end.

#include "printtest.h"

#include "filewatcher.h"
#include "printer.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// The command file is rewritten while the pass over a long file still runs, and the drawer is
// looked at twice: during the job, where it has to be the old one in every row, and after it,
// where the row decides.
TEST_F(PrintTest, AChangeDuringAPrintJobWaitsUntilItsEnd)
{
    struct Row {
        const char* name;
        bool automatically;
        bool reloadPressed; // F5 during the job
        bool reloadedAfter;
    };
    const Row rows[] = {
        { "by default", false, false, false },
        { "automatically", true, false, true },
        { "F5 during the job", false, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form.reset();
        application.reset();
        // Three lines and 50000 pairs make 3 + 2 * 50000 = 100003 lines, the number the probe
        // looks for.
        openFile("XP 10\r\nYP 10\r\nLL 100\r\n" + longRenderingLines(50000));
        showActive();
        form->reloadAutomaticallyAction->setChecked(row.automatically);
        const tdrawer* before = Drawer.get();
        bool seen = false;
        bool sameDuringJob = false;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (seen || !Printer::instance().printing())
                return;
            // Set before the wait below, which runs the event loop: the timer fires again in there
            // and would otherwise rewrite the file a second time.
            seen = true;
            QFile f(QString::fromStdString(file->path()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("TX new\r\n");
            f.close();
            if (row.reloadPressed)
                form->reloadAction->trigger();
            QTest::qWait(int(4 * FileWatcher::kQuietTime.count()));
            // The address alone could be that of a new drawer put where the old one was, so the
            // lines are counted too.
            sameDuringJob = Drawer.get() == before && Drawer->Lines.size() == 100003;
        });
        probe.start(1);
        const PrintedJob job = pressPrint();
        probe.stop();
        ASSERT_TRUE(seen) << "no event ran during the job";
        EXPECT_TRUE(sameDuringJob);
        EXPECT_NE(job.id, 0);
        QTest::qWait(int(4 * FileWatcher::kQuietTime.count()));
        ASSERT_NE(Drawer, nullptr);
        EXPECT_EQ(Drawer->Lines.size() == 1 && Drawer->Lines[0] == "TX new", row.reloadedAfter);
        EXPECT_TRUE(errors.shown.empty());
    }
}

} // namespace
