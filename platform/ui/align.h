#pragma once
// Aligned controls: a control aligned to the top of its parent's area keeps its height and
// spans the width; one aligned to the left keeps its width and spans the height left over;
// the client control fills what remains. The parent puts them back in place whenever its
// own size changes or an aligned control's bounds are changed, so a size set on an aligned
// control lasts only along the axis the alignment leaves free.

#include <QObject>
#include <QRect>

#include <vector>

class QWidget;

enum class Align { Top, Left, Client };

class AlignedControls : public QObject {
public:
    // `area` gives the parent's area for aligned controls, in the parent's coordinates.
    explicit AlignedControls(QWidget& parent);

    // Controls are placed in the order they were added, each in what the earlier left.
    void add(QWidget& control, Align align);
    // Puts every aligned control in place.
    void realign();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* control;
        Align align;
    };
    QWidget& m_parent;
    std::vector<Entry> m_entries;
    bool m_aligning = false;
};
