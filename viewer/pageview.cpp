// The view's paint, its one screen device, and the lines over its corners.
#include "pageview.h"

#include "cornernote.h"
#include "errorbox.h"
#include "globaldrawer.h"
#include "paintbox.h"
#include "panel.h"
#include "sheetcount.h"
#include "viewpass.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTimer>

#include <climits>

PageView::PageView(PaintBox& box, Panel& panel, ScrollBar& xBar, ScrollBar& yBar, int32_t fontDpi)
    : m_box(box)
    , m_panel(panel)
    , m_xBar(xBar)
    , m_yBar(yBar)
    , m_fontDpi(fontDpi)
    , m_zoomNote(new CornerNote(box, CornerNote::Corner::TopRight))
    , m_notice(new CornerNote(box, CornerNote::Corner::TopLeft))
    , m_hint(new CornerNote(box, CornerNote::Corner::BottomLeft))
{
}

SurfaceDevice PageView::screen() const
{
    return { m_box.logicalDpiX(), m_box.logicalDpiY(), 0, 0, DT_RASDISPLAY, m_fontDpi };
}

// The brush and the font a pass starts with are the view's.
ViewPass PageView::passOver(QRect area, double zoom) const
{
    return { screen(), area, zoom, m_panel.color(), m_box.textFont.name, m_box.textFont.height };
}

void PageView::paint()
{
    if (!Drawer)
        return;
    try {
        drawViewPass(*Drawer, m_box.canvas(), passOver(m_box.paintRect(), m_zoom), {}, drawing);
        m_reportedPaintError.reset();
    } catch (const std::exception& e) {
        reportPaintError(e.what());
    }
}

// The box comes after the paint, never from inside it. Closing the box uncovers the view,
// whose next paint meets the same error: it is reported once, and again only once the
// command list or the message has changed.
void PageView::reportPaintError(const std::string& message)
{
    if (m_reportedPaintError == message)
        return;
    m_reportedPaintError = message;
    QTimer::singleShot(0, &m_box, [message] { showErrorBox(message); });
}

void PageView::listChanged() { m_reportedPaintError.reset(); }

// On an image of one pixel of the view: the same device, fonts and text widths, so the
// same extent.
void PageView::measureExtent()
{
    const qreal ratio = m_box.devicePixelRatio();
    QImage image(QSize(1, 1) * qCeil(ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(m_box.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(m_box.logicalDpiY() / 0.0254));
    QPainter painter(&image);
    painter.setFont(m_box.font());
    try {
        drawViewPass(*Drawer, painter, passOver(QRect(0, 0, 1, 1), 1.0), {}, drawing);
    } catch (const std::exception&) {
        // The pass ends at the faulty line, as the view's own will, which reports it.
    }
}

void PageView::showNotice(const QString& text) { m_notice->showLine(text); }

void PageView::clearNotice() { m_notice->clearLine(); }

QString PageView::notice() const { return m_notice->shown(); }

QString PageView::zoomNote() const { return m_zoomNote->shown(); }

QString PageView::hint() const { return m_hint->shown(); }

namespace {

QString hintText(FileHint hint)
{
    switch (hint) {
    case FileHint::NoCarriageReturns:
        return QCoreApplication::translate(
            "TForm1", "Lines end at CR or CR LF: this file has none, so it is one line");
    case FileHint::Utf8Text:
        return QCoreApplication::translate(
            "TForm1", "The text looks like UTF-8; the reader takes the DOS code page 866");
    case FileHint::NotCommandText:
        return QCoreApplication::translate("TForm1", "This does not look like a drawing-command file");
    }
    return {};
}

} // namespace

// The sheets a printer pass would break the list into are counted without a pass.
void PageView::showHints(const std::vector<FileHint>& ofTheFile)
{
    QStringList lines;
    for (const FileHint hint : ofTheFile)
        lines << hintText(hint);
    const size_t sheets = Drawer ? printedSheets(Drawer->Lines) : 1;
    const int count = sheets > size_t(INT_MAX) ? INT_MAX : int(sheets);
    if (count >= 2)
        lines << QCoreApplication::translate(
            "TForm1", "%n sheets drawn over one another: Ctrl+Shift+O shows them apart", nullptr, count);
    if (lines.isEmpty())
        m_hint->clearLine();
    else
        m_hint->showLineFor(lines.join(u'\n'), hintShownFor);
}
