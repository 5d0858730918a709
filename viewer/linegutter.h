#pragma once
// The strip at the memo's left that shows its line numbers and marks; the memo paints it.

#include <QWidget>

class CommandMemo;

class LineGutter : public QWidget {
public:
    explicit LineGutter(CommandMemo& memo);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    CommandMemo& m_memo;
};
