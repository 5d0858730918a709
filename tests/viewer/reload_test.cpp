// Reloading the command file over a real folder: by default a change is only noted; the
// user's reload and the automatic one read the file into a new drawer; a file that cannot
// be read keeps the drawing; edits are never dropped without asking; the editor holds a
// reload back until it closes.
#include "Unit2.h"
#include "filewatcher.h"
#include "memotext.h"
#include "printpreview.h"
#include "questionbox.h"
#include "viewertest.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

const QString kChanged = QStringLiteral("The file changed on disk: F5 reloads it");

std::vector<std::string> entriesOf(const CommandList& list)
{
    std::vector<std::string> entries;
    for (size_t i = 0; i < list.size(); ++i)
        entries.emplace_back(list[i]);
    return entries;
}

void writeFile(const QString& path, std::string_view bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    ASSERT_TRUE(f.open(mode)) << path.toStdString();
    f.write(bytes.data(), qint64(bytes.size()));
}

// The ways another program changes the file, each leaving `bytes` in it.
struct Change {
    const char* name;
    std::function<void(const QString& path, std::string_view bytes)> apply;
};

const Change kChanges[] = {
    { "a rewrite in place", [](const QString& p, std::string_view bytes) { writeFile(p, bytes); } },
    { "a save by rename",
        [](const QString& p, std::string_view bytes) {
            const QString temp = QFileInfo(p).absolutePath() + QStringLiteral("/.commands.txt.tmp");
            writeFile(temp, bytes);
            ASSERT_EQ(std::rename(temp.toLocal8Bit().constData(), p.toLocal8Bit().constData()), 0);
        } },
    { "a delete then a create",
        [](const QString& p, std::string_view bytes) {
            ASSERT_TRUE(QFile::remove(p));
            writeFile(p, bytes);
        } },
    { "a file still growing",
        [](const QString& p, std::string_view bytes) {
            writeFile(p, "");
            for (char c : bytes) {
                writeFile(p, std::string_view(&c, 1), QIODevice::Append);
                QTest::qWait(5);
            }
        } },
};

class ReloadTest : public ViewerTest {
protected:
    void SetUp() override
    {
        editor = std::make_unique<TForm2>();
        Form2 = editor.get();
        previousAsker = setQuestionAsker([this](const QString&, const QString& question) {
            questions.push_back(question);
            return answer;
        });
    }
    void TearDown() override
    {
        setQuestionAsker(std::move(previousAsker));
        Form2 = nullptr;
    }

    // A window of its own for each row of a table: the one before is gone first, with its drawer.
    void openOn(std::string_view bytes)
    {
        form.reset();
        application.reset();
        openFile(bytes);
        showActive();
        path = QString::fromStdString(file->path());
    }

    // Lets a few quiet times pass, in which a change is told and handled.
    static void waitQuietTimes() { QTest::qWait(int(4 * FileWatcher::kQuietTime.count())); }
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
    bool linesAre(const std::vector<std::string>& lines) const
    {
        return Drawer && entriesOf(Drawer->Lines) == lines;
    }

    // Clicks "Edit", runs `whileOpen` with the editor open, then closes it.
    void editWith(std::function<void(QPlainTextEdit&)> whileOpen)
    {
        QTimer::singleShot(0, [this, whileOpen] {
            whileOpen(*editor->Memo1);
            editor->close();
        });
        form->Button1->click();
    }

    std::unique_ptr<TForm2> editor;
    QString path;
    bool answer = false;
    std::vector<QString> questions;
    QuestionAsker previousAsker;
};

TEST_F(ReloadTest, ByDefaultAChangeIsOnlyNoted)
{
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        openOn("LM 10\r\nTX old\r\n");
        const tdrawer* before = Drawer.get();
        change.apply(path, "LM 20\r\nTX new\r\n");
        EXPECT_TRUE(waitFor([&] { return form->pageView().notice() == kChanged; }));
        waitQuietTimes();
        EXPECT_EQ(Drawer.get(), before);
        EXPECT_TRUE(linesAre({ "LM 10", "TX old" }));
        EXPECT_TRUE(errors.shown.empty());
    }
}

