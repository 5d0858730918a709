#pragma once
// The conversion of command files from the DOS code page (866) to the code page the
// program works in (1251), one byte to one byte.

#include <array>

// kOemToAnsi[b] is the code page 1251 byte for the code page 866 byte b. A character
// with no counterpart in 1251 becomes an ASCII look-alike: box-drawing lines '-' and
// '|', corners, tees and crossings '+', shades and blocks '#', the square root 'v'.
extern const std::array<unsigned char, 256> kOemToAnsi;
