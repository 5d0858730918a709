#pragma once
// The start from the desktop's menu. The menu entry runs the program with
// TESSAGLYPH_FROM_MENU=1 in its environment and the file it was given, if any. Started so
// without a file, the program lets the user choose one, and the choice stands on the
// command line as if it had been given there. A start from a shell keeps its command line
// as it is, so the wrong number of arguments still ends the program at once.

#include "commandline.h"

#include <QString>

#include <functional>
#include <optional>

inline constexpr const char* kMenuStartVariable = "TESSAGLYPH_FROM_MENU";

enum class StartKind { Shell, Menu };

// How the program was started: from the menu when TESSAGLYPH_FROM_MENU is 1. Takes the
// variable out of the environment, so that programs started from this one do not inherit it.
StartKind takeStartKind();

// Asks the user for a command file; nothing when the user cancels.
using FileChooser = std::function<std::optional<QString>()>;

// The file chooser: a modal dialog over command files, opened in the working folder.
std::optional<QString> chooseCommandFile();

// The command line of the run: `commandLine` itself, unless the start is from the menu and
// it holds no argument; then the program's name and the file that `choose` gives. Nothing
// when the choice was cancelled: the program then ends, silently.
std::optional<CommandLine> commandLineForStart(
    const CommandLine& commandLine, StartKind start, const FileChooser& choose);
