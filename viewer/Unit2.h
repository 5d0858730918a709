#pragma once
// The editor window: one memo that fills it, in which the command list is edited as
// plain text, one command line per text line, numbered, with the lines that would stop a
// render pass marked. The main window fills it and reads it back.

#include "commandmemo.h"
#include "form.h"

class TForm2 : public Form {
public:
    TForm2();

    CommandMemo* Memo1 = nullptr;
};

// The editor window, built hidden at start-up.
extern TForm2* Form2;
