#include "printdialog.h"

#include "printer.h"
#include "printersettings.h"

#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Qt's dialog over CUPS shows its page-range group and page-set choice whatever the
// options say, and shows them again whenever it updates itself: they are hidden each
// time they are shown.
class PageSelectionHider : public QObject {
public:
    explicit PageSelectionHider(QPrintDialog& dialog)
    {
        for (const char* name : { "gbPrintRange", "pageSetLabel", "pageSetCombo" }) {
            if (auto* w = dialog.findChild<QWidget*>(QLatin1String(name))) {
                w->installEventFilter(this);
                w->setVisible(false);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            QMetaObject::invokeMethod(static_cast<QWidget*>(watched), "hide", Qt::QueuedConnection);
        return false;
    }
};

} // namespace

PrintDialog::PrintDialog(QWidget* parent)
    : QObject(parent)
    , m_parent(parent)
{
}

bool PrintDialog::execute()
{
    Printer& printer = Printer::instance();
    QPrinter copy(QPrinter::HighResolution);
    copyPrinterSettings(printer.selected(), copy);
    QPrintDialog dialog(&copy, m_parent);
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    PageSelectionHider hider(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.select(copy);
    return true;
}
