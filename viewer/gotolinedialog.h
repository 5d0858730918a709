#pragma once
// The editor's "Go to Line" dialog: asks for a line of the memo, numbered as its gutter
// numbers them. Under the number it says why a line is not among the memo's, as the user
// types it.

#include <QDialog>

#include <functional>

class QLabel;
class QSpinBox;

class GoToLineDialog : public QDialog {
    Q_OBJECT

public:
    // Why a line is not there, or empty.
    using NoteFor = std::function<QString(int line)>;
    // Offers lines 1 to `lineCount` (at least 1), starting at `current`.
    GoToLineDialog(int lineCount, int current, NoteFor noteFor = {}, QWidget* parent = nullptr);
    // The line chosen, from 1.
    int line() const;
    QSpinBox* lineBox() const { return m_line; }
    // The note on the line chosen, empty when there is none.
    QString note() const;

private:
    void showNote();

    QSpinBox* m_line = nullptr;
    QLabel* m_note = nullptr;
    NoteFor m_noteFor;
};
