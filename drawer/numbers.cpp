/*
 * Turns argument text into a 32-bit value: parseNumber skips spaces and picks hexadecimal or
 * decimal by the first character left, and StrToInt turns a missing result into an EConvertError.
 */
#include "numbers.h"

#include "errors.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<int32_t> parseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
        // Testing after each digit keeps the value within 32 bits before the next multiplication,
        // so no length of digits can wrap the 64-bit sum.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> parseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit holds for the magnitude, before the sign: -2147483648 is refused, while
        // $80000000 gives that very value.
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

} // namespace

std::optional<int32_t> parseNumber(std::string_view text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    switch (text.front()) {
    case '$':
        return parseHex(text.substr(1));
    case '+':
        return parseDecimal(text.substr(1), false);
    case '-':
        return parseDecimal(text.substr(1), true);
    default:
        return parseDecimal(text, false);
    }
}

std::string invalidIntegerMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

int32_t StrToInt(std::string_view text)
{
    if (const auto value = parseNumber(text))
        return *value;
    // Quotes the text with its leading spaces, since parseNumber strips only its own copy of the
    // view.
    throw EConvertError(invalidIntegerMessage(text));
}
