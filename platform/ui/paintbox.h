#pragma once
// A paint box: an area of its parent that the program paints itself, in its paint event
// and nowhere else. Where the program paints nothing, the parent's background shows.
//
// The program paints on an image of the box, which is then copied to the window: on an
// image the drawing surface can write lines and glyphs straight into the pixels, which
// makes a repaint of a long file several times faster than painting on the window.

#include <QImage>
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

    // Valid only while onPaint runs: the painter on the box's image, and the bounding
    // rectangle of the area being repainted, in the box's coordinates.
    QPainter& canvas() const { return *m_canvas; }
    QRect paintRect() const { return m_paintRect; }

    std::function<void()> onPaint;

    // While held, the box shows the image its last paint left, with `note` across its foot,
    // and onPaint is not called: for a window whose drawing is busy elsewhere. hold() again
    // changes the note; release() lets the next paint call onPaint again.
    void hold(const QString& note);
    void release();
    bool held() const { return m_held; }
    QString note() const { return m_note; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintHeld(const QRect& area);

    bool m_held = false;
    QString m_note;
    QPainter* m_canvas = nullptr;
    QRect m_paintRect;
    QImage m_image; // the box at the screen's resolution, kept between paints
};
