#include "pngrows.h"

#include "outputs.h"

#include <png.h>

#include <csetjmp>

namespace {

// zlib's level and the row filter, measured on a 600 dpi page of 10^6 lines and labels:
// level 1 with each row taken against the one above writes it in 0.27 s and 1.53 MB;
// choosing a filter for each row takes 0.64 s for 1.55 MB, level 6 0.70 s for 1.29 MB,
// level 9 8.5 s for 1.22 MB. A page is mostly white rows and rules down the page.
constexpr int kCompressionLevel = 1;
constexpr int kRowFilter = PNG_FILTER_UP;

} // namespace

struct PngRows::Png {
    std::FILE* file = nullptr;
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

// libpng reports its errors by a jump back to the call that set it up; no object with a
// destructor lives between the two.
PngRows::PngRows(const std::string& path, int width, int height, int dotsPerMeter, Pixels pixels)
    : m_png(std::make_unique<Png>())
{
    Png& p = *m_png;
    p.file = std::fopen(path.c_str(), "wb");
    if (!p.file)
        throw OutputError("Cannot write the image");
    p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    p.info = p.png ? png_create_info_struct(p.png) : nullptr;
    if (!p.info)
        throw OutputError("Not enough memory for the image");
    if (setjmp(png_jmpbuf(p.png)))
        throw OutputError("Cannot write the image");
    png_init_io(p.png, p.file);
    png_set_compression_level(p.png, kCompressionLevel);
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
        throw OutputError("Cannot write the image");
    png_write_row(p.png, row);
}

void PngRows::finish()
{
    Png& p = *m_png;
    if (setjmp(png_jmpbuf(p.png)))
        throw OutputError("Cannot write the image");
    png_write_end(p.png, nullptr);
    std::FILE* file = p.file;
    p.file = nullptr;
    if (std::fflush(file) != 0 || std::fclose(file) != 0)
        throw OutputError("Cannot write the image");
}
