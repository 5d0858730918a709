// The print preview.
#include "Unit1.h"

void TForm1::showPrintPreview() { }
