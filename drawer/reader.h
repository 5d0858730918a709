#pragma once
// The command file reader: bytes on disk to the command list.

#include "commandlist.h"
#include "filelines.h"

#include <string>

// Reads the command file at `path` (the path's own bytes, no conversion) and appends its
// lines to `lines`: lines end at CR (an LF right after it belongs to the line end), the
// file ends at its end or its first Ctrl-Z, a line keeps its first 1024 characters and is
// cut at its first NUL; lines shorter than 2 characters or starting with two blanks are
// dropped, the rest converted from code page 866 to 1251.
//
// Only regular files and pipes are read. Throws EInOutError on failure, with the file
// closed and `lines` holding what was read so far.
//
// With `lineNumbers`, the line of the file each entry came from is added to it: line 1 is
// the file's first, and every CR (with or without its LF) ends a line, so dropped lines
// count and the line a Ctrl-Z cuts short keeps its number. A lone LF ends no line.
void readCommandFile(const std::string& path, CommandList& lines, FileLineNumbers* lineNumbers = nullptr);

// The entries of a whole file already in memory, as readCommandFile reads them.
CommandList readCommandBytes(std::string_view bytes);

// The reader's line splitting on bytes already in memory, fed in pieces of any size.
// readCommandFile feeds it the file; tests and fuzzing feed it directly.
class CommandFileParser {
public:
    // `lineNumbers`, when given, receives each entry's line number (see readCommandFile).
    explicit CommandFileParser(CommandList& lines, FileLineNumbers* lineNumbers = nullptr)
        : m_lines(lines)
        , m_lineNumbers(lineNumbers)
    {
    }

    // Takes the next piece of the file. Returns false once a Ctrl-Z has ended the file;
    // the rest is then not needed.
    bool feed(const char* data, size_t size);
    // The end of the file: stores a last line that had no line end.
    void finish();

    static constexpr size_t kMaxLineLength = 1024;

private:
    enum class State { Collect, Discard, AfterCr, Done };
    const char* collect(const char* p, const char* end);
    void store(std::string_view line);

    CommandList& m_lines;
    FileLineNumbers* m_lineNumbers;
    size_t m_lineEnds = 0; // the CRs passed so far
    std::string m_line;
    State m_state = State::Collect;
};
