// The number syntax on any text, checked against a model of it written another way:
// the digits are matched as a whole, stripped of leading zeros and compared by length
// before any arithmetic. StrToInt must agree and word its error exactly.

#include "errors.h"
#include "fuzzsupport.h"
#include "numbers.h"

#include <optional>
#include <string>

namespace {

bool allOf(std::string_view s, std::string_view set)
{
    return s.find_first_not_of(set) == std::string_view::npos;
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : digits.substr(first);
}

std::optional<int32_t> modelNumber(std::string_view text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    if (text[0] == '$') {
        const std::string_view digits = text.substr(1);
        if (digits.empty() || !allOf(digits, "0123456789abcdefABCDEF"))
            return std::nullopt;
        const std::string_view significant = withoutLeadingZeros(digits);
        if (significant.size() > 8)
            return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(std::stoul(std::string(significant), nullptr, 16)));
    }
    const bool negative = text[0] == '-';
    const std::string_view digits = text[0] == '-' || text[0] == '+' ? text.substr(1) : text;
    if (digits.empty() || !allOf(digits, "0123456789"))
        return std::nullopt;
    const std::string_view significant = withoutLeadingZeros(digits);
    if (significant.size() > 10 || (significant.size() == 10 && significant > "2147483647"))
        return std::nullopt;
    const auto magnitude = static_cast<int32_t>(std::stol(std::string(significant)));
    return negative ? -magnitude : magnitude;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> expected = modelNumber(text);
    FUZZ_CHECK(parseNumber(text) == expected);
    try {
        const int32_t value = StrToInt(text);
        FUZZ_CHECK(expected && value == *expected);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(!expected);
        // what() ends at a NUL of the text, as every reader of the message sees it.
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        FUZZ_CHECK(std::string_view(e.what()) == message.c_str());
    }
    return 0;
}
