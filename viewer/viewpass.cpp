/*
 * Scales the painter first, then builds the surface with its clip in the scaled units, sets the
 * start font and lets the drawer draw.
 */
#include "viewpass.h"

#include "viewzoom.h"

#include <QPainter>

void drawViewPass(tdrawer& drawer, QPainter& painter, const ViewPass& pass,
    const std::function<DrawingSurface&(QPainterSurface&)>& through, const DrawingSettings& settings)
{
    QRect clip = pass.area;
    if (pass.zoom != 1.0) {
        painter.scale(pass.zoom, pass.zoom);
        // At zoom 2, pixels 0 to 99 become units 0 to 49.
        clip = viewzoom::unzoomedRect(clip, pass.zoom);
    }
    QPainterSurface canvas(painter, pass.screen, clip, pass.brushColor, {}, settings);
    canvas.setStartFont(pass.face, pass.fontHeight);
    drawer.Draw(through ? through(canvas) : canvas);
}
