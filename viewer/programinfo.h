#pragma once
// --help and --version, the two arguments every program on the system answers on its own:
// given as the one argument, the program prints its usage or its version on stdout and ends
// with status 0, before any display is opened. Any other argument is a file (a file named
// --help is reached as ./--help), and any other number of arguments ends the program as
// before.

#include "commandline.h"

#include <optional>
#include <ostream>

// The exit status when the command line asks for the usage or the version (written to
// `out`); nothing when it asks for a run.
std::optional<int> answerProgramInfo(const CommandLine& commandLine, std::ostream& out);
