/*
 * Walks the bytes with one index: takes a line's kept part, skips to its end, then cuts, filters
 * and translates it.
 */
#include "referencereader.h"

#include "codepage.h"

std::vector<std::string> referenceRead(std::string_view bytes)
{
    std::vector<std::string> lines;
    size_t i = 0;
    const auto next = [&]() { return i < bytes.size() ? bytes[i] : '\x1A'; }; // the end reads as Ctrl-Z
    while (next() != '\x1A') {
        std::string line;
        while (next() != '\r' && next() != '\x1A' && line.size() < 1024)
            line += bytes[i++];
        // Also swallows what a line holds past its 1024 bytes, so the excess never starts a line
        // of its own.
        while (next() != '\x1A') {
            if (bytes[i++] == '\r') {
                if (i < bytes.size() && bytes[i] == '\n')
                    ++i;
                break;
            }
        }
        line = line.substr(0, line.find('\0'));
        // Judged after the NUL cut: "A\0BC" is down to one byte and dropped.
        if (line.size() < 2 || line.starts_with("  "))
            continue;
        for (char& c : line)
            c = static_cast<char>(kOemToAnsi[static_cast<unsigned char>(c)]);
        lines.push_back(line);
    }
    return lines;
}
