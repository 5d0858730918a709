// Scrolling the view with the scroll bars, the arrow keys and the wheel, and the digit keys
// that choose the number of copies.
#include "Unit1.h"

#include "int32.h"

#include <QComboBox>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The offset for a bar's position, a percentage of the extent: the product first, in
// 32-bit arithmetic, then the division, truncated toward zero.
int32_t offsetFor(int32_t extent, int position) { return int32::mul(extent, position) / 100; }

void stepBar(ScrollBar& bar, int step)
{
    const int target = bar.value() + step;
    if (target >= bar.minimum() && target <= bar.maximum())
        bar.setValue(target);
}

// Moves the bar by `step` positions, as far as its range goes; whether it moved.
bool moveBar(ScrollBar& bar, int step)
{
    const int target = std::clamp(bar.value() + step, bar.minimum(), bar.maximum());
    if (target == bar.value())
        return false;
    bar.setValue(target);
    return true;
}

} // namespace

// During a print job the offsets belong to the pass: a change waits until the job's end.
void TForm1::ScrollBar1Change(QObject*)
{
    if (!Drawer)
        return;
    if (m_jobRunning)
        m_scrollXWaits = true;
    else
        Drawer->ScrollX = offsetFor(Drawer->Extent, ScrollBar1->value());
}

void TForm1::ScrollBar2Change(QObject*)
{
    if (!Drawer)
        return;
    if (m_jobRunning)
        m_scrollYWaits = true;
    else
        Drawer->ScrollY = offsetFor(Drawer->Extent, ScrollBar2->value());
}

void TForm1::ScrollBar1Scroll(QObject*, ScrollCode Code, int&)
{
    if (Code == ScrollCode::EndScroll)
        PaintBox1->repaint();
}

void TForm1::ScrollBar2Scroll(QObject*, ScrollCode Code, int&)
{
    if (Code == ScrollCode::EndScroll)
        PaintBox1->repaint();
}

void TForm1::scrollByWheel(const QWheelEvent& wheel)
{
    const WheelScroll::Steps steps = m_wheelScroll.turn(
        wheel.angleDelta(), wheel.pixelDelta(), wheel.phase(), wheel.modifiers() & Qt::ShiftModifier);
    m_wheelMoved |= moveBar(*ScrollBar1, steps.horizontal);
    m_wheelMoved |= moveBar(*ScrollBar2, steps.vertical);
    if (steps.repaint && m_wheelMoved) {
        m_wheelMoved = false;
        PaintBox1->repaint();
    }
}

void TForm1::AppMessage(const KeyMessage& Msg, bool& Handled)
{
    Handled = false;
    if (!isActiveWindow() || focusWidget() == ComboBox1)
        return;
    if (Msg.message == WM_KEYDOWN) {
        switch (Msg.wParam) {
        case VK_DOWN:
            stepBar(*ScrollBar2, +1);
            break;
        case VK_UP:
            stepBar(*ScrollBar2, -1);
            break;
        case VK_LEFT:
            stepBar(*ScrollBar1, -1);
            break;
        case VK_RIGHT:
            stepBar(*ScrollBar1, +1);
            break;
        default:
            return;
        }
        Handled = true;
    } else if (Msg.message == WM_KEYUP && Msg.wParam >= VK_LEFT && Msg.wParam <= VK_DOWN) {
        PaintBox1->repaint();
        Handled = true;
    }
}

void TForm1::FormKeyPress(QObject*, QChar& Key)
{
    QToolButton* const buttons[]
        = { SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6 };
    if (Key >= u'1' && Key <= u'6')
        buttons[Key.unicode() - u'1']->setChecked(true);
}
