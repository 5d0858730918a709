#pragma once
// A PNG file written row by row, top to bottom, through libpng: a page never has to be
// whole in memory to be written.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class PngRows {
public:
    enum class Pixels { Grey8, Rgb32 }; // Rgb32: QImage::Format_RGB32 rows, written as 8-bit RGB

    // Writes an image of `width` by `height` pixels at `dotsPerMeter` to `file`, opened for
    // writing, which it closes; `path` names it in the messages. Throws OutputError, with
    // the system's reason when a write fails.
    PngRows(std::FILE* file, const std::string& path, int width, int height, int dotsPerMeter, Pixels pixels);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Writes the next row: `width` pixels in the format given. Throws OutputError.
    void write(const uint8_t* row);
    // Ends the image and closes the file. Throws OutputError.
    void finish();

    struct Png; // libpng's state and the file

private:
    [[noreturn]] void fail();

    std::unique_ptr<Png> m_png;
};
