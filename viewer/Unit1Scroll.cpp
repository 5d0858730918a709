// Scrolling the view with the scroll bars and the arrow keys, and the digit keys that
// choose the number of copies.
#include "Unit1.h"

#include "int32.h"

#include <QComboBox>
#include <QToolButton>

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

} // namespace

// During a print job the offsets belong to the pass: a change waits until the job's end.
void TForm1::ScrollBar1Change(QObject*)
{
    if (!Drawer)
        return;
    if (!m_printing->offsetWaits(Qt::Horizontal))
        Drawer->ScrollX = offsetFor(Drawer->Extent, ScrollBar1->value());
}

void TForm1::ScrollBar2Change(QObject*)
{
    if (!Drawer)
        return;
    if (!m_printing->offsetWaits(Qt::Vertical))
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
