#include "svgoutput.h"

#include "outputname.h"
#include "printersheet.h"
#include "sheetnames.h"
#include "surfacesize.h"

#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <QTransform>

namespace {

// One SVG file a sheet, A4 at true size: the file's own unit is the millimetre, so the
// painter turns device units into millimetres. Sheet 1 goes to the name as given (or with
// %d filled in), sheet N to the name with "-N" before its extension.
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
        const std::string file = path();
        m_generator = std::make_unique<QSvgGenerator>();
        m_generator->setFileName(QString::fromStdString(file));
        const PageSize page = a4Pixels(m_dpi);
        m_generator->setSize(QSize(page.width, page.height));
        m_generator->setResolution(m_dpi);
        m_generator->setViewBox(QRectF(0, 0, page.width * 25.4 / m_dpi, page.height * 25.4 / m_dpi));
        m_generator->setTitle(QString::fromStdString(m_file));
        if (QFile probe(QString::fromStdString(file)); !probe.open(QIODevice::WriteOnly))
            throw OutputError("Cannot open for writing");
        if (!m_painter.begin(m_generator.get()))
            throw OutputError("Cannot open for writing");
    }
    void end()
    {
        if (m_painter.isActive() && !m_painter.end())
            throw OutputError("Cannot write the drawing");
    }

    OutputName m_name;
    std::string m_file;
    int32_t m_dpi;
    int m_sheet = 1;
    std::unique_ptr<QSvgGenerator> m_generator;
    QPainter m_painter;
};

} // namespace

std::unique_ptr<RenderOutput> openSvgOutput(const std::string& path, const std::string& file, int32_t dpi)
{
    return std::make_unique<SvgOutput>(path, file, dpi);
}
