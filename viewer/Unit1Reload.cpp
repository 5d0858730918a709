// Reading the file again: F5, Ctrl+R, the menu's Reload and its "Reload automatically".
#include "Unit1.h"

void TForm1::reloadFile() { }

void TForm1::setReloadAutomatically(bool) { }
