#include "pngrows.h"

#include "outputs.h"

#include <png.h>

#include <csetjmp>

namespace {

// zlib's level for the rows: chosen by measuring pages of this language, mostly white with
// thin black marks, where a higher level saves little and costs much time.
constexpr int kCompressionLevel = 1;

} // namespace

struct PngRows::Png {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool open = false;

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
    const int type = pixels == Pixels::Grey8 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(p.png, p.info, png_uint_32(width), png_uint_32(height), 8, type, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(p.png, p.info, png_uint_32(dotsPerMeter), png_uint_32(dotsPerMeter), PNG_RESOLUTION_METER);
    png_write_info(p.png, p.info);
    if (pixels == Pixels::Rgb32) { // 0xffRRGGBB in memory as B, G, R, 0xff
        png_set_bgr(p.png);
        png_set_filler(p.png, 0, PNG_FILLER_AFTER);
    }
    p.open = true;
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
