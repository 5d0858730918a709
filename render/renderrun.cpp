#include "renderrun.h"

#include "ansi.h"
#include "errors.h"
#include "errortext.h"
#include "outputs.h"
#include "printersheet.h"
#include "qpaintersurface.h"
#include "surfacesize.h"
#include "traceformat.h"
#include "tracesurface.h"
#include "udrawer.h"

#include <QPainter>

#include <memory>
#include <optional>

namespace {

void report(std::ostream& errors, const std::string& file, const std::string& utf8Message)
{
    errors << "tessaglyph-render: " << file << ": " << withFullStop(utf8Message) << '\n';
}

std::string utf8(std::string_view ansi) { return fromAnsi(ansi).toStdString(); }

// The sheet a pass draws on: on a printer, the printable area inside unprintable strips as
// wide at the right and bottom as at the left and top; on a screen, the whole page.
PrinterSheet sheetFor(const RenderOptions& o)
{
    const PageSize page = a4Pixels(o.dpi);
    const QMargins strips(o.offsetX, o.offsetY, o.offsetX, o.offsetY);
    PrinterSheet sheet = printerSheet(
        o.dpi, QSize(page.width, page.height), o.kind == SurfaceKind::Printer ? strips : QMargins());
    if (o.kind != SurfaceKind::Printer)
        sheet.device.technology = DT_RASDISPLAY;
    return sheet;
}

class Run {
public:
    Run(const RenderOptions& o, std::ostream& trace, std::ostream& errors)
        : m_o(o)
        , m_trace(trace)
        , m_errors(errors)
    {
    }

    int exec()
    {
        std::unique_ptr<tdrawer> drawer;
        try {
            drawer = std::make_unique<tdrawer>(m_o.file);
        } catch (const Exception& e) {
            report(m_errors, m_o.file, utf8(e.what()));
            return 1;
        }
        drawer->ScrollX = m_o.scrollX;
        drawer->ScrollY = m_o.scrollY;
        try {
            m_output = openOutput(m_o);
            prepareSheet(m_output->painter(), m_sheet);
            bool failed = false;
            for (int32_t pass = 1; pass <= m_o.passes; ++pass)
                failed |= !runPass(*drawer, pass);
            m_output->finish();
            return failed ? 1 : 0;
        } catch (const OutputError& e) {
            report(m_errors, m_o.output.empty() ? m_o.file : m_o.output, e.what());
            return 1;
        }
    }

private:
    // One pass; false when it ended in an error.
    bool runPass(tdrawer& drawer, int32_t pass)
    {
        QPainter& painter = m_output->painter();
        const bool printer = m_o.kind == SurfaceKind::Printer;
        if (printer && pass > 1)
            newSheet();
        QPainterSurface surface(painter, m_sheet.device, m_sheet.drawingArea(), Qt::white,
            printer ? std::function<void()>([this] { newSheet(); }) : nullptr);
        surface.setStartFont(QString::fromStdString(m_o.font), fontHeightForPoints(10, m_o.dpi));
        TraceSurface traced(surface, m_trace);
        DrawingSurface& target = m_o.trace ? static_cast<DrawingSurface&>(traced) : surface;
        if (m_o.trace)
            m_trace << passLine(pass, surface) << '\n';
        try {
            drawer.Draw(target);
        } catch (const Exception& e) {
            endPass(drawer, surface, e.what());
            report(m_errors, m_o.file, utf8(e.what()));
            return false;
        } catch (const OutputError& e) {
            endPass(drawer, surface, e.what()); // the output is lost: no pass follows
            throw;
        }
        endPass(drawer, surface, {});
        return true;
    }

    // The trace's closing lines of a pass: the error that ended it, if any, and the state.
    void endPass(const tdrawer& drawer, const DrawingSurface& surface, std::optional<std::string> error)
    {
        if (!m_o.trace)
            return;
        if (error)
            m_trace << errorLine(*error) << '\n';
        m_trace << stateLine(drawer, surface.penPosition()) << '\n';
    }

    void newSheet() { m_output->newSheet(m_sheet); }

    const RenderOptions& m_o;
    const PrinterSheet m_sheet = sheetFor(m_o);
    std::ostream& m_trace;
    std::ostream& m_errors;
    std::unique_ptr<RenderOutput> m_output;
};

} // namespace

int runRender(const RenderOptions& options, std::ostream& trace, std::ostream& errors)
{
    try {
        return Run(options, trace, errors).exec();
    } catch (const std::exception& e) { // out of memory, or an error of the platform's own
        report(errors, options.file, e.what());
        return 1;
    }
}