TEST_F(ReloadTest, ReloadingAutomaticallyReadsEveryChangeOnceItsWritesHaveStopped)
{
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        openOn("LM 10\r\nTX old\r\n");
        form->reloadAutomaticallyAction->setChecked(true);
        change.apply(path, "LM 20\r\nTX new\r\n");
        EXPECT_TRUE(waitFor([&] { return linesAre({ "LM 20", "TX new" }); }));
        EXPECT_EQ(form->pageView().notice(), QString());
        change.apply(path, "LM 30\r\n");
        EXPECT_TRUE(waitFor([&] { return linesAre({ "LM 30" }); }));
        EXPECT_TRUE(errors.shown.empty());
    }
}

// Off at every start, and a change told before it is turned on is reloaded when it is.
TEST_F(ReloadTest, TurningItOnReloadsAChangeAlreadyNoted)
{
    openOn("LM 10\r\n");
    EXPECT_FALSE(form->document().reloadAutomatically());
    writeFile(path, "LM 11\r\n");
    ASSERT_TRUE(waitFor([&] { return form->pageView().notice() == kChanged; }));
    form->reloadAutomaticallyAction->setChecked(true);
    EXPECT_TRUE(linesAre({ "LM 11" }));
    EXPECT_EQ(form->pageView().notice(), QString());
}

// A file that cannot be read leaves the drawer and its drawing. Automatic reload says so in
// the corner, each time, and never in a box; the next change that can be read is read.
TEST_F(ReloadTest, AnAutomaticReloadOfAMissingFileKeepsTheDrawing)
{
    openOn("LM 10\r\nTX kept\r\n");
    const tdrawer* before = Drawer.get();
    form->reloadAutomaticallyAction->setChecked(true);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(
        waitFor([&] { return form->pageView().notice() == "The file cannot be read: File not found"; }));
    waitQuietTimes();
    EXPECT_EQ(Drawer.get(), before);
    EXPECT_TRUE(linesAre({ "LM 10", "TX kept" }));
    EXPECT_TRUE(errors.shown.empty());
    writeFile(path, "TX back\r\n");
    EXPECT_TRUE(waitFor([&] { return linesAre({ "TX back" }); }));
    EXPECT_EQ(form->pageView().notice(), QString());
}

// F5 and Ctrl+R from wherever the focus is in the window, as the menu's Reload.
TEST_F(ReloadTest, TheKeysReload)
{
    const QKeyCombination keys[] = { QKeyCombination(Qt::Key_F5), Qt::CTRL | Qt::Key_R };
    for (QKeyCombination key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        openOn("TX old\r\n");
        writeFile(path, "TX new\r\n");
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(linesAre({ "TX new" }));
        EXPECT_EQ(QApplication::focusWidget(), form->Button2);
    }
}

TEST_F(ReloadTest, AReloadThatFailsShowsTheErrorBoxAndKeepsTheDrawing)
{
    openOn("LM 10\r\nTX kept\r\n");
    const tdrawer* before = Drawer.get();
    ASSERT_TRUE(QFile::remove(path));
    form->reloadAction->trigger();
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, QStringLiteral("File not found."));
    EXPECT_EQ(Drawer.get(), before);
    EXPECT_TRUE(linesAre({ "LM 10", "TX kept" }));
}

// A pipe is read once, at the start: a reload leaves its drawing, which reading the pipe
// again would empty.
TEST_F(ReloadTest, APipeIsNotReadAgain)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath(QStringLiteral("pipe")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    open({ "tessaglyph", fifo });
    showActive();
    ASSERT_NE(Drawer, nullptr);
    Drawer->Lines.append("TX from the pipe");
    const tdrawer* before = Drawer.get();
    form->reloadAction->trigger();
    EXPECT_EQ(Drawer.get(), before);
    EXPECT_TRUE(linesAre({ "TX from the pipe" }));
    EXPECT_TRUE(errors.shown.empty());
}

