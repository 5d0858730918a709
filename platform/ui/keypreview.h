#pragma once
// Key preview: every character typed into a form, or into any control on it, is given to
// the form's key-press handler before the control gets it. The handler sees one character
// at a time and cannot stop it: the character then goes on to the control as usual.

#include <QObject>

#include <functional>

class QChar;
class QWidget;

class KeyPreview : public QObject {
public:
    KeyPreview(QWidget& form, std::function<void(QChar& key)> onKeyPress);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_form;
    std::function<void(QChar&)> m_onKeyPress;
};
