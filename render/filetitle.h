#pragma once
// The title a command file gives what is made of it (a print job, an SVG drawing): its
// name without its folder, which stays private.

#include <QString>

#include <string>

// "standard input" for "-".
QString fileTitle(const std::string& file);
