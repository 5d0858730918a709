#pragma once
// The colour the surface paints a brush of the drawer's in: opaque, whatever the colour's
// top byte holds, so a fill or a text's cell paints over whatever was under it.

#include "surface.h"

#include <QColor>

inline QColor brushColor(Rgb c)
{
    return QColor(
        static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
