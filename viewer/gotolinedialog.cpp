#include "gotolinedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

GoToLineDialog::GoToLineDialog(int lineCount, int current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Go to Line"));
    const int last = std::max(1, lineCount);
    m_line = new QSpinBox(this);
    m_line->setRange(1, last);
    m_line->setValue(std::clamp(current, 1, last));
    m_line->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Line (1 to %1):").arg(last), m_line);
    layout->addRow(buttons);
}

int GoToLineDialog::line() const { return m_line->value(); }
