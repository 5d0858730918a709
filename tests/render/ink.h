#pragma once
// Where an image is marked: ink (pixels darker than mid-grey, as lines and text are) or
// any paint that differs from the background.

#include <QImage>
#include <QRect>

// The bounding box of the ink, or a null rect when there is none.
QRect inkBounds(const QImage& image);
// The bounding box of the pixels that are not `background`, or a null rect.
QRect paintedBounds(const QImage& image, QRgb background = qRgb(255, 255, 255));
// Whether two images of the same size are inked at the same pixels.
bool sameInk(const QImage& a, const QImage& b);
// The count of pixels of ink.
int inkPixels(const QImage& image);
// The pixels of `a` that have none as dark, within `levels` grey levels, among the pixels
// of `b` up to `reach` pixels away along each axis: where two drawings of one page differ
// by more than an edge's grey or a shift by `reach` pixels.
int unmatchedPixels(const QImage& a, const QImage& b, int levels, int reach = 1);
