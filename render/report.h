#pragma once
// What tessaglyph-render says on standard error about a command file, and the writing of
// whole buffers to a descriptor.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// "tessaglyph-render: FILE: MESSAGE." in one write, so that the messages of runs side by
// side do not mix. The message is UTF-8.
void reportFileError(std::ostream& errors, const std::string& file, const std::string& utf8Message);

// A message of the drawer's (code page 1251) as UTF-8.
std::string utf8(std::string_view ansi);

// Writes all `size` bytes to `fd`, going on after interruptions; false when it cannot.
bool writeAll(int fd, const char* data, size_t size);
