/*
 * Both constructors drop empty arguments but keep index 0 even when empty, so count and lookup
 * need no filtering: "prog", "", "a" gives a count of 1, with "a" at index 1.
 */
#include "commandline.h"

#include <algorithm>

CommandLine::CommandLine(int argc, const char* const* argv)
{
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        if (i == 0 || argv[i][0] != '\0')
            m_args.emplace_back(argv[i]);
    }
}

CommandLine::CommandLine(std::vector<std::string> args)
    : m_args(std::move(args))
{
    // An empty list has no begin() + 1.
    if (!m_args.empty())
        m_args.erase(std::remove(m_args.begin() + 1, m_args.end(), std::string()), m_args.end());
}

int CommandLine::paramCount() const { return m_args.empty() ? 0 : static_cast<int>(m_args.size() - 1); }

std::string CommandLine::paramStr(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_args.size())
        return {};
    return m_args[static_cast<size_t>(index)];
}
