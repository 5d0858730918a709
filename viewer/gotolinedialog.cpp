/*
 * Keeps the note in step with the number: each change of the spin box runs showNote, which asks
 * the caller's function and hides the label when the answer is empty.
 */
#include "gotolinedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

GoToLineDialog::GoToLineDialog(int lineCount, int current, NoteFor noteFor, QWidget* parent)
    : QDialog(parent)
    , m_noteFor(std::move(noteFor))
{
    setWindowTitle(tr("Go to Line"));
    // With a count of 0 the range is still 1 to 1, and the clamp below needs its bounds in order.
    const int last = std::max(1, lineCount);
    m_line = new QSpinBox(this);
    m_line->setRange(1, last);
    m_line->setValue(std::clamp(current, 1, last));
    m_line->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Line (1 to %1):").arg(last), m_line);
    layout->addRow(m_note);
    layout->addRow(buttons);
    connect(m_line, &QSpinBox::valueChanged, this, &GoToLineDialog::showNote);
    // The value was set before the signal was connected, so the first note is asked for here.
    showNote();
}

int GoToLineDialog::line() const { return m_line->value(); }

QString GoToLineDialog::note() const { return m_note->text(); }

void GoToLineDialog::showNote()
{
    // Calling an empty std::function would throw.
    m_note->setText(m_noteFor ? m_noteFor(m_line->value()) : QString());
    m_note->setVisible(!m_note->text().isEmpty());
}
