// The program: builds the main window and the editor window and runs the message loop.
#include "Unit1.h"
#include "Unit2.h"
#include "menustart.h"
#include "programinfo.h"
#include "translations.h"

#include <QApplication>
#include <QLocale>

#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
    // The arguments as the system handed them. Qt sees none of them: every argument is the
    // program's, even one that looks like an option of Qt's (-reverse, -platform xcb).
    CommandLine commandLine(argc, argv);
    if (const std::optional<int> status = answerProgramInfo(commandLine, std::cout))
        return *status;
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    // The desktop entry the window belongs to, for the desktop's window list and dock.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tessaglyph.Tessaglyph"));
    installTranslations(QLocale::system(), QStringLiteral("tessaglyph"), translationsFolder());
    // From the menu without a file, the file the user chooses; Cancel ends the program.
    std::optional<CommandLine> started = commandLineForStart(commandLine, takeStartKind(), chooseCommandFile);
    if (!started)
        return 0;
    Application application(std::move(*started));
    TForm1 form1(application);
    TForm2 form2;
    Form2 = &form2;
    return application.run(form1);
}
