#pragma once
// A panel: a raised bevel one pixel wide around an area in the button-face colour, with a
// resize event that fires whenever the panel's position or size changes.

#include "align.h"

#include <QFrame>

#include <functional>

class Panel : public QFrame {
public:
    explicit Panel(QWidget* parent);

    // The panel's colour, the system's button face.
    QColor color() const;

    AlignedControls& aligned() { return *m_aligned; }

    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    AlignedControls* m_aligned;
};
