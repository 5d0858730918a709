// Zoom of the view: the steps, the fits to the sheet, Ctrl+wheel. The offsets stay those
// of the bars; only the view's drawing is scaled.
#include "Unit1.h"

#include "cornernote.h"
#include "printer.h"
#include "viewzoom.h"

#include <QPrinter>

namespace {

constexpr int kLevelShown = 1200; // milliseconds the zoom level shows after a change
constexpr int kNotch = 120; // a wheel's notch, in eighths of a degree
const QSizeF kA4Mm(210, 297);

} // namespace

double TForm1::zoom() const { return m_zoom; }

// Zooming waits while a print job runs: the view shows its kept image then.
void TForm1::zoomIn()
{
    if (m_jobRunning)
        return;
    m_fit = Fit::None;
    setZoom(viewzoom::stepIn(m_zoom));
}

void TForm1::zoomOut()
{
    if (m_jobRunning)
        return;
    m_fit = Fit::None;
    setZoom(viewzoom::stepOut(m_zoom));
}

void TForm1::actualSize()
{
    if (m_jobRunning)
        return;
    m_fit = Fit::None;
    setZoom(1.0);
}

// A fit shows the sheet: Fit width from its left edge, Fit page from its top-left corner.
// The bars move as the user's own scrolling moves them (their handlers set the offsets); a
// resize later fits the zoom again and leaves the bars where the user has put them.
void TForm1::fitWidth()
{
    if (m_jobRunning)
        return;
    m_fit = Fit::Width;
    m_fitSheetMm = viewSheetMm();
    ScrollBar1->setValue(0);
    applyFit();
    PaintBox1->update();
}

void TForm1::fitPage()
{
    if (m_jobRunning)
        return;
    m_fit = Fit::Page;
    m_fitSheetMm = viewSheetMm();
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    applyFit();
    PaintBox1->update();
}

// The selected printer's paper as its settings hold it, or A4 portrait without a printer.
QSizeF TForm1::viewSheetMm() const
{
    try {
        return Printer::instance().selected().pageLayout().fullRect(QPageLayout::Millimeter).size();
    } catch (const PrinterError&) {
        return kA4Mm;
    }
}

void TForm1::applyFit()
{
    const double dpi = PaintBox1->logicalDpiX();
    const QSize area = PaintBox1->size();
    if (m_fit == Fit::Width)
        setZoom(viewzoom::fitWidth(m_fitSheetMm, area, dpi));
    else if (m_fit == Fit::Page)
        setZoom(viewzoom::fitPage(m_fitSheetMm, area, dpi));
}

// Notches add up, so that a fine wheel (a touchpad) zooms a step for every notch's worth.
void TForm1::zoomByWheel(int angleDelta, QPointF at)
{
    if (m_jobRunning)
        return;
    m_wheelRest += angleDelta;
    const int notches = m_wheelRest / kNotch;
    m_wheelRest -= notches * kNotch;
    if (notches == 0)
        return;
    double to = m_zoom;
    for (int i = 0; i < std::abs(notches); ++i)
        to = notches > 0 ? viewzoom::stepIn(to) : viewzoom::stepOut(to);
    if (to == m_zoom)
        return;
    m_fit = Fit::None;
    if (Drawer) {
        ScrollBar1->setValue(
            viewzoom::anchoredPosition(ScrollBar1->value(), Drawer->Extent, at.x(), m_zoom, to));
        ScrollBar2->setValue(
            viewzoom::anchoredPosition(ScrollBar2->value(), Drawer->Extent, at.y(), m_zoom, to));
    }
    setZoom(to);
}

void TForm1::setZoom(double factor)
{
    if (factor == m_zoom) {
        showZoomLevel();
        return;
    }
    m_zoom = factor;
    showZoomLevel();
    PaintBox1->update();
}

void TForm1::showZoomLevel() { m_zoomNote->showLineFor(viewzoom::levelText(m_zoom), kLevelShown); }
