// Start-up: the argument count, a file that cannot be read, and the end of the program.
#include "viewertest.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using StartupTest = ViewerTest;

TEST_F(StartupTest, AnyArgumentCountButOneEndsAtOnceWithoutShowingAnything)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
    };
    const Row rows[] = {
        { "no argument", { "tessaglyph" } },
        { "two arguments", { "tessaglyph", "/nonexistent/a", "/nonexistent/b" } },
        { "two arguments and an empty one", { "tessaglyph", "", "/nonexistent/a", "/nonexistent/b" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open(row.args);
        const auto* paints = new PaintCounter(*form->PaintBox1); // owned by the paint box
        EXPECT_TRUE(application->terminated());
        EXPECT_EQ(Drawer, nullptr);
        EXPECT_EQ(form->ComboBox1->count(), 0);
        EXPECT_EQ(application->run(*form), 0);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(paints->count, 0);
        EXPECT_TRUE(errors.shown.empty());
        form.reset();
    }
}

// An empty argument (a pair of double quotes with nothing between) is skipped wherever it
// stands, and the file opens.
TEST_F(StartupTest, EmptyArgumentsAreSkipped)
{
    CommandFile commands("XP 10\r\nLL 10\r\n");
    for (const auto& args : { std::vector<std::string> { "tessaglyph", "", commands.path() },
             std::vector<std::string> { "tessaglyph", commands.path(), "" } }) {
        open(args);
        EXPECT_FALSE(application->terminated());
        ASSERT_NE(Drawer, nullptr);
        EXPECT_EQ(Drawer->Lines.size(), 2u);
        EXPECT_TRUE(errors.shown.empty());
        form.reset();
    }
}

TEST_F(StartupTest, AFileThatCannotBeReadIsReportedBeforeTheWindowShows)
{
    bool visibleAtTheBox = true;
    errors.onShow = [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        visibleAtTheBox
            = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    };
    open({ "tessaglyph", "/nonexistent-dir-for-the-test/form.txt" });
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, QStringLiteral("Invalid filename."));
    EXPECT_FALSE(visibleAtTheBox);
    EXPECT_EQ(Drawer, nullptr);
}

TEST_F(StartupTest, AMissingFileLeavesTheProgramRunningWithAnEmptyView)
{
    QTemporaryDir dir;
    open({ "tessaglyph", dir.filePath(QStringLiteral("missing.txt")).toStdString() });
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].text, QStringLiteral("File not found."));
    EXPECT_EQ(errors.shown[0].caption, QStringLiteral("Viewer_tests"));
    EXPECT_FALSE(application->terminated());
    EXPECT_EQ(Drawer, nullptr);
    EXPECT_GT(form->ComboBox1->count(), 0);
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Courier New"));

    // The loop runs, shows the window with the empty view, and ends when it is closed.
    bool shown = false;
    QImage view;
    QTimer::singleShot(0, form.get(), [&] {
        shown = form->isVisible();
        view = form->PaintBox1->grab().toImage();
        form->close();
    });
    EXPECT_EQ(application->run(*form), 0);
    EXPECT_TRUE(shown);
    ASSERT_FALSE(view.isNull());
    const QColor panel = form->Panel1->color();
    for (QPoint p : { QPoint(0, 0), QPoint(view.width() / 2, view.height() / 2) }) {
        EXPECT_EQ(view.pixelColor(p), panel);
    }
    EXPECT_EQ(errors.shown.size(), 1u);
}

TEST_F(StartupTest, TheChooserShowsCourierNewAndTheFocusIsOnPrint)
{
    openFile("TX x\r\n");
    showActive();
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(form->PaintBox1->textFont.name, QStringLiteral("Courier New"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessaglyph "));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->Button2));
    EXPECT_TRUE(form->SpeedButton1->isChecked());
}

TEST_F(StartupTest, TabGoesPrintChooserEditAndRound)
{
    openFile("TX x\r\n");
    showActive();
    QWidget* const order[] = { form->ComboBox1, form->Button1, form->Button2, form->ComboBox1 };
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(StartupTest, TheWindowIsCentredWhenFirstShown)
{
    openFile("TX x\r\n");
    showActive();
    const QRect screen = form->screen()->geometry();
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form->frameGeometry().center().y() - screen.center().y()), 1);
}

// The program itself, as the system starts it.
TEST(Program, EndsSilentlyWithExitCode0UnlessGivenOneArgument)
{
    struct Row {
        const char* name;
        QStringList args;
    };
    const Row rows[] = {
        { "no argument", {} },
        { "two arguments", { QStringLiteral("/nonexistent/my"), QStringLiteral("form.txt") } },
        // Qt would take these for a platform to start on, and end the program without a display.
        { "two arguments like an option of Qt's", { QStringLiteral("-platform"), QStringLiteral("xcb") } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TESSAGLYPH_PROGRAM), row.args);
        // A window or an error box would keep it running until killed.
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
    }
}

// --help and --version as the one argument: the usage or the version on stdout and status 0,
// before any display is opened (here there is none to open: Qt would abort). With another
// argument beside them they are files, and the count ends the program as before.
TEST(Program, AnswersHelpAndVersionWithoutADisplay)
{
    struct Row {
        const char* name;
        QStringList args;
        QByteArray stdoutStarts; // empty: nothing at all on stdout
    };
    const Row rows[] = {
        { "--help", { QStringLiteral("--help") }, "Usage: tessaglyph FILE\n" },
        { "--version", { QStringLiteral("--version") }, "tessaglyph " TESSAGLYPH_VERSION "\n" },
        { "--help beside an empty argument", { QString(), QStringLiteral("--help") },
            "Usage: tessaglyph FILE\n" },
        { "--help and a file", { QStringLiteral("--help"), QStringLiteral("/nonexistent/form.txt") }, "" },
        { "--version twice", { QStringLiteral("--version"), QStringLiteral("--version") }, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Where the program answers, on a platform it could not start on; elsewhere it
        // starts as usual and ends at the count.
        const bool answers = !row.stdoutStarts.isEmpty();
        env.insert(
            QStringLiteral("QT_QPA_PLATFORM"), answers ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TESSAGLYPH_PROGRAM), row.args);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QByteArray out = program.readAllStandardOutput();
        if (!answers) {
            EXPECT_EQ(out, QByteArray());
        } else {
            EXPECT_TRUE(out.startsWith(row.stdoutStarts)) << out.toStdString();
        }
        if (answers) {
            EXPECT_EQ(program.readAllStandardError(), QByteArray());
        }
    }
}

} // namespace
