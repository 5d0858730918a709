#include "pdfoutput.h"

#include "outputfile.h"
#include "pdfidentity.h"
#include "printersheet.h"
#include "qprintersheet.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt's PDF engine says nothing when a write falls short: a document on a full disk or past
// the file-size limit just ends before its trailer. Such a file is asked for the reason
// by writing to its end once more. Only a regular file can be read back. `path` names the
// file in the messages; it is opened by `openName`.
void checkWhole(const std::string& openName, const std::string& path)
{
    const int fd = ::open(openName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwFileError(path, errno);
    struct stat st { };
    constexpr std::string_view trailer = "%%EOF\n";
    char tail[trailer.size()] = {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool whole = !regular
        || (st.st_size >= static_cast<off_t>(trailer.size())
            && ::pread(fd, tail, sizeof tail, st.st_size - static_cast<off_t>(sizeof tail))
                == static_cast<ssize_t>(sizeof tail)
            && std::string_view(tail, sizeof tail) == trailer);
    ::close(fd);
    if (whole)
        return;
    const int append = ::open(openName.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    int error = errno;
    bool written = false;
    if (append >= 0) {
        errno = EIO; // a write that takes nothing sets none
        written = ::write(append, "\n", 1) == 1;
        error = errno;
        ::close(append);
    }
    if (!written)
        throwFileError(path, error);
    throw OutputError(path, "The document was cut short");
}

// Full-page PDF: the whole A4 sheet is the device; the unprintable strips are the caller's.
class PdfOutput final : public RenderOutput {
public:
    PdfOutput(const std::string& path, int32_t dpi, std::time_t when)
        : m_path(path)
        , m_when(when)
        , m_file(path)
        , m_printer(QPrinter::HighResolution)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(QString::fromStdString(m_file.openName()));
        m_printer.setResolution(dpi);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_printer.setPageOrientation(QPageLayout::Portrait);
        m_printer.setFullPage(true);
        if (!m_painter.begin(&m_printer))
            throw OutputError(path, "Cannot open for writing");
    }
    QPainter* painter() override { return &m_painter; }
    void newSheet(const PrinterSheet& sheet) override
    {
        try {
            nextSheet(m_printer, m_painter, sheet);
        } catch (const SheetError& e) {
            throw OutputError(m_path, e.what());
        }
    }
    void finish() override
    {
        if (!m_painter.end())
            throw OutputError(m_path, "Cannot write the document");
        checkWhole(m_file.openName(), m_path);
        settlePdfIdentity(m_file.openName(), m_path, m_when);
        m_file.close();
    }

private:
    std::string m_path;
    std::time_t m_when; // of the document's dates
    OutputFile m_file; // made first, so that the system's reason is known when it cannot be
    QPrinter m_printer;
    QPainter m_painter;
};

} // namespace

std::unique_ptr<RenderOutput> openPdfOutput(const std::string& path, int32_t dpi, std::time_t when)
{
    return std::make_unique<PdfOutput>(path, dpi, when);
}
