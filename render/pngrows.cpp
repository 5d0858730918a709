#include "pngrows.h"

#include "outputfile.h"
#include "outputs.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <memory>

namespace {

// zlib's level and strategy and the row filter, chosen on document pages at 300 dpi: a page
// is mostly white rows, rules down the page and runs of text. Each row taken against the one
// above and compressed as runs (level 1; the levels write the same for runs) writes a sheet
// of a many-sheet report in 22 ms and 99 KB, the examples in 20 ms and 80 KB a sheet, where
// the default strategy took 22 ms for 150 KB and 21 ms for 105 KB; a page of small text
// comes out 7 % larger (899 KB against 839 KB). Unfiltered rows take 17 ms for 103 KB,
// a filter chosen for each row 50 ms for 96 KB, level 6 with the default strategy 37 ms
// for 107 KB, unfiltered rows at level 9 with the filtered strategy 197 ms for 86 KB.
constexpr int kCompressionLevel = 1;
constexpr int kCompressionStrategy = Z_RLE;
constexpr int kRowFilter = PNG_FILTER_UP;
// The file's buffer: a sheet of a report (about 100 KB) in two writes, not in 25 of 4 KB.
constexpr size_t kFileBuffer = 64 * 1024;

} // namespace

struct PngRows::Png {
    std::string path;
    std::unique_ptr<char[]> buffer; // the file's, until it is closed
    std::FILE* file = nullptr;
    int writeError = 0; // errno of the write that failed
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~Png()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file)
            std::fclose(file);
    }
};

namespace {

// libpng's writing, keeping the system's reason when the file takes less than it is given.
void writeData(png_structp png, png_bytep data, size_t size)
{
    auto& p = *static_cast<PngRows::Png*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, size, p.file) != size) {
        p.writeError = errno;
        png_error(png, "write");
    }
}

// libpng's own reports would go to stderr: a fault is said by the one that catches it.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) { }

void flushData(png_structp png)
{
    auto& p = *static_cast<PngRows::Png*>(png_get_io_ptr(png));
    if (std::fflush(p.file) != 0) {
        p.writeError = errno;
        png_error(png, "flush");
    }
}

} // namespace

// The fault after libpng gave up: the write's reason when a write failed.
void PngRows::fail()
{
    if (m_png->writeError != 0)
        throwFileError(m_png->path, m_png->writeError);
    throw OutputError(m_png->path, "Cannot write the image");
}

// libpng reports its errors by a jump back to the call that set it up; no object with a
// destructor lives between the two.
PngRows::PngRows(
    std::FILE* file, const std::string& path, int width, int height, int dotsPerMeter, Pixels pixels)
    : m_png(std::make_unique<Png>())
{
    Png& p = *m_png;
    p.file = file;
    p.path = path;
    p.buffer = std::make_unique_for_overwrite<char[]>(kFileBuffer);
    std::setvbuf(p.file, p.buffer.get(), _IOFBF, kFileBuffer);
    p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    p.info = p.png ? png_create_info_struct(p.png) : nullptr;
    if (!p.info)
        throw OutputError("Not enough memory for the image");
    if (setjmp(png_jmpbuf(p.png)))
        fail();
    png_set_write_fn(p.png, &p, writeData, flushData);
    png_set_compression_level(p.png, kCompressionLevel);
    png_set_compression_strategy(p.png, kCompressionStrategy);
    png_set_filter(p.png, PNG_FILTER_TYPE_BASE, kRowFilter);
    const int type = pixels == Pixels::Grey8 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(p.png, p.info, png_uint_32(width), png_uint_32(height), 8, type, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(p.png, p.info, png_uint_32(dotsPerMeter), png_uint_32(dotsPerMeter), PNG_RESOLUTION_METER);
    png_write_info(p.png, p.info);
    if (pixels == Pixels::Rgb32) { // 0xffRRGGBB in memory as B, G, R, 0xff
        png_set_bgr(p.png);
        png_set_filler(p.png, 0, PNG_FILLER_AFTER);
    }
}

PngRows::~PngRows() = default;

void PngRows::write(const uint8_t* row)
{
    Png& p = *m_png;
    if (setjmp(png_jmpbuf(p.png)))
        fail();
    png_write_row(p.png, row);
}

void PngRows::finish()
{
    Png& p = *m_png;
    if (setjmp(png_jmpbuf(p.png)))
        fail();
    png_write_end(p.png, nullptr);
    std::FILE* file = p.file;
    p.file = nullptr;
    if (std::fflush(file) != 0) {
        const int error = errno;
        std::fclose(file);
        throwFileError(p.path, error);
    }
    if (std::fclose(file) != 0)
        throwFileError(p.path, errno);
}
