// Printing: "Print" renders the command list once, as one job on the selected printer.
#include "Unit1.h"

#include "int32.h"
#include "printdialog.h"
#include "printer.h"
#include "printpass.h"

#include <QToolButton>

#include <array>

namespace {

// The view's scroll offsets, set to 0 while the print pass runs and put back afterwards,
// also when the pass throws.
class ScrollOffsetsAside {
public:
    explicit ScrollOffsetsAside(tdrawer& drawer)
        : m_drawer(drawer)
        , m_x(drawer.ScrollX)
        , m_y(drawer.ScrollY)
    {
        m_drawer.ScrollX = 0;
        m_drawer.ScrollY = 0;
    }
    ~ScrollOffsetsAside()
    {
        m_drawer.ScrollX = m_x;
        m_drawer.ScrollY = m_y;
    }
    ScrollOffsetsAside(const ScrollOffsetsAside&) = delete;
    ScrollOffsetsAside& operator=(const ScrollOffsetsAside&) = delete;

private:
    tdrawer& m_drawer;
    int32_t m_x;
    int32_t m_y;
};

// The size in whole points of a font `height` device units high on a surface of `dpi`.
int32_t pointsOf(int32_t height, int32_t dpi) { return int32::neg(int32::mulDiv(height, 72, dpi)); }

} // namespace

// The number of the first copies button, from 1 to 6, that is down.
int TForm1::copiesChosen() const
{
    const std::array<const QToolButton*, 6> buttons { SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
        SpeedButton5, SpeedButton6 };
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return int(i) + 1;
    }
    return 1;
}

// The job never runs the event loop: Qt's print engine writes the sheets and hands the job
// to the print system without processing events, so nothing else runs until it is over.
void TForm1::Button2Click(QObject*)
{
    if (!Drawer)
        return;
    Printer& printer = Printer::instance();
    printer.setOrientation(QPageLayout::Portrait);
    printer.setCopies(copiesChosen());
    if (!PrintDialog1->execute())
        return;
    const ScrollOffsetsAside aside(*Drawer);
    printPass(printer, *Drawer, PaintBox1->textFont.name, pointsOf(PaintBox1->textFont.height, m_fontDpi));
}
