// Zoom of the view: the steps, the fits to the sheet, and the wheel. The offsets stay those
// of the bars; only the view's drawing is scaled.
#include "pageview.h"

#include "cornernote.h"
#include "globaldrawer.h"
#include "paintbox.h"
#include "printer.h"
#include "scrollbar.h"
#include "viewzoom.h"

#include <QPrinter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLevelShown = 1200; // milliseconds the zoom level shows after a change
constexpr int kNotch = 120; // a wheel's notch, in eighths of a degree
const QSizeF kA4Mm(210, 297);

// Moves the bar by `step` positions, as far as its range goes; whether it moved.
bool moveBar(ScrollBar& bar, int step)
{
    const int target = std::clamp(bar.value() + step, bar.minimum(), bar.maximum());
    if (target == bar.value())
        return false;
    bar.setValue(target);
    return true;
}

} // namespace

void PageView::zoomIn()
{
    if (m_box.held())
        return;
    m_fit = Fit::None;
    setZoom(viewzoom::stepIn(m_zoom));
}

void PageView::zoomOut()
{
    if (m_box.held())
        return;
    m_fit = Fit::None;
    setZoom(viewzoom::stepOut(m_zoom));
}

void PageView::actualSize()
{
    if (m_box.held())
        return;
    m_fit = Fit::None;
    setZoom(1.0);
}

void PageView::fitWidth() { fitTo(Fit::Width); }

void PageView::fitPage() { fitTo(Fit::Page); }

// A fit shows the sheet: Fit width from its left edge, Fit page from its top-left corner.
// The bars move as the user's own scrolling moves them (their handlers set the offsets); a
// resize later fits the zoom again and leaves the bars where the user has put them.
void PageView::fitTo(Fit fit)
{
    if (m_box.held())
        return;
    m_fit = fit;
    m_fitSheetMm = viewSheetMm();
    m_xBar.setValue(0);
    if (fit == Fit::Page)
        m_yBar.setValue(0);
    applyFit();
    m_box.update();
}

void PageView::resized()
{
    if (m_fit != Fit::None)
        applyFit();
}

QSizeF PageView::viewSheetMm() const
{
    try {
        return Printer::instance().selected().pageLayout().fullRect(QPageLayout::Millimeter).size();
    } catch (const PrinterError&) {
        return kA4Mm;
    }
}

void PageView::applyFit()
{
    const double dpi = m_box.logicalDpiX();
    const QSize area = m_box.size();
    if (m_fit == Fit::Width)
        setZoom(viewzoom::fitWidth(m_fitSheetMm, area, dpi));
    else if (m_fit == Fit::Page)
        setZoom(viewzoom::fitPage(m_fitSheetMm, area, dpi));
}

// Notches add up, so that a fine wheel (a touchpad) zooms a step for every notch's worth.
void PageView::zoomByWheel(int angleDelta, QPointF at)
{
    if (m_box.held())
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
        m_xBar.setValue(viewzoom::anchoredPosition(m_xBar.value(), Drawer->Extent, at.x(), m_zoom, to));
        m_yBar.setValue(viewzoom::anchoredPosition(m_yBar.value(), Drawer->Extent, at.y(), m_zoom, to));
    }
    setZoom(to);
}

void PageView::scrollByWheel(const QWheelEvent& wheel)
{
    const WheelScroll::Steps steps = m_wheelScroll.turn(
        wheel.angleDelta(), wheel.pixelDelta(), wheel.phase(), wheel.modifiers() & Qt::ShiftModifier);
    m_wheelMoved |= moveBar(m_xBar, steps.horizontal);
    m_wheelMoved |= moveBar(m_yBar, steps.vertical);
    if (steps.repaint && m_wheelMoved) {
        m_wheelMoved = false;
        m_box.repaint();
    }
}

void PageView::setZoom(double factor)
{
    if (factor == m_zoom) {
        showZoomLevel();
        return;
    }
    m_zoom = factor;
    showZoomLevel();
    m_box.update();
}

void PageView::showZoomLevel() { m_zoomNote->showLineFor(viewzoom::levelText(m_zoom), kLevelShown); }
