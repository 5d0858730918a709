#pragma once
// A form: a top-level window whose controls may be aligned to its edges, that can be
// centred on the screen when first shown, can preview the keys typed into it, and can be
// shown modally.

#include "align.h"

#include <QWidget>

#include <QMargins>
#include <QRect>

#include <functional>
#include <optional>

class QEventLoop;
class KeyPreview;

class Form : public QWidget {
public:
    Form();

    AlignedControls& aligned() { return *m_aligned; }

    // Centres the window on the screen when it is first shown.
    void setScreenCentred(bool centred) { m_screenCentred = centred; }
    // Places the window so that its outer frame, as the window manager draws it, has the
    // position and size of `outer`; the client area is what the frame leaves. Kept when the
    // frame first becomes known, once the window is shown.
    void setOuterGeometry(const QRect& outer);
    // Gives every character typed into the form or its controls to `onKeyPress` first.
    void setKeyPreview(std::function<void(QChar& key)> onKeyPress);

    // Shows the form, lets no other window of the program take input, and returns when it
    // has been closed (by any of the window's own means). Afterwards the window that was
    // active before is active again.
    void showModal();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AlignedControls* m_aligned;
    KeyPreview* m_keyPreview = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    bool m_screenCentred = false;
    bool m_shownBefore = false;
    void applyOuterGeometry();
    std::optional<QRect> m_outer;
    QMargins m_frameApplied;
};
