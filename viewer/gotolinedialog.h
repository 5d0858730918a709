#pragma once
// The editor's "Go to Line" dialog: asks for a line of the memo, numbered as its gutter
// numbers them.

#include <QDialog>

class QSpinBox;

class GoToLineDialog : public QDialog {
    Q_OBJECT

public:
    // Offers lines 1 to `lineCount` (at least 1), starting at `current`.
    GoToLineDialog(int lineCount, int current, QWidget* parent = nullptr);
    // The line chosen, from 1.
    int line() const;
    QSpinBox* lineBox() const { return m_line; }

private:
    QSpinBox* m_line = nullptr;
};
