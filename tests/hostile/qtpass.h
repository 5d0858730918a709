#pragma once
// A render pass on the Qt surface over a white image, as the view paints it.

#include <QFont>
#include <QImage>

#include <string>
#include <vector>

class tdrawer;

struct QtPassResult {
    QImage image;
    QFont font; // the surface's font when the pass ended
    std::string boxText; // the error box text of the pass's failure, empty when it went through
};

// One pass of the drawer's list on a white `size` image at 96 dpi, "Courier New" 10 pt to start.
QtPassResult drawOnImage(tdrawer& drawer, QSize size = QSize(200, 150));
QtPassResult drawOnImage(const std::vector<std::string>& lines, QSize size = QSize(200, 150));
