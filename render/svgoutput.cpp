#include "svgoutput.h"

#include "filetitle.h"
#include "outputfile.h"
#include "outputname.h"
#include "printersheet.h"
#include "sheetnames.h"
#include "surfacesize.h"
#include "webdrawing.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QSvgGenerator>
#include <QTransform>

namespace {

// One SVG file a sheet, A4 at true size: the file's own unit is the millimetre, so the
// painter turns device units into millimetres. Sheet 1 goes to the name as given (or with
// %d filled in), sheet N to the name with "-N" before its extension. A sheet's file is made
// when the sheet starts and written when it ends, made fit for the web on the way.
class SvgOutput final : public RenderOutput {
public:
    SvgOutput(const std::string& path, const std::string& file, int32_t dpi)
        : m_name(path)
        , m_file(file)
        , m_dpi(dpi)
    {
        begin();
    }
    QPainter* painter() override { return &m_painter; }
    void prepare(const PrinterSheet& sheet) override
    {
        prepareSheet(m_painter, sheet, QTransform::fromScale(25.4 / m_dpi, 25.4 / m_dpi));
    }
    bool wantsTextAsText() const override { return true; }
    // The next file starts with a fresh painter; the surface sets its pen, font and
    // background again, as on a printer's new page.
    void newSheet(const PrinterSheet& sheet) override
    {
        end();
        ++m_sheet;
        begin();
        prepare(sheet);
    }
    void finish() override { end(); }

private:
    std::string path() const
    {
        if (m_name.perSheet() || m_sheet == 1)
            return sheetPath(m_name, m_file, m_sheet);
        std::string first = sheetPath(m_name, m_file, 1);
        const size_t slash = first.rfind('/');
        const size_t dot = first.rfind('.');
        const size_t at
            = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? first.size() : dot;
        return first.insert(at, '-' + std::to_string(m_sheet));
    }
    void begin()
    {
        m_path = path();
        m_out = std::make_unique<OutputFile>(m_path);
        m_drawing.clear();
        m_buffer = std::make_unique<QBuffer>(&m_drawing);
        m_generator = std::make_unique<QSvgGenerator>();
        m_generator->setOutputDevice(m_buffer.get());
        const PageSize page = a4Pixels(m_dpi);
        m_generator->setSize(QSize(page.width, page.height));
        m_generator->setResolution(m_dpi);
        m_generator->setViewBox(QRectF(0, 0, page.width * 25.4 / m_dpi, page.height * 25.4 / m_dpi));
        m_generator->setTitle(fileTitle(m_file));
        if (!m_painter.begin(m_generator.get()))
            throw OutputError(m_path, "Cannot make the drawing");
    }
    void end()
    {
        if (!m_painter.isActive())
            return;
        if (!m_painter.end())
            throw OutputError(m_path, "Cannot make the drawing");
        const QByteArray svg = forTheWeb(m_drawing, QPageSize(QPageSize::A4).size(QPageSize::Millimeter));
        m_out->write(std::string_view(svg.constData(), static_cast<size_t>(svg.size())));
        m_out->close();
    }

    OutputName m_name;
    std::string m_file;
    int32_t m_dpi;
    int m_sheet = 1;
    std::string m_path; // of the sheet being drawn
    std::unique_ptr<OutputFile> m_out;
    QByteArray m_drawing;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QSvgGenerator> m_generator;
    QPainter m_painter;
};

} // namespace

std::unique_ptr<RenderOutput> openSvgOutput(const std::string& path, const std::string& file, int32_t dpi)
{
    return std::make_unique<SvgOutput>(path, file, dpi);
}