// A new drawer with its state fresh: its extent is the new file's, as a start on it gives,
// though the old one's only grew; a text reaches farthest, so the extent holds the text's
// width as the view measures it. The bars stay where they were, and the offsets follow them
// on the new extent; the zoom stays.
TEST_F(ReloadTest, AReloadReadsANewDrawerAndKeepsTheBars)
{
    const std::string newFile = "XP 0\r\nYP 0\r\nLL 100\r\nLD 100\r\nXP 90\r\nTX a text past the line\r\n";
    openOn(newFile);
    const int32_t startExtent = Drawer->Extent;
    ASSERT_GT(startExtent, Drawer->MmToPixelsX(100));
    openOn("XP 0\r\nYP 0\r\nLL 200\r\nLD 200\r\nBT abcdef\r\nTB 2\r\n");
    ASSERT_GT(Drawer->Extent, startExtent);
    form->ScrollBar1->setValue(50);
    form->ScrollBar2->setValue(30);
    form->pageView().zoomIn();
    const double zoom = form->pageView().zoom();
    PaintCounter paints(*form->PaintBox1);
    writeFile(path, newFile);
    form->reloadAction->trigger();
    EXPECT_EQ(Drawer->Lines.size(), 6u);
    EXPECT_EQ(Drawer->Extent, startExtent);
    EXPECT_EQ(Drawer->TextBuffer, "");
    EXPECT_EQ(form->ScrollBar1->value(), 50);
    EXPECT_EQ(form->ScrollBar2->value(), 30);
    EXPECT_EQ(Drawer->ScrollX, startExtent * 50 / 100);
    EXPECT_EQ(Drawer->ScrollY, startExtent * 30 / 100);
    EXPECT_EQ(form->pageView().zoom(), zoom);
    EXPECT_EQ(paints.count, 1);
    EXPECT_TRUE(errors.shown.empty());
}

// An open print preview follows every reload, by the keys or automatic, whichever way the
// file was changed: it shows the new file's sheets, on the sheet it showed as far as the
// new file has as many. A reload that fails leaves it as it was; a closed one is left alone.
TEST_F(ReloadTest, AnOpenPreviewFollowsTheReload)
{
    openOn("TX one\r\nFF\r\nTX two\r\nFF\r\nTX three\r\n");
    form->printPreviewAction->trigger();
    PrintPreview* preview = form->printing().preview();
    ASSERT_NE(preview, nullptr);
    QPrintPreviewWidget& sheets = *preview->sheets();
    ASSERT_EQ(sheets.pageCount(), 3);
    sheets.setCurrentPage(3);

    writeFile(path, "TX new\r\nFF\r\nTX file\r\n");
    form->reloadAction->trigger();
    EXPECT_EQ(sheets.pageCount(), 2);
    EXPECT_EQ(sheets.currentPage(), 2);
    EXPECT_TRUE(preview->passError().empty());

    form->reloadAutomaticallyAction->setChecked(true);
    std::string bytes = "TX 1\r\nFF\r\nTX 2\r\n";
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        bytes += "FF\r\nTX more\r\n";
        const int count = sheets.pageCount() + 1;
        change.apply(path, bytes);
        EXPECT_TRUE(waitFor([&] { return sheets.pageCount() == count; }));
        EXPECT_EQ(sheets.currentPage(), 2);
    }
    const int count = sheets.pageCount();

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(
        waitFor([&] { return form->pageView().notice() == "The file cannot be read: File not found"; }));
    EXPECT_EQ(sheets.pageCount(), count);

    preview->close();
    writeFile(path, "TX closed\r\n");
    EXPECT_TRUE(waitFor([&] { return linesAre({ "TX closed" }); }));
    EXPECT_EQ(sheets.pageCount(), count);
    EXPECT_TRUE(errors.shown.empty());
}

