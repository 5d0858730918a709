/*
 * Keeps a copy of the arguments, with the program's own at index 0.
 */
#include "commandline.h"

CommandLine::CommandLine(int argc, const char* const* argv)
{
    for (int i = 0; i < argc && argv[i] != nullptr; ++i)
        m_args.emplace_back(argv[i]);
}

int CommandLine::paramCount() const
{
    int count = 0;
    // The count ends at the first empty argument: prog, a, "", b gives 1, though paramStr(3) still
    // returns b.
    for (size_t i = 1; i < m_args.size() && !m_args[i].empty(); ++i)
        ++count;
    return count;
}

std::string CommandLine::paramStr(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_args.size())
        return {};
    return m_args[static_cast<size_t>(index)];
}
