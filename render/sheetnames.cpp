/*
 * Turns an output name into the paths of sheets. A name with a sheet number is kept and filled in
 * for each sheet, with ended() moving the count on and last() leaving it; a plain name is resolved
 * once, in the constructor.
 */
#include "sheetnames.h"

#include "outputs.h"

#include <QtGlobal>

#include <cctype>

std::string sheetPath(const OutputName& name, const std::string& file, int sheet)
{
    try {
        return name.path(file, sheet);
    } catch (const OutputNameError& e) {
        std::string message = e.what();
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        throw OutputError(message);
    }
}

int dotsPerMeterOf(int32_t dpi) { return qRound(dpi / 0.0254); }

ImageSheetNames::ImageSheetNames(const std::string& path, const std::string& file)
    : m_path(path)
    , m_file(file)
{
    // Both members stay without a name, so ended() and last() give none.
    if (path.empty())
        return;
    const OutputName name(path);
    if (name.perSheet())
        m_perSheet = name;
    else
        m_path = sheetPath(name, file, 1);
}

std::optional<std::string> ImageSheetNames::ended()
{
    if (!m_perSheet)
        return std::nullopt;
    // The first call names sheet 1 and leaves the count at 2 for the next.
    return sheetPath(*m_perSheet, m_file, m_sheet++);
}

std::optional<std::string> ImageSheetNames::last() const
{
    if (m_perSheet)
        return sheetPath(*m_perSheet, m_file, m_sheet);
    if (m_path.empty())
        return std::nullopt;
    return m_path;
}
