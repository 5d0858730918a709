// The print preview: the sheets a print would give now, in a window of its own. Its Print
// is the window's "Print".
#include "windowprint.h"

#include "globaldrawer.h"
#include "guarded.h"
#include "paintbox.h"
#include "printpreview.h"

void WindowPrint::showPreview()
{
    if (!Drawer || m_running)
        return;
    if (!m_preview) {
        m_preview = new PrintPreview(&m_controls.window);
        m_preview->onPrint = guarded([this] { onPrint(); });
    }
    m_preview->showSheets(*Drawer, m_controls.view.textFont.name, printStartPoints());
}

void WindowPrint::previewFollows()
{
    if (m_preview && m_preview->isVisible())
        m_preview->follow(*Drawer, m_controls.view.textFont.name, printStartPoints());
}
