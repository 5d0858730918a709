/*
 * Checks a command file without drawing it. The file is read into the drawer's lines, and a
 * checking pass then runs over them on a surface that keeps only a pen position, a text advance
 * and a sheet count. Each error of the pass goes through a callback to the fault report, which
 * first writes the warnings still due for earlier lines. Once the pass ends, the remaining
 * warnings are flushed, and only then is the summary written, because it reads the counts that
 * flush completes.
 */
#include "checkrun.h"

#include "counted.h"
#include "errors.h"
#include "errortext.h"
#include "filehints.h"
#include "jsonline.h"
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
        // The product is taken in 64 bits and capped, so a very long text gives INT32_MAX and not
        // an overflowed, perhaps negative, width.
        const int64_t width = static_cast<int64_t>(text.size()) * m_advance;
        return width > INT32_MAX ? INT32_MAX : static_cast<int32_t>(width);
    }
    int32_t setFontSize(int32_t points) override
    {
        const int32_t height = fontHeightForPoints(points, kDpi);
        // The height may be negative, so its magnitude is used, widened first because INT32_MIN
        // has no positive 32-bit counterpart. The division drops the fraction: a height of -83
        // gives an advance of 49.
        m_advance = static_cast<int32_t>(std::llabs(int64_t { height }) * 3 / 5);
        return height;
    }
    void textOutRotated(DevicePoint, std::string_view, int32_t) override { }
    void setBrushColor(Rgb) override { }
    DeviceRect clipBox() const override { return { 0, 0, m_page.width, m_page.height }; }
    void fillRect(const DeviceRect&) override { }
    void newSheet() override { ++sheets; }

    // Starts at 1 because newSheet is counted only when a further sheet begins: a pass that never
    // calls it still has one sheet.
    int64_t sheets = 1;

private:
    const PageSize m_page = a4Pixels(kDpi);
    DevicePoint m_pen;
    // Until setFontSize is called, texts are measured as at 10 points.
    int32_t m_advance = std::abs(fontHeightForPoints(10, kDpi)) * 3 / 5;
};

// The faults of a file, said in the order of its lines: at --check=all a line's warning is
// found before the pass reaches it, and said before the errors of later lines.
class FaultReport {
public:
    FaultReport(
        const RenderOptions& o, const tdrawer& drawer, const FileLineNumbers& lineNumbers, std::ostream& out)
        : m_options(o)
        , m_drawer(drawer)
        , m_lineNumbers(lineNumbers)
        , m_out(out)
    {
    }

    void error(size_t entry, const std::string& message)
    {
        // Stops short of the entry itself, so a warning for that same line would follow its error.
        warnUpTo(entry);
        say(entry, "error", withFullStop(utf8(message)));
        ++errors;
    }
    // The warnings of the lines the pass did not reach.
    void finish() { warnUpTo(m_drawer.Lines.size()); }

    size_t errors = 0;
    size_t warnings = 0;

private:
    void warnUpTo(size_t end)
    {
        // At other levels no line is checked here, and the warning count stays 0.
        if (m_options.check != CheckLevel::All)
            return;
        // m_warned carries over between calls, so no line is checked twice. With errors at entries
        // 3 and 7, the first call checks 0 to 2, the second 3 to 6, and finish() the rest from 7.
        for (; m_warned < end; ++m_warned) {
            if (const LineCheck c = checkLine(m_drawer.Lines[m_warned]); c.isWarning()) {
                say(m_warned, "warning", lineFaultMessage(c));
                ++warnings;
            }
        }
    }

    void say(size_t entry, const char* severity, const std::string& text)
    {
        // An entry is an index into the drawer's lines; what is reported is the line it has in the
        // file.
        const auto line = m_lineNumbers.lineOf(entry);
        if (m_options.checkFormat == CheckFormat::Json)
            m_out << JsonLine()
                         .add("file", m_options.file)
                         .add("line", static_cast<int64_t>(line))
                         .add("severity", severity)
                         .add("message", text)
                         .line();
        else
            m_out << m_options.file << ':' << line << ": " << text << '\n';
    }

    // These are references, so the options, drawer, line numbers and stream must outlive the
    // report.
    const RenderOptions& m_options;
    const tdrawer& m_drawer;
    const FileLineNumbers& m_lineNumbers;
    std::ostream& m_out;
    size_t m_warned = 0; // the lines checked for warnings
};

// The last line: what the file holds and what its pass came to.
void writeSummary(const RenderOptions& o, const tdrawer& drawer, const FaultReport& faults, int64_t sheets,
    std::ostream& out)
{
    // The extent is in dots at kDpi: 7016 dots * 25.4 / 600 is 297.01, written as 297 mm.
    const auto extentMm = std::lround(drawer.Extent * 25.4 / kDpi);
    if (o.checkFormat == CheckFormat::Json) {
        JsonLine summary;
        summary.add("file", o.file)
            .add("severity", "summary")
            .add("entries", static_cast<int64_t>(drawer.Lines.size()))
            .add("errors", static_cast<int64_t>(faults.errors));
        // Left out at other levels, where a count of 0 would read as if the lines had been
        // checked.
        if (o.check == CheckLevel::All)
            summary.add("warnings", static_cast<int64_t>(faults.warnings));
        out << summary.add("sheets", sheets).add("extent_mm", static_cast<int64_t>(extentMm)).line();
        return;
    }
    const auto count = [](size_t n, const char* one, const char* many) {
        return counted(static_cast<int64_t>(n), one, many);
    };
    out << o.file << ": " << count(drawer.Lines.size(), "entry", "entries") << ", "
        << count(faults.errors, "error", "errors") << ", ";
    if (o.check == CheckLevel::All)
        out << count(faults.warnings, "warning", "warnings") << ", ";
    out << counted(sheets, "sheet", "sheets") << ", extent " << extentMm << " mm\n";
}

// Advice on a file that is not what the reader expects, before the findings it explains.
void writeHints(const RenderOptions& o, const std::string& path, std::ostream& out)
{
    for (const FileHint hint : fileHints(fileHeadOf(path))) {
        if (o.checkFormat == CheckFormat::Json)
            out << JsonLine()
                       .add("file", o.file)
                       .add("severity", "hint")
                       .add("message", fileHintText(hint))
                       .line();
        else
            out << o.file << ": hint: " << fileHintText(hint) << '\n';
    }
}

} // namespace

int runCheck(const RenderOptions& o, const std::string& path, std::ostream& out, std::ostream& errors)
{
    tdrawer drawer;
    FileLineNumbers lineNumbers;
    try {
        // Fills the line numbers along with the lines, so that faults can later be placed in the
        // file.
        readCommandFile(path, drawer.Lines, &lineNumbers);
    } catch (const Exception& e) {
        reportFileError(errors, o.file, utf8(e.what()));
        return 1;
    }
    writeHints(o, path, out);
    FaultReport faults(o, drawer, lineNumbers, out);
    CountingSurface surface;
    drawer.checkingPass(
        surface, [&](size_t entry, const std::string& message) { faults.error(entry, message); });
    faults.finish();
    writeSummary(o, drawer, faults, surface.sheets, out);
    // Warnings alone do not make the run fail.
    return faults.errors == 0 ? 0 : 1;
}
