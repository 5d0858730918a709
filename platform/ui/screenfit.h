#pragma once
// A window kept on the screen's available area (the screen less the desktop's panels). A
// window whose stored size or place would reach past it (a large layout on a screen
// scaled by 150 % or 200 %) is shrunk to fit and moved onto it; a window that lies within
// it keeps its size and place.

#include <QRect>

class QWidget;

// `frame` (a window's outer frame) shrunk where it is larger than `available` and moved
// where it reaches past one of its edges.
QRect fittedOn(const QRect& frame, const QRect& available);

// Applies fittedOn to the shown top-level `window` on its screen: its client area shrinks
// by what its frame must lose.
void keepOnScreen(QWidget& window);
