#pragma once
// A paint box: an area of its parent that the program paints itself, in its paint event
// and nowhere else. It paints no background of its own, so the parent shows where the
// program paints nothing.

#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

class PaintBox : public QWidget {
public:
    explicit PaintBox(QWidget* parent);

    // The font that text starts with: a face and a height in pixels (negative: the
    // character height).
    struct TextFont {
        QString name;
        int32_t height = 0;
    };
    TextFont textFont;

    // Valid only while onPaint runs: the painter on the box, and the bounding rectangle of
    // the area being repainted, in the box's coordinates.
    QPainter& canvas() const { return *m_canvas; }
    QRect paintRect() const { return m_paintRect; }

    std::function<void()> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainter* m_canvas = nullptr;
    QRect m_paintRect;
};
