/*
 * Builds the editor window around one memo, with its font scaled from the stored layout to the
 * screen's logical DPI.
 */
#include "Unit2.h"

#include "layoutscale.h"

TForm2* Form2 = nullptr;

namespace {

const StoredLayout kForm2Layout { 120, 16, QStringLiteral("MS Sans Serif"), -13 };

} // namespace

TForm2::TForm2()
{
    setWindowTitle(QStringLiteral("Form2"));
    setOuterGeometry(QRect(200, 119, 615, 414));
    const FormScaling scaling = formScalingFor(kForm2Layout, logicalDpiY());
    setFont(fontAtHeight(kForm2Layout.fontFace, scaling.fontHeight));

    Memo1 = new CommandMemo(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on instead of typing a tab character into a command line.
    Memo1->setTabChangesFocus(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral("Memo1"));
    aligned().add(*Memo1, Align::Client);
}
