#pragma once
// The number syntax of command arguments.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a number: blanks (0x20 only) first, then an optional sign directly followed by
// decimal digits (magnitude at most 2147483647), or '$' followed by hexadecimal digits (at
// most $FFFFFFFF, taken as 32-bit two's complement), and nothing after the last digit.
// Returns nothing when the text is not such a number.
std::optional<int32_t> parseNumber(std::string_view text);

// "'TEXT' is not a valid integer value": the message of a malformed number `text`.
std::string invalidIntegerMessage(std::string_view text);

// parseNumber, or EConvertError with invalidIntegerMessage.
int32_t StrToInt(std::string_view text);
