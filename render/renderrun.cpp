#include "renderrun.h"

#include "checkrun.h"
#include "errors.h"
#include "outputfile.h"
#include "outputs.h"
#include "pagerecordsurface.h"
#include "printersheet.h"
#include "printrun.h"
#include "progressline.h"
#include "qpaintersurface.h"
#include "report.h"
#include "runreport.h"
#include "surfacesize.h"
#include "svgsurface.h"
#include "traceformat.h"
#include "tracesurface.h"
#include "udrawer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryFile>

#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The file the reader opens for FILE: "-" is standard input, read as any pipe or file.
std::string readPath(const std::string& file) { return file == kStdStream ? "/dev/stdin" : file; }

// `path` as an output name whose % signs stand for themselves.
std::string literalName(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        out.push_back(c);
        if (c == '%')
            out.push_back('%');
    }
    return out;
}

// Copies the file at `path` to standard output. Throws OutputError, with the system's
// reason when standard output takes less than it is given.
void copyToStdout(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw OutputError(path.toStdString(), in.errorString().toStdString());
    const QByteArray data = in.readAll();
    if (!writeAll(STDOUT_FILENO, data.constData(), static_cast<size_t>(data.size())))
        throwFileError(kStdStream, errno);
}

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
    Run(const RenderOptions& o, std::ostream& trace, std::ostream& errors, ProgressLine* progress,
        RunFacts& facts)
        : m_options(o)
        , m_facts(facts)
        , m_trace(trace)
        , m_errors(errors)
        , m_progress(progress && progress->shows() && !o.trace ? progress : nullptr) // a trace has the lines

    {
    }

    int exec()
    {
        std::unique_ptr<tdrawer> drawer = readDrawer();
        if (!drawer)
            return 1;
        m_facts.entries = static_cast<int64_t>(drawer->Lines.size());
        try {
            std::unique_ptr<QTemporaryFile> piped; // -o -: written here, then copied out
            m_output = openOutput(m_options, outputPath(piped), m_options.file);
            m_output->prepare(m_sheet);
            m_sheets = 1;
            m_facts.sheets = 1;
            bool failed = false;
            for (int32_t pass = 1; pass <= m_options.passes; ++pass) {
                const bool ran = runPass(*drawer, pass);
                m_facts.errors += ran ? 0 : 1;
                failed |= !ran;
            }
            // The command list is done with: a page drawn from its record at the end is drawn
            // without it in memory.
            drawer.reset();
            m_output->finish();
            m_output.reset();
            if (m_progress)
                m_progress->clear();
            if (piped)
                copyToStdout(piped->fileName());
            return failed ? 1 : 0;
        } catch (const OutputError& e) {
            reportFileError(m_errors, errorSubject(e), e.what());
            return 1;
        }
    }

