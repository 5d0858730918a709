// Every way printing can fail, each reported in the error box after the job has been closed;
// the program runs on.

#include "printtest.h"

#include "printer.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A queue that the tests may take away.
void addScratchQueue()
{
    PrintServer::command("lpadmin",
        { "-p", "tessaglyph-scratch", "-E", "-v", "file://" + PrintServer::directory() + "/out/scratch.pdf",
            "-P", "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd" });
}

std::vector<QString> texts(const ErrorBoxRecorder& errors)
{
    std::vector<QString> t;
    for (const auto& shown : errors.shown)
        t.push_back(shown.text);
    return t;
}

} // namespace

// No printer to select at the first print: the message and nothing else, no dialog. With
// no print server at all there is no default printer; a print server that is set up but
// has stopped (its folder is there, its socket gone) is said to be unreachable, since "no
// default printer" would name the wrong fault.
TEST_F(PrintTest, NoPrinterToSelectAtFirst)
{
    QTemporaryDir stopped;
    const struct {
        const char* name;
        QByteArray server;
        QString message;
    } rows[] = {
        { "no print server", "/nonexistent/cups.sock", "There is no default printer currently selected." },
        { "stopped print server", (stopped.path() + "/cups.sock").toUtf8(),
            "The print system cannot be reached." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Printer::instance().release();
        errors.shown.clear();
        openFile("LL 10\r\n");
        cupsSetServer(row.server.constData());
        DialogAnswer answer(DialogAnswer::Answer::Accept);
        form->Button2->click();
        settle();
        cupsSetServer(nullptr);
        EXPECT_FALSE(answer.shown);
        EXPECT_EQ(texts(errors), std::vector<QString> { row.message });
        EXPECT_FALSE(Printer::instance().printing());
        form.reset();
    }
}

// A second print request while a job runs is refused by the printer object; the job goes on.
TEST_F(PrintTest, PrintingInProgress)
{
    openFile("LL 10\r\n");
    Printer& printer = Printer::instance();
    printer.setCopies(1);
    QPrinter other(QPrinter::HighResolution);
    const int before = PrintServer::newestJob();
    printer.beginDoc();
    ASSERT_TRUE(printer.printing());
    const std::vector<std::pair<const char*, std::function<void()>>> requests {
        { "orientation", [&] { printer.setOrientation(QPageLayout::Portrait); } },
        { "copies", [&] { printer.setCopies(2); } },
        { "dialog's choice", [&] { printer.select(other); } },
        { "new job", [&] { printer.beginDoc(); } },
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        try {
            request();
            ADD_FAILURE() << "not refused";
        } catch (const PrinterError& e) {
            EXPECT_STREQ(e.what(), "Printing in progress");
        }
        EXPECT_TRUE(printer.printing());
    }
    DialogAnswer answer(DialogAnswer::Answer::Accept);
    form->Button2->click(); // the button's request meets the same refusal
    EXPECT_FALSE(answer.shown);
    EXPECT_EQ(texts(errors), std::vector<QString> { "Printing in progress." });
    printer.endDoc();
    EXPECT_FALSE(printer.printing());
    EXPECT_GT(PrintServer::newestJob(), before);
}

// Printers, but not the one kept from the last print, or no default: the dialog opens on
// the system's default printer, else on the first printer, and the job prints there.
TEST_F(PrintTest, FallsBackToAnotherPrinter)
{
    struct Row {
        const char* name;
        std::function<void()> arrange;
    };
    const Row rows[] = {
        { "the kept printer has gone",
            [this] {
                addScratchQueue();
                ASSERT_NE(pressPrint([](QPrintDialog& d) { choosePrinter(d, "tessaglyph-scratch"); }).id, 0);
                PrintServer::command("lpadmin", { "-x", "tessaglyph-scratch" });
            } },
        { "no default printer",
            [] {
                addScratchQueue();
                PrintServer::command("lpadmin", { "-d", "tessaglyph-scratch" });
                PrintServer::command("lpadmin", { "-x", "tessaglyph-scratch" });
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintServer::reset();
        Printer::instance().release();
        openFile("LL 10\r\n");
        row.arrange();
        errors.shown.clear();
        const PrintedJob job = pressPrint();
        EXPECT_TRUE(lastAnswer->shown);
        EXPECT_EQ(lastAnswer->printer, "tessaglyph-pdf");
        ASSERT_NE(job.id, 0);
        EXPECT_NE(job.attribute("job-printer-uri").find("tessaglyph-pdf"), std::string::npos);
        EXPECT_TRUE(errors.shown.empty());
        form.reset();
    }
}

// The print server has stopped since the last print: said so, not in the client library's
// words.
TEST_F(PrintTest, PrintServerCannotBeReached)
{
    openFile("LL 10\r\n");
    ASSERT_NE(pressPrint().id, 0);
    cupsSetServer("/nonexistent/cups.sock");
    DialogAnswer answer(DialogAnswer::Answer::Accept);
    form->Button2->click();
    settle();
    cupsSetServer(nullptr);
    EXPECT_FALSE(answer.shown);
    EXPECT_EQ(texts(errors), std::vector<QString> { "The print system cannot be reached." });
}

// A queue that rejects jobs is known as the job opens: it is said before the pass, whose own
// error further on never comes, and no job is sent.
TEST_F(PrintTest, RejectingQueueIsToldBeforeThePass)
{
    openFile("LL 10\r\nFF\r\nLL x\r\n");
    ASSERT_TRUE(PrintServer::command("cupsreject", { "tessaglyph-pdf" }));
    const int before = PrintServer::newestJob();
    DialogAnswer answer(DialogAnswer::Answer::Accept);
    form->Button2->click();
    settle();
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(PrintServer::newestJob(), before);
    EXPECT_EQ(texts(errors), std::vector<QString> { "The queue of tessaglyph-pdf does not accept jobs." });
    EXPECT_FALSE(Printer::instance().printing());
}

// The printer chosen goes away before the job opens: no job, the offsets untouched.
TEST_F(PrintTest, PrinterSelectedIsNotValid)
{
    addScratchQueue();
    openFile("XP 10\r\nLL 10\r\n");
    Drawer->ScrollX = 17;
    Drawer->ScrollY = 23;
    const PrintedJob job = pressPrint([](QPrintDialog& d) {
        choosePrinter(d, "tessaglyph-scratch");
        PrintServer::command("lpadmin", { "-x", "tessaglyph-scratch" });
    });
    EXPECT_TRUE(lastAnswer->shown);
    EXPECT_EQ(job.id, 0);
    EXPECT_EQ(texts(errors), std::vector<QString> { "Printer selected is not valid." });
    EXPECT_EQ(Drawer->ScrollX, 17);
    EXPECT_EQ(Drawer->ScrollY, 23);
    EXPECT_FALSE(Printer::instance().printing());
}

// A queue that rejects jobs, and one that is stopped: the print system's answer, never a
// silent success. A stopped queue takes the job, which waits there: that is no error.
TEST_F(PrintTest, QueueThatRejectsOrHolds)
{
    struct Row {
        QString command;
        bool jobArrives;
        std::vector<QString> errors;
        std::vector<QString> information;
    };
    const Row rows[] = {
        { "cupsreject", false, { "The queue of tessaglyph-pdf does not accept jobs." }, {} },
        { "cupsdisable", true, {}, { "The job waits in the queue of tessaglyph-pdf, which is stopped." } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command.toStdString());
        PrintServer::reset();
        errors.shown.clear();
        information.clear();
        openFile("LL 10\r\n");
        ASSERT_TRUE(PrintServer::command(row.command, { "tessaglyph-pdf" }));
        const int before = PrintServer::newestJob();
        DialogAnswer answer(DialogAnswer::Answer::Accept);
        form->Button2->click();
        settle();
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(PrintServer::newestJob() > before, row.jobArrives);
        EXPECT_EQ(texts(errors), row.errors);
        EXPECT_EQ(information, row.information);
        EXPECT_FALSE(Printer::instance().printing());
        form.reset();
    }
}

// A bad number stops the pass: the sheets drawn before it print, and the message says so;
// when the print system then refuses the job too, both are said.
TEST_F(PrintTest, PassErrorSaysWhatBecameOfTheSheets)
{
    struct Row {
        const char* name;
        std::string file;
        bool rejectDuringJob;
        QString message;
    };
    const Row rows[] = {
        { "the job is taken", "LL 10\r\nFF\r\nLL x\r\n", false,
            "' x' is not a valid integer value. The sheets before it were printed." },
        { "the hand-over fails", longRenderingLines(50000) + "LL x\r\n", true,
            "' x' is not a valid integer value. The print system did not take the job: Destination "
            "\"tessaglyph-pdf\" is not accepting jobs." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintServer::reset();
        errors.shown.clear();
        openFile(row.file);
        std::atomic<bool> stop = false;
        std::atomic<bool> rejected = false;
        std::thread rejecter([&] {
            while (row.rejectDuringJob && !stop && !Printer::instance().printing())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (row.rejectDuringJob && Printer::instance().printing())
                rejected = QProcess::execute("cupsreject", { "tessaglyph-pdf" }) == 0;
        });
        DialogAnswer answer(DialogAnswer::Answer::Accept);
        form->Button2->click();
        stop = true;
        rejecter.join();
        settle();
        EXPECT_EQ(rejected, row.rejectDuringJob);
        EXPECT_EQ(texts(errors), std::vector<QString> { row.message });
        EXPECT_FALSE(Printer::instance().printing());
        form.reset();
    }
}

// The print server dies while the job is under way: the job is closed, the failure is
// reported at once, and the program runs on. The server is killed from another thread as
// soon as the job is open; the pass over the long file outlasts that by far.
TEST_F(PrintTest, ServerStopsUnderTheJob)
{
    QTemporaryDir dir;
    const QString script = QStringLiteral(TESSAGLYPH_SOURCE_DIR "/scripts/cups-server");
    ASSERT_EQ(QProcess::execute(script, { "start", dir.path() }), 0);
    QFile pidFile(dir.filePath("cupsd.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t server = pid_t(pidFile.readAll().trimmed().toInt());
    const QByteArray socket = (dir.path() + "/cups.sock").toUtf8();
    cupsSetServer(socket.constData());
    openFile(longRenderingLines(50000));

    std::atomic<bool> killedDuringJob = false;
    std::atomic<bool> stop = false;
    std::thread killer([&] {
        while (!stop && !Printer::instance().printing())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (Printer::instance().printing()) {
            ::kill(server, SIGKILL);
            killedDuringJob = Printer::instance().printing();
        }
    });
    DialogAnswer answer(DialogAnswer::Answer::Accept);
    form->Button2->click();
    stop = true;
    killer.join();
    settle();
    cupsSetServer(nullptr);
    QProcess::execute(script, { "stop", dir.path() });
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(killedDuringJob);
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, "The print system cannot be reached.");
    EXPECT_FALSE(Printer::instance().printing());
}
