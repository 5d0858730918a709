/*
 * Splits an argument into an option's name and inline value, and turns value texts into
 * range-checked integers. An OptionArg holds references to the caller's arguments and index, so
 * both must outlive it.
 */
#include "optionarg.h"

#include <charconv>

OptionArg::OptionArg(const std::vector<std::string>& args, size_t& index)
    : m_args(args)
    , m_index(index)
{
    const std::string& arg = args[index];
    const size_t eq = arg.find('=');
    // Only long options split, at the first '=': "--a=b=c" has the value "b=c", while "-o=x" stays
    // whole as a name.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
        name = arg.substr(0, eq);
        m_inline = arg.substr(eq + 1);
    } else {
        name = arg;
    }
}

std::string OptionArg::value()
{
    if (m_inline)
        return *m_inline;
    if (m_index + 1 >= m_args.size())
        throw UsageError("option " + name + " needs a value");
    // The next argument is taken even if it starts with '-', as "-o -" needs. A second call would
    // take another one.
    return m_args[++m_index];
}

void OptionArg::noValue() const
{
    if (m_inline)
        throw UsageError("option " + name + " takes no value");
}

int32_t parseInt(const std::string& option, const std::string& text, int32_t min, int32_t max)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing text such as "12x"; a number too big for 32 bits is caught by
    // ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        throw UsageError("invalid value '" + text + "' for " + option);
    return value;
}

std::pair<int32_t, int32_t> parsePair(const std::string& option, const std::string& text, int32_t min)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("invalid value '" + text + "' for " + option + " (expected X,Y)");
    return { parseInt(option, text.substr(0, comma), min, INT32_MAX),
        parseInt(option, text.substr(comma + 1), min, INT32_MAX) };
}