private:
    // What an output error is said of: the file it names, else the output, else the
    // command file.
    const std::string& errorSubject(const OutputError& e) const
    {
        if (!e.path().empty())
            return e.path();
        return m_options.output.empty() ? m_options.file : m_options.output;
    }

    // The drawer of the command file, at the options' scroll offsets; none when the file
    // cannot be read, which is reported.
    std::unique_ptr<tdrawer> readDrawer()
    {
        std::unique_ptr<tdrawer> drawer;
        try {
            drawer = std::make_unique<tdrawer>(readPath(m_options.file));
        } catch (const Exception& e) {
            reportFileError(m_errors, m_options.file, utf8(e.what()));
            return nullptr;
        }
        drawer->ScrollX = m_options.scrollX;
        drawer->ScrollY = m_options.scrollY;
        drawer->keepDecoded = m_options.passes > 1; // one pass decodes as it goes, in no memory
        return drawer;
    }

    // The output name to write to: the options', or for -o - a temporary file made in `piped`.
    // Throws OutputError when that cannot be made.
    std::string outputPath(std::unique_ptr<QTemporaryFile>& piped) const
    {
        if (m_options.output != kStdStream)
            return m_options.output;
        piped = std::make_unique<QTemporaryFile>(QDir::tempPath()
            + (m_options.format == OutputFormat::Pdf ? "/tessaglyph-XXXXXX.pdf" : "/tessaglyph-XXXXXX.png"));
        if (!piped->open())
            throw OutputError(QDir::tempPath().toStdString(),
                "Cannot make a temporary file: " + piped->errorString().toStdString());
        piped->close();
        return literalName(piped->fileName().toStdString());
    }

    // One pass; false when it ended in an error.
    bool runPass(tdrawer& drawer, int32_t pass)
    {
        const bool printer = m_options.kind == SurfaceKind::Printer;
        if (printer && pass > 1)
            newSheet();
        PassSurfaces surfaces;
        DrawingSurface& drawn
            = makeSurface(surfaces, printer ? std::function<void()>([this] { newSheet(); }) : nullptr);
        TraceSurface traced(drawn, m_trace);
        DrawingSurface& target = m_options.trace ? static_cast<DrawingSurface&>(traced) : drawn;
        if (m_options.trace)
            m_trace << passLine(pass, drawn) << '\n';
        try {
            if (m_progress)
                drawer.Draw(target, [this](size_t done, size_t count) { showProgress(done, count); });
            else
                drawer.Draw(target);
        } catch (const Exception& e) {
            endPass(drawer, drawn, e.what());
            reportFileError(m_errors, m_options.file, utf8(e.what()));
            return false;
        } catch (const OutputError& e) {
            endPass(drawer, drawn, e.what()); // the output is lost: no pass follows
            throw;
        }
        endPass(drawer, drawn, {});
        return true;
    }

    // What a pass draws on: the record of a page drawn in bands, or a QPainterSurface, under
    // an SvgSurface where the output keeps text as text.
    struct PassSurfaces {
        std::optional<PageRecordSurface> recorded;
        std::optional<QPainterSurface> painted;
        std::optional<SvgSurface> textAsText;
    };

    // The surface a pass draws on, made in `surfaces` with the start font of the options.
    DrawingSurface& makeSurface(PassSurfaces& surfaces, std::function<void()> onNewSheet)
    {
        const QString face = QString::fromStdString(m_options.font);
        const int32_t startHeight = fontHeightForPoints(10, m_options.dpi);
        if (PageRecord* record = m_output->record()) {
            PageRecordSurface& recorded = surfaces.recorded.emplace(*record, m_sheet.device,
                m_sheet.drawingArea(), m_output->dotsPerMeter(), std::move(onNewSheet));
            recorded.setStartFont(face, startHeight);
            return recorded;
        }
        QPainter& painter = *m_output->painter();
        QPainterSurface& painted = surfaces.painted.emplace(
            painter, m_sheet.device, m_sheet.drawingArea(), Qt::white, std::move(onNewSheet));
        painted.setStartFont(face, startHeight);
        if (m_output->wantsTextAsText())
            return surfaces.textAsText.emplace(painted, painter);
        return painted;
    }

    // The trace's closing lines of a pass: the error that ended it, if any, and the state.
    void endPass(const tdrawer& drawer, const DrawingSurface& surface, std::optional<std::string> error)
    {
        if (!m_options.trace)
            return;
        if (error)
            m_trace << errorLine(*error) << '\n';
        m_trace << stateLine(drawer, surface.penPosition()) << '\n';
    }

    void newSheet()
    {
        m_output->newSheet(m_sheet);
        m_facts.sheets = static_cast<int64_t>(++m_sheets);
    }

    void showProgress(size_t done, size_t count)
    {
        m_progress->setSheets(m_sheets);
        m_progress->setLines(done, count);
        m_progress->update();
    }

    const RenderOptions& m_options;
    RunFacts& m_facts;
    const PrinterSheet m_sheet = sheetFor(m_options);
    std::ostream& m_trace;
    std::ostream& m_errors;
    ProgressLine* const m_progress; // none unless it is shown
    std::unique_ptr<RenderOutput> m_output;
    size_t m_sheets = 0; // begun on the output
};

} // namespace

int runRender(const RenderOptions& options, std::ostream& trace, std::ostream& errors, ProgressLine* progress,
    RunFacts* facts)
{
    RunFacts unasked;
    try {
        if (options.check != CheckLevel::Off)
            return runCheck(options, readPath(options.file), trace, errors);
        if (options.print)
            return runPrint(options, readPath(options.file), errors);
        return Run(options, trace, errors, progress, facts ? *facts : unasked).exec();
    } catch (const std::exception& e) { // out of memory, or an error of the platform's own
        reportFileError(errors, options.file, e.what());
        return 1;
    }
}
