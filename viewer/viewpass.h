#pragma once
// The view's render pass: the drawer's command list drawn for a part of the view at a zoom.
// The pass runs in the device units of 100 % (the same millimetres, text widths and extent
// at every zoom); the painter draws it scaled, so text and lines are drawn at the zoomed
// resolution. Only the clip box differs: the part of the view repainted, in those units.

#include "qpaintersurface.h"
#include "udrawer.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;

struct ViewPass {
    SurfaceDevice screen; // the view's device values at 100 %
    QRect area; // the part of the view repainted, in the view's logical pixels
    double zoom = 1.0;
    QColor brushColor; // the brush the pass starts with
    QString face; // the font the text starts with
    int32_t fontHeight = 0;
};

// Runs the pass of `drawer` on `painter`, an active painter on the view's image; throws
// what the pass throws. `through`, if given, is handed the view's surface and returns the
// surface the drawer is to draw on (one that forwards to it, such as a trace). `settings`
// are the fast paths the view's surface takes.
void drawViewPass(tdrawer& drawer, QPainter& painter, const ViewPass& pass,
    const std::function<DrawingSurface&(QPainterSurface&)>& through = {},
    const DrawingSettings& settings = {});
