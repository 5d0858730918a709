#pragma once
// The files the outputs write, every fault said with the file's name and the system's
// reason ("pdf/form.pdf: No space left on device").

#include <string>
#include <string_view>

// Throws OutputError of the file at `path` with the reason that errno value `error` gives.
[[noreturn]] void throwFileError(const std::string& path, int error);

// A file written with write(2). It is made (or emptied) at once, so that a name that
// cannot be written is said before the pass draws.
class OutputFile {
public:
    // Throws OutputError.
    explicit OutputFile(const std::string& path);
    // Closes the file if close() was not called, saying nothing.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `bytes`. Throws OutputError.
    void write(std::string_view bytes);
    // Closes the file. Throws OutputError.
    void close();

private:
    std::string m_path;
    int m_fd;
};
