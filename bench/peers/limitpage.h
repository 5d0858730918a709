#pragma once
// The benchmark page (benchpage.h) for the limit program: its lines and labels in device
// units, made in memory, and drawn straight with QPainter as the render pass draws them.

#include <QFont>
#include <QLine>
#include <QPoint>
#include <QString>

#include <vector>

class QPainter;

struct LimitPrimitives {
    struct Label {
        QPoint at; // the top-left corner of its cell
        QString text;
    };
    std::vector<QLine> lines; // nine a group
    std::vector<Label> labels; // one a group, none when lines only
};

LimitPrimitives makeLimitPrimitives(long primitives, bool linesOnly, int dpi);

// The face and size of the labels at `dpi`, as the render pass starts with them.
QFont limitFont(int pixelSize);
int pixelsForPoints(int points, int dpi);

// Draws each group's nine lines, then its label on a white cell.
void drawLimitPage(QPainter& painter, const LimitPrimitives& page, int dpi);
