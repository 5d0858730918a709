/*
 * Sends each question through one replaceable function, which starts out as the message box and
 * which setQuestionAsker swaps.
 */
#include "questionbox.h"

#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

bool askInBox(const QString& caption, const QString& question)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No, previous);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    // Only an explicit Yes counts: Escape or closing the box gives No.
    const bool yes = box.exec() == QMessageBox::Yes;
    if (previous)
        previous->activateWindow();
    return yes;
}

// One for the program's life, used on the GUI thread only.
QuestionAsker& currentAsker()
{
    static QuestionAsker asker = askInBox;
    return asker;
}

} // namespace

bool askQuestion(const QString& question) { return currentAsker()(applicationTitle(), question); }

QuestionAsker setQuestionAsker(QuestionAsker asker)
{
    QuestionAsker previous = std::move(currentAsker());
    // An empty std::function tests false, so none is ever stored and askQuestion has something to
    // call.
    currentAsker() = asker ? std::move(asker) : QuestionAsker(askInBox);
    return previous;
}
