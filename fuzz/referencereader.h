#pragma once
// The command file format written out the plain way, one byte at a time, as the oracle
// the reader is checked against: CR ends a line and takes one LF after it along, the
// first Ctrl-Z or the physical end ends the file, a line keeps its first 1024 bytes and is
// cut at its first NUL, lines under 2 bytes or starting with two blanks are dropped, and
// every byte goes through the code page table.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> referenceRead(std::string_view bytes);
