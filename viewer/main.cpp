// The program: builds the main window and the editor window and runs the message loop.
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The arguments as the system handed them, before Qt takes its own options out.
    CommandLine commandLine(argc, argv);
    QApplication qtApplication(argc, argv);
    Application application(std::move(commandLine));
    TForm1 form1(application);
    TForm2 form2;
    Form2 = &form2;
    return application.run(form1);
}
