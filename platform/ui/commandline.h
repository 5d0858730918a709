#pragma once
// The process command line. The system hands the program its arguments already split
// (argv): blanks, quotes and grouping have been dealt with by whoever started it, so the
// arguments are taken as they come, as bytes. An empty argument is what a pair of double
// quotes with nothing between them leaves: it is skipped, as such a pair is, and not
// counted.

#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine() = default;
    // argv[0] is the program's own name; the arguments follow it.
    CommandLine(int argc, const char* const* argv);
    explicit CommandLine(std::vector<std::string> args);

    // The number of arguments after the program's name, empty ones not counted.
    int paramCount() const;
    // Argument `index` (0: the program's name), empty ones skipped; empty past the end.
    std::string paramStr(int index) const;

private:
    std::vector<std::string> m_args;
};
