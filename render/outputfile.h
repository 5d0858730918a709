#pragma once
// The files the outputs write, every fault said with the file's name and the system's
// reason ("pdf/form.pdf: No space left on device").

#include <string>
#include <string_view>
#include <vector>

// Throws OutputError of the file at `path` with the reason that errno value `error` gives.
[[noreturn]] void throwFileError(const std::string& path, int error);

// The names of the files this process has written whole, in the order they took them.
std::vector<std::string> filesWritten();

// A file written whole or not at all: it is written to a temporary in its folder (a file
// without a name where the file system allows, else a hidden name) and takes its own name
// only when close() is called, replacing the file of that name. A run that ends before
// leaves the old file, or none. A name that is not a regular file (a device, a pipe) is
// written in place. The temporary is made at once, so that a name that cannot be written
// is said before the pass draws.
class OutputFile {
public:
    // Throws OutputError.
    explicit OutputFile(const std::string& path);
    // Removes what was written if close() was not called, saying nothing.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `bytes`. Throws OutputError.
    void write(std::string_view bytes);
    // The file being written, for writers of their own.
    int fd() const { return m_fd; }
    // A name by which the file being written can be opened again.
    const std::string& openName() const { return m_openName; }
    // Closes the file and gives it its name. Throws OutputError.
    void close();

private:
    enum class Way { Unnamed, Hidden, InPlace };

    void giveName();

    std::string m_path; // as the messages say it
    std::string m_target; // the name it takes, through a symbolic link
    std::string m_openName;
    std::string m_part; // the hidden name, while it exists
    Way m_way = Way::InPlace;
    int m_fd = -1;
};
