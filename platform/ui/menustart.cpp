/*
 * Settles the command line before the run: the environment tells the kind of start, and a menu
 * start without arguments gets its file from a chooser, which is passed in so that the decision
 * itself does not depend on a dialog.
 */
#include "menustart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

class MenuStart {
    Q_DECLARE_TR_FUNCTIONS(MenuStart)

public:
    static std::optional<QString> choose()
    {
        const QString path
            = QFileDialog::getOpenFileName(nullptr, tr("Open a drawing-command file"), QDir::currentPath(),
                tr("Drawing-command files (*.txt *.TXT)") + QStringLiteral(";;") + tr("All files (*)"));
        // The dialog returns an empty string when it is cancelled.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

} // namespace

// A second call returns Shell, because the first removes the variable.
StartKind takeStartKind()
{
    const bool fromMenu = qgetenv(kMenuStartVariable) == "1";
    qunsetenv(kMenuStartVariable);
    return fromMenu ? StartKind::Menu : StartKind::Shell;
}

std::optional<QString> chooseCommandFile() { return MenuStart::choose(); }

std::optional<CommandLine> commandLineForStart(
    const CommandLine& commandLine, StartKind start, const FileChooser& choose)
{
    // On this path the chooser is not called.
    if (start == StartKind::Shell || commandLine.paramCount() != 0)
        return commandLine;
    const std::optional<QString> path = choose();
    if (!path)
        return std::nullopt;
    // The path as the system would have handed it over as an argument: its bytes.
    return CommandLine(
        std::vector<std::string> { commandLine.paramStr(0), QFile::encodeName(*path).toStdString() });
}
