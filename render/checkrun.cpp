#include "checkrun.h"

#include "errors.h"
#include "errortext.h"
#include "linecheck.h"
#include "reader.h"
#include "report.h"
#include "surfacesize.h"
#include "udrawer.h"

#include <cmath>

namespace {

constexpr int32_t kDpi = 600;

// A printer-like surface that draws nothing: it keeps the pen and counts the sheets. A text
// is as wide as in a fixed-pitch face, 0.6 of its size a character.
class CountingSurface final : public DrawingSurface {
public:
    int32_t deviceCaps(DeviceCap cap) const override
    {
        constexpr SurfaceDevice printer { kDpi, kDpi, 0, 0, DT_RASPRINTER, kDpi };
        return printer.capValue(cap);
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

} // namespace

int runCheck(const RenderOptions& o, const std::string& path, std::ostream& out, std::ostream& errors)
{
    tdrawer drawer;
    FileLineNumbers lineNumbers;
    try {
        readCommandFile(path, drawer.Lines, &lineNumbers);
    } catch (const Exception& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    }
    const auto say = [&](size_t entry, const std::string& text) {
        out << o.file << ':' << lineNumbers.lineOf(entry) << ": " << text << '\n';
    };
    // The faults in the order of the file: warnings are found before the pass reaches them.
    size_t warned = 0;
    size_t warnings = 0;
    const auto warnUpTo = [&](size_t end) {
        if (o.check != CheckLevel::All)
            return;
        for (; warned < end; ++warned) {
            if (const LineCheck c = checkLine(drawer.Lines[warned]); c.isWarning()) {
                say(warned, lineFaultMessage(c));
                ++warnings;
            }
        }
    };
    size_t errorCount = 0;
    CountingSurface surface;
    drawer.checkingPass(surface, [&](size_t entry, const std::string& message) {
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
