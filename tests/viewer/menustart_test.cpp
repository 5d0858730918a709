// The start from the desktop's menu: without a file, the file chooser, whose choice opens as
// a file given on the command line; Cancel ends the program. A start from a shell keeps the
// argument rule.

#include "menustart.h"
#include "viewertest.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(MenuStart, OnlyAMenuStartWithoutAFileAsksForOne)
{
    struct Row {
        const char* name;
        StartKind start;
        std::vector<std::string> args;
        bool asks;
        int paramCount; // of the run's command line
    };
    const Row rows[] = {
        { "menu, no file", StartKind::Menu, { "tessaglyph" }, true, 1 },
        { "menu, an empty argument only", StartKind::Menu, { "tessaglyph", "" }, true, 1 },
        { "menu, Open With", StartKind::Menu, { "tessaglyph", "/tmp/a b.txt" }, false, 1 },
        { "menu, two files", StartKind::Menu, { "tessaglyph", "a.txt", "b.txt" }, false, 2 },
        { "shell, no file", StartKind::Shell, { "tessaglyph" }, false, 0 },
        { "shell, two files", StartKind::Shell, { "tessaglyph", "a.txt", "b.txt" }, false, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool asked = false;
        const std::optional<CommandLine> run
            = commandLineForStart(CommandLine(row.args), row.start, [&]() -> std::optional<QString> {
                  asked = true;
                  return QStringLiteral("/home/\u0444\u043e\u0440\u043c\u0430.txt"); // форма.txt
              });
        ASSERT_TRUE(run);
        EXPECT_EQ(asked, row.asks);
        EXPECT_EQ(run->paramCount(), row.paramCount);
        EXPECT_EQ(run->paramStr(0), "tessaglyph");
        if (row.asks)
            EXPECT_EQ(run->paramStr(1), "/home/\xd1\x84\xd0\xbe\xd1\x80\xd0\xbc\xd0\xb0.txt");
        else
            EXPECT_EQ(run->paramStr(1), CommandLine(row.args).paramStr(1));
    }
    EXPECT_FALSE(
        commandLineForStart(CommandLine({ "tessaglyph" }), StartKind::Menu, [] { return std::nullopt; }));
}

TEST(MenuStart, TheVariableOfTheMenuEntryIsTakenOnce)
{
    qputenv(kMenuStartVariable, "1");
    EXPECT_EQ(takeStartKind(), StartKind::Menu);
    EXPECT_FALSE(qEnvironmentVariableIsSet(kMenuStartVariable));
    EXPECT_EQ(takeStartKind(), StartKind::Shell);
    qputenv(kMenuStartVariable, "0");
    EXPECT_EQ(takeStartKind(), StartKind::Shell);
}

class MenuStartTest : public ViewerTest { };

// The file dialog on the screen, if one is.
QFileDialog* shownFileDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The real chooser: the file picked in it is the window's one argument, from its creation to
// its destruction; Cancel gives nothing.
TEST_F(MenuStartTest, TheChosenFileOpensAsIfGivenOnTheCommandLine)
{
    const CommandFile chosen("XP 10\r\nLL 10\r\n");
    const QString path = QString::fromStdString(chosen.path());
    for (const bool accept : { true, false }) {
        SCOPED_TRACE(accept ? "chosen" : "cancelled");
        QString title;
        QTimer poll;
        poll.callOnTimeout([&] {
            QFileDialog* dialog = shownFileDialog();
            if (!dialog)
                return;
            poll.stop();
            title = dialog->windowTitle();
            if (accept) {
                // Typed into the name box and confirmed, as the user does.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(path);
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                dialog->reject();
            }
        });
        poll.start(50);
        const std::optional<CommandLine> run
            = commandLineForStart(CommandLine({ "tessaglyph" }), StartKind::Menu, chooseCommandFile);
        EXPECT_EQ(title, QStringLiteral("Open a drawing-command file"));
        if (!accept) {
            EXPECT_FALSE(run);
            continue;
        }
        ASSERT_TRUE(run);
        open({ run->paramStr(0), run->paramStr(1) });
        EXPECT_NE(Drawer, nullptr);
        EXPECT_FALSE(application->terminated());
        EXPECT_TRUE(errors.shown.empty());
        form.reset(); // FormDestroy counts the same one argument and destroys the drawer
        EXPECT_EQ(Drawer, nullptr);
    }
}

// The program started as the menu entry starts it, with more than one file: the argument
// rule holds, and it ends at once, silently.
TEST(Program, AMenuStartWithTwoFilesEndsAtOnceToo)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(kMenuStartVariable), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TESSAGLYPH_PROGRAM), { QStringLiteral("a.txt"), QStringLiteral("b.txt") });
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
}

} // namespace
