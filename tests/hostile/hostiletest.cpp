/*
 * Puts hostile bytes and command lists where a drawer can read them, and turns the outcome of a
 * pass into text to compare.
 */
#include "hostiletest.h"

#include "errors.h"
#include "errortext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchDir::ScratchDir()
{
    // mkdtemp writes the final name over the X's, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "hostile-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory");
    m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const
{
    const std::string p = path(name);
    // The temporary stream closes with this statement, so the bytes are written before a drawer
    // opens the path.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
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
