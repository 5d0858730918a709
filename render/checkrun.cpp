#include "checkrun.h"

#include "commands.h"
#include "errors.h"
#include "errortext.h"
#include "reader.h"
#include "report.h"
#include "surfacesize.h"
#include "udrawer.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kDpi = 600;

// A printer-like surface that draws nothing: it keeps the pen and counts the sheets. A text
// is as wide as in a fixed-pitch face, 0.6 of its size a character.
class CountingSurface final : public DrawingSurface {
public:
    int32_t deviceCaps(DeviceCap cap) const override
    {
        constexpr SurfaceDevice printer { kDpi, kDpi, 0, 0, DT_RASPRINTER, kDpi };
        return printer.answer(cap);
    }
    DevicePoint penPosition() const override { return m_pen; }
    void moveTo(DevicePoint p) override { m_pen = p; }
    void lineTo(DevicePoint p) override { m_pen = p; }
    void setPenWidth(int32_t) override { }
    int32_t textOut(DevicePoint, std::string_view text) override
    {
        const int64_t width = static_cast<int64_t>(text.size()) * m_advance;
        return width > INT32_MAX ? INT32_MAX : static_cast<int32_t>(width);
    }
    int32_t setFontSize(int32_t points) override
    {
        const int32_t height = fontHeightForPoints(points, kDpi);
        m_advance = static_cast<int32_t>(std::llabs(int64_t { height }) * 3 / 5);
        return height;
    }
    void textOutRotated(DevicePoint, std::string_view, int32_t) override { }
    void setBrushColor(Rgb) override { }
    DeviceRect clipBox() const override { return { 0, 0, m_page.width, m_page.height }; }
    void fillRect(const DeviceRect&) override { }
    void newSheet() override { ++sheets; }

    int64_t sheets = 1;

private:
    const PageSize m_page = a4Pixels(kDpi);
    DevicePoint m_pen;
    int32_t m_advance = std::abs(fontHeightForPoints(10, kDpi)) * 3 / 5;
};

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What a pass silently skips though it looks like a command: two letters alone or before a
// blank that name no command, or a command's mnemonic after blanks or tabs.
std::string warningFor(std::string_view entry)
{
    if (entry.empty() || entry[0] == '#')
        return {};
    if (findCommand(entry) == nullptr && isAsciiLetter(entry[0]) && isAsciiLetter(entry[1])
        && (entry.size() == 2 || entry[2] == ' '))
        return "warning: unknown command '" + std::string(entry.substr(0, 2)) + "'";
    const size_t start = entry.find_first_not_of(" \t");
    if (start == 0 || start == std::string_view::npos)
        return {};
    const std::string_view rest = entry.substr(start);
    if (rest.size() >= 2 && findCommand(rest) != nullptr && (rest.size() == 2 || rest[2] == ' '))
        return "warning: command '" + std::string(rest.substr(0, 2)) + "' not in column 1 is ignored";
    return {};
}

} // namespace

int runCheck(const RenderOptions& o, const std::string& path, std::ostream& out, std::ostream& errors)
{
    tdrawer drawer;
    std::vector<size_t> lineNumbers;
    try {
        readCommandFile(path, drawer.Lines, &lineNumbers);
    } catch (const Exception& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    }
    const auto say = [&](size_t entry, const std::string& text) {
        out << o.file << ':' << lineNumbers[entry] << ": " << text << '\n';
    };
    // The faults in the order of the file: warnings are found before the pass reaches them.
    size_t warned = 0;
    size_t warnings = 0;
    const auto warnUpTo = [&](size_t end) {
        if (o.check != CheckLevel::All)
            return;
        for (; warned < end; ++warned) {
            if (const std::string w = warningFor(drawer.Lines[warned]); !w.empty()) {
                say(warned, w);
                ++warnings;
            }
        }
    };
    size_t errorCount = 0;
    CountingSurface surface;
    drawer.Check(surface, [&](size_t entry, const std::string& message) {
        warnUpTo(entry);
        say(entry, withFullStop(utf8(message)));
        ++errorCount;
    });
    warnUpTo(drawer.Lines.size());
    const auto extentMm = std::lround(drawer.Extent * 25.4 / kDpi);
    out << o.file << ": " << drawer.Lines.size() << " entries, " << errorCount << " errors, ";
    if (o.check == CheckLevel::All)
        out << warnings << " warnings, ";
    out << surface.sheets << " sheets, extent " << extentMm << " mm\n";
    return errorCount == 0 ? 0 : 1;
}
