// The buttons that print and edit the command list.
#include "Unit1.h"

void TForm1::Button2Click(QObject*)
{
    // Printing is not built yet.
}

void TForm1::Button1Click(QObject*)
{
    // The editor window is not built yet.
}
