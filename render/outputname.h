#pragma once
// The output name of tessaglyph-render and what it may hold: %d for the sheet's number
// (%03d and the like: zeros or blanks to a width), %f for the command file's name without
// its directory and extension, %% for a percent sign. Any other % is a percent sign too,
// so that a name without these means what it meant before they existed.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The name is malformed, or makes no path for a file. The message is UTF-8.
class OutputNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutputName {
public:
    // Throws OutputNameError for a sheet number wider than 20 digits.
    explicit OutputName(const std::string& pattern);

    bool perSheet() const { return m_perSheet; }
    bool perFile() const { return m_perFile; }

    // The path for sheet `sheet` (from 1) of command file `file`.
    std::string path(const std::string& file, int sheet) const;

private:
    struct Piece {
        enum class Kind { Text, Sheet, FileName } kind;
        std::string text; // Kind::Text
        int width = 0; // Kind::Sheet: the least number of digits
        char fill = ' '; // Kind::Sheet: '0' or ' '
    };
    void appendText(char c);
    // Reads the conversion of the % at `at` of `pattern` into a piece, and returns where it
    // ends: its last character, or `at` where the % stands for itself.
    size_t readConversion(const std::string& pattern, size_t at);

    std::vector<Piece> m_pieces;
    bool m_perSheet = false;
    bool m_perFile = false;
};

// The name `file` gives %f: its last path component without the extension (from its last
// dot, unless that is its first character). Throws OutputNameError when nothing usable is
// left ("", "." or ".."), which would name the directory or its parent.
std::string fileStem(const std::string& file);
