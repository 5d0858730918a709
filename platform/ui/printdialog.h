#pragma once
// The print dialog: the system's dialog on the printer object's selected printer, with its
// copies preset. It offers the choice of printer with that printer's own properties, the
// number of copies and collation; never a page range, a page set or printing to a file.

#include <QObject>

class QWidget;

// Owned by its parent window, like the window's controls.
class PrintDialog : public QObject {
public:
    explicit PrintDialog(QWidget* parent);

    // Shows the dialog, modal, on a copy of the selected printer's settings. On OK the
    // chosen printer and settings, the confirmed copies among them, become the printer
    // object's and it returns true; on Cancel nothing changes and it returns false.
    // Throws PrinterError as the printer object's presets do.
    bool execute();

private:
    QWidget* m_parent;
};