// After a failed start there is no drawer and no message filter: the arrows go to the
// focused button. A reload that reads the file makes both, as the start would have.
TEST_F(ReloadTest, AReloadAfterAFailedStartMakesTheDrawerAndTheMessageFilter)
{
    QTemporaryDir dir;
    path = dir.filePath(QStringLiteral("later.txt"));
    open({ "tessaglyph", path.toStdString() });
    showActive();
    ASSERT_EQ(Drawer, nullptr);
    ASSERT_EQ(errors.shown.size(), 1u);
    writeFile(path, "XP 100\r\nYP 100\r\nTX x\r\n");
    EXPECT_TRUE(waitFor([&] { return form->pageView().notice() == kChanged; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->ScrollBar2->value(), 0);
    form->reloadAction->trigger();
    ASSERT_NE(Drawer, nullptr);
    form->Button2->setFocus();
    EXPECT_TRUE(linesAre({ "XP 100", "YP 100", "TX x" }));
    EXPECT_GT(Drawer->Extent, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->ScrollBar2->value(), 1);
    EXPECT_EQ(errors.shown.size(), 1u);
}

// An edit that changed the list is never replaced without asking: the user's reload asks,
// an automatic one only notes the change. An edit that gave back the same list is no edit.
TEST_F(ReloadTest, EditsAreNeverDroppedWithoutAsking)
{
    struct Row {
        const char* name;
        bool automatically;
        bool changeSomething;
        bool answer;
        std::vector<std::string> linesAfter;
        size_t questionsAsked;
    };
    const std::vector<std::string> edited { "LM 10", "TX edited" };
    const std::vector<std::string> fromDisk { "LM 20", "TX disk" };
    const Row rows[] = {
        { "F5 after an edit, answered No", false, true, false, edited, 1 },
        { "F5 after an edit, answered Yes", false, true, true, fromDisk, 1 },
        { "F5 after an edit that changed nothing", false, false, false, fromDisk, 0 },
        { "automatically after an edit", true, true, true, edited, 0 },
        { "automatically after an edit that changed nothing", true, false, false, fromDisk, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openOn("LM 10\r\nTX old\r\n");
        questions.clear();
        answer = row.answer;
        editWith([&row](QPlainTextEdit& memo) {
            if (row.changeSomething)
                memo.setPlainText(QStringLiteral("LM 10\nTX edited\n"));
        });
        form->reloadAutomaticallyAction->setChecked(row.automatically);
        writeFile(path, "LM 20\r\nTX disk\r\n");
        ASSERT_TRUE(waitFor([&] { return form->pageView().notice() == kChanged || linesAre(fromDisk); }));
        if (!row.automatically)
            form->reloadAction->trigger();
        waitQuietTimes();
        EXPECT_TRUE(linesAre(row.linesAfter));
        EXPECT_EQ(questions.size(), row.questionsAsked);
        for (const QString& question : questions)
            EXPECT_EQ(question, QStringLiteral("Discard your edits?"));
        EXPECT_EQ(form->pageView().notice(), row.linesAfter == fromDisk ? QString() : kChanged);
    }
}

// While the editor is open its handler holds the drawer: a change waits until it closes,
// and then is reloaded, unless the edit changed the list.
TEST_F(ReloadTest, AChangeWhileTheEditorIsOpenWaitsUntilItCloses)
{
    struct Row {
        const char* name;
        bool automatically;
        bool changeSomething;
        std::vector<std::string> linesAfter;
    };
    const Row rows[] = {
        { "automatically, no edit", true, false, { "TX disk" } },
        { "automatically, an edit", true, true, { "TX edited" } },
        { "by default", false, false, { "TX old" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openOn("TX old\r\n");
        form->reloadAutomaticallyAction->setChecked(row.automatically);
        const tdrawer* before = Drawer.get();
        bool sameWhileOpen = false;
        QString noticeWhileOpen;
        editWith([&](QPlainTextEdit& memo) {
            writeFile(path, "TX disk\r\n");
            waitQuietTimes();
            sameWhileOpen = Drawer.get() == before && linesAre({ "TX old" });
            noticeWhileOpen = form->pageView().notice();
            if (row.changeSomething)
                memo.setPlainText(QStringLiteral("TX edited\n"));
        });
        waitQuietTimes();
        EXPECT_TRUE(sameWhileOpen);
        EXPECT_EQ(noticeWhileOpen, kChanged);
        EXPECT_TRUE(linesAre(row.linesAfter));
        EXPECT_TRUE(errors.shown.empty());
    }
}

} // namespace
