#pragma once
// The program's text is code page 1251 bytes; Qt's is UTF-16. This is the one place
// where the one becomes the other.

#include <QString>

#include <string>
#include <string_view>

QString fromAnsi(std::string_view bytes);
std::string toAnsi(const QString& text); // each character outside code page 1251 becomes one '?'

// The character that the code page 1251 byte `b` stands for. Every byte has one: the one
// byte the code page leaves undefined, 0x98, stands for U+0098.
char16_t ansiToUnicode(unsigned char b);
