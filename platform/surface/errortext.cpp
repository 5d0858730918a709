/*
 * Punctuates a copy of an error message.
 */
#include "errortext.h"

std::string withFullStop(std::string_view message)
{
    std::string text(message);
    // Emptiness goes first: back() needs a character.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text.push_back('.');
    return text;
}
