// The print preview: the sheets a print would give now, in a window of its own. Its Print
// is the window's "Print".
#include "Unit1.h"

#include "guarded.h"
#include "printpreview.h"

#include <QPushButton>

// Not during a print job, whose pass owns the drawer's state until it ends.
void TForm1::showPrintPreview()
{
    if (!Drawer || m_jobRunning)
        return;
    if (!m_printPreview) {
        m_printPreview = new PrintPreview(this);
        m_printPreview->onPrint = guarded([this] { Button2Click(Button2); });
    }
    m_printPreview->showSheets(*Drawer, PaintBox1->textFont.name, printStartPoints());
}

// An open preview follows a reload: it shows the new drawer's sheets.
void TForm1::previewFollows()
{
    if (m_printPreview && m_printPreview->isVisible())
        m_printPreview->follow(*Drawer, PaintBox1->textFont.name, printStartPoints());
}
