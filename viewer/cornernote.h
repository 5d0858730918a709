#pragma once
// A line of text over a corner of another widget (the view): a label that follows the
// widget's size, takes neither the focus nor the mouse, and is hidden while it has no
// text. showLineFor shows a line for a moment; showLine keeps it until it is cleared.

#include <QLabel>
#include <QTimer>

class CornerNote : public QLabel {
public:
    enum class Corner { TopLeft, TopRight, BottomLeft };
    // A child of `over`'s parent, kept in `corner` of `over`.
    CornerNote(QWidget& over, Corner corner);

    void showLine(const QString& text);
    void showLineFor(const QString& text, int milliseconds);
    void clearLine();
    // The text while the note shows, else empty.
    QString shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget& m_over;
    Corner m_corner;
    QTimer m_hide;
};
