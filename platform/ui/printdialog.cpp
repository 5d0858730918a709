#include "printdialog.h"

#include "printer.h"
#include "printersettings.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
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

// The printer's properties offer margins, which printing ignores: positions come from the
// file and the printer's unprintable strips. Qt builds the properties dialog anew for each
// printer chosen, as a child of the print dialog; its margins group is hidden as it is shown.
class PropertiesMarginsHider : public QObject {
public:
    explicit PropertiesMarginsHider(QPrintDialog& dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        if (auto* properties = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child())) {
            if (auto* margin = properties->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin")))
                margin->parentWidget()->hide();
        }
        return false;
    }
};

// Qt's dialog keeps the page layout of the printer it leaves when another is chosen, and the
// new printer refuses that layout, landscape and paper size with it, when its margins are
// narrower than the new printer's unprintable strips. The margins are set to those strips
// as soon as a printer is chosen (printing ignores margins: the sheet is printed full-page).
void marginsToStrips(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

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
    PropertiesMarginsHider marginsHider(dialog);
    marginsToStrips(copy);
    // After the dialog's own handler, which has moved the printer to the new choice.
    connect(dialog.findChild<QComboBox*>(QStringLiteral("printers")), &QComboBox::currentIndexChanged,
        &dialog, [&copy] { marginsToStrips(copy); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printer.select(copy);
    return true;
}
