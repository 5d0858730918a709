#pragma once
// The error box: the one way errors reach the user. A modal message box with the stop
// icon and a single OK button, the error's message with a full stop as its text, and the
// application title as its caption. While it is up the program's other windows take no
// input; afterwards the window that was active before is active again.

#include <QString>

#include <exception>
#include <functional>
#include <string_view>

// The application title for the program file `programFile`: its name without the
// directory, cut before the first '.', the first character in upper case and every
// character after it in lower case ("/usr/bin/tessaglyph" gives "Tessaglyph").
QString applicationTitle(const QString& programFile);

// The title of the running program, from its executable's file name.
QString applicationTitle();

// Shows the box for `message`, code page 1251 text, and returns when the user has closed it.
void showErrorBox(std::string_view message);

// Shows the box for an error that left an event handler.
void showException(const std::exception& error);

// What puts the box on the screen: the caption and the finished text. Tests replace it to
// see what would be shown; the program keeps the modal message box.
using ErrorBoxShower = std::function<void(const QString& caption, const QString& text)>;

// Replaces the shower and returns the one it replaces. An empty shower restores the
// message box.
ErrorBoxShower setErrorBoxShower(ErrorBoxShower shower);

// The information box: like the error box, with the information icon, for news that is no
// error (a job that waits in a stopped queue). Shows `message`, code page 1251 text, and
// returns when the user has closed it.
void showInformationBox(std::string_view message);

// Replaces what puts the information box on the screen, as setErrorBoxShower does.
ErrorBoxShower setInformationBoxShower(ErrorBoxShower shower);
