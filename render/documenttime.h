#pragma once
// The time an output document carries, the same on every run: SOURCE_DATE_EPOCH where it
// is set, else the command file's modification time.

#include <ctime>
#include <string>

// The time for the outputs of the command file at `path` ("-": standard input, whose time
// is that of the file it is, or the epoch for a pipe).
std::time_t documentTime(const std::string& path);
