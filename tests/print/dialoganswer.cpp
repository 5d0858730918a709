/*
 * Answers a modal dialog from a timer, because the code that opens the dialog is held in its event
 * loop until it closes. The constructor starts the polling, and one poll records the state, runs
 * the test's action and closes the dialog.
 */
#include "dialoganswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QSpinBox>

DialogAnswer::DialogAnswer(Answer answer, std::function<void(QPrintDialog&)> act)
    : m_answer(answer)
    , m_act(std::move(act))
{
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswer::poll);
    m_timer.start(10);
}

void DialogAnswer::poll()
{
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    if (++m_seenTicks < 3) // let the dialog finish showing itself
        return;
    // Stopped first, so that events run by the action or by closing cannot answer a second time.
    m_timer.stop();
    shown = true;
    copies = dialog->findChild<QSpinBox*>("copies")->value();
    collate = dialog->findChild<QCheckBox*>("collate")->isChecked();
    auto* printerBox = dialog->findChild<QComboBox*>("printers");
    printer = printerBox->currentText();
    for (int i = 0; i < printerBox->count(); ++i)
        printers << printerBox->itemText(i);
    // isHidden tells whether the widget itself was hidden, so a box inside closed options still
    // counts as showing.
    copiesVisible = !dialog->findChild<QSpinBox*>("copies")->isHidden();
    pageSelectionVisible = false;
    for (const char* name : { "gbPrintRange", "pageSetLabel", "pageSetCombo" })
        pageSelectionVisible |= !dialog->findChild<QWidget*>(name)->isHidden();
    if (m_act)
        m_act(*dialog);
    if (m_answer == Answer::Accept)
        dialog->accept();
    else
        dialog->reject();
}

void choosePrinter(QPrintDialog& dialog, const QString& queue)
{
    auto* box = dialog.findChild<QComboBox*>("printers");
    // findText gives -1 for an unknown queue, which clears the choice.
    box->setCurrentIndex(box->findText(queue));
}

void chooseCopies(QPrintDialog& dialog, int copies)
{
    dialog.findChild<QSpinBox*>("copies")->setValue(copies);
}
