#pragma once
// An SVG drawing as QSvgGenerator writes it, made fit for the web.

#include <QByteArray>
#include <QSizeF>

// `svg` with the root's width and height exactly `sheetMm` in millimetres and its view box
// to match (one unit a millimetre, as the painter draws), and every font family followed by
// the generic monospace, so that a browser without the face still lines the columns up.
QByteArray forTheWeb(const QByteArray& svg, QSizeF sheetMm);
