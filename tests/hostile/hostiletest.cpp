#include "hostiletest.h"

#include "errors.h"
#include "errortext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "hostile-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory");
    m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const
{
    const std::string p = path(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

namespace {

// mt19937's sequence is fixed by the standard, so the bytes are the same everywhere.
std::string randomBytes(size_t size, unsigned seed, std::string_view leaveOut = {})
{
    std::mt19937 gen(seed);
    std::string bytes;
    while (bytes.size() < size) {
        const char c = static_cast<char>(gen() & 0xFF);
        if (leaveOut.find(c) == std::string_view::npos)
            bytes += c;
    }
    return bytes;
}

std::string utf16le(std::string_view ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::string allByteValues()
{
    std::string bytes;
    for (int round = 0; round < 8; ++round) {
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>((b * 7 + round) & 0xFF);
    }
    return bytes;
}

} // namespace

std::vector<GarbageFile> garbageFiles()
{
    std::string executable("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0", 20);
    executable += randomBytes(4000, 7);
    return {
        {"random bytes", randomBytes(64 * 1024, 1)},
        {"random bytes without a line end or Ctrl-Z", randomBytes(1 << 20, 2, "\r\x1A")},
        {"random bytes without NUL or Ctrl-Z", randomBytes(64 * 1024, 3, std::string_view("\0\x1A", 2))},
        {"every byte value, shuffled", allByteValues()},
        {"UTF-16 text with a byte-order mark", utf16le("LM 10\r\nTX hello\r\nLL 20\r\n")},
        {"the start of an executable", executable},
        {"CR alone, many times", std::string(100000, '\r')},
        {"LF alone, many times", std::string(100000, '\n')},
        {"digits without end", "XP " + std::string(5000, '9')},
    };
}

void setLines(tdrawer& drawer, const std::vector<std::string>& lines)
{
    drawer.Lines.clear();
    for (const std::string& line : lines)
        drawer.Lines.append(line);
}

std::string passFailure(tdrawer& drawer, DrawingSurface& surface)
{
    try {
        drawer.Draw(surface);
    } catch (const EConvertError& e) {
        return withFullStop(e.what());
    }
    return {};
}
