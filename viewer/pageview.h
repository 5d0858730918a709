#pragma once
// The view of the page: its paint through the one screen device, its zoom and the fits to
// the sheet, the wheel over it, and the lines over its corners (the zoom level, the file's
// state on disk, the hints). The main window owns it and wires its widgets to it.

#include "drawingsettings.h"
#include "filehints.h"
#include "surface.h"
#include "wheelscroll.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CornerNote;
class PaintBox;
class Panel;
class QWheelEvent;
class ScrollBar;
struct ViewPass;

class PageView {
public:
    // The view `box` on `panel`, whose offsets are `xBar`'s and `yBar`'s; `fontDpi` is the
    // screen's vertical resolution at start-up, for point sizes. The widgets outlive the view.
    PageView(PaintBox& box, Panel& panel, ScrollBar& xBar, ScrollBar& yBar, int32_t fontDpi);
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    // The device values of the view at 100 %, for every pass on it.
    SurfaceDevice screen() const;
    int32_t fontDpi() const { return m_fontDpi; }
    // The pass of the global Drawer on the view, at the zoom, when there is a drawer. An
    // error of the pass, or of setting up its surface, is reported after the paint.
    void paint();
    // The view's pass at the offsets 0, as the first paint after start-up, so that a new
    // drawer's extent is the one the view's first paint would give.
    void measureExtent();
    // The command list has changed (an edit, a reload): its errors are news.
    void listChanged();
    // How the view is drawn: every fast path on, unless a test turns them off to compare
    // the view with Qt's own drawing.
    DrawingSettings drawing;

    // Zoom of the view. The pass runs in the device units of 100 % whatever the zoom; the
    // view draws it scaled, at the zoomed resolution. Zooming waits while the view is held
    // (a print job runs): it shows its kept image then.
    double zoom() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    void actualSize();
    void fitWidth();
    void fitPage();
    // A new size of the view: a fit chosen is worked out again.
    void resized();
    // Ctrl+wheel: a step in or out for each notch turned (`angleDelta` in eighths of a
    // degree, 120 a notch), keeping `at` (in the view) in place as nearly as the bars'
    // whole percents allow.
    void zoomByWheel(int angleDelta, QPointF at);
    // The plain wheel over the view: the bars move as WheelScroll says, through their own
    // handlers, and the view repaints once a notch.
    void scrollByWheel(const QWheelEvent& wheel);
    // The sheet the fits are measured on, in millimetres: the selected printer's paper as
    // its settings hold it, or A4 portrait when there is no printer.
    QSizeF viewSheetMm() const;

    // A line of text in a corner of the view. The notice stays until it is cleared or
    // replaced (the file's state on disk); the zoom level shows for a moment when it
    // changes.
    void showNotice(const QString& text);
    void clearNotice();
    QString notice() const;
    QString zoomNote() const; // the zoom level while it shows, else empty
    // The hints in the view's lower left corner, for hintShownFor: `ofTheFile`, what the
    // reader made of a file it does not expect (at a load and a reload), and the sheets of
    // a list with FF drawn over one another. The view's own pixels are never touched.
    void showHints(const std::vector<FileHint>& ofTheFile);
    QString hint() const;
    int hintShownFor = 5000; // milliseconds

private:
    enum class Fit { None, Width, Page };
    void fitTo(Fit fit);
    void applyFit();
    void setZoom(double factor);
    void showZoomLevel();
    ViewPass passOver(QRect area, double zoom) const;
    void reportPaintError(const std::string& message);

    PaintBox& m_box;
    Panel& m_panel;
    ScrollBar& m_xBar;
    ScrollBar& m_yBar;
    const int32_t m_fontDpi;
    // The render error last reported by a paint; a paint that meets it again stays quiet.
    std::optional<std::string> m_reportedPaintError;
    CornerNote* m_zoomNote;
    CornerNote* m_notice;
    CornerNote* m_hint;
    // The zoom of the view, 1 at start; a fit is computed again at each resize until the
    // user zooms by hand.
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    QSizeF m_fitSheetMm;
    int m_wheelRest = 0; // eighths of a degree turned short of a notch
    WheelScroll m_wheelScroll;
    bool m_wheelMoved = false; // a bar moved by the wheel since the view's last repaint
};
