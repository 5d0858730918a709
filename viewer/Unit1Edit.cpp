// The button that edits the command list.
#include "Unit1.h"

#include "Unit2.h"
#include "memotext.h"

#include <QPlainTextEdit>

// The edit applies when the editor closes, however it is closed; the file is never written.
void TForm1::Button1Click(QObject*)
{
    if (!Drawer)
        return;
    m_document->beforeEdit();
    Form2->Memo1->clear();
    Form2->Memo1->setCommandLines(Drawer->Lines, Drawer->FileLines);
    Form2->showModal();
    Drawer->Lines.clear();
    for (const std::string& line : memoLinesOf(memoText(*Form2->Memo1)))
        Drawer->Lines.append(line);
    // The lines keep the file's numbers they had in the editor, for the next edit.
    if (std::optional<FileLineNumbers> numbers = Form2->Memo1->fileLineNumbers()) {
        Drawer->FileLines = std::move(*numbers);
        Drawer->FileLines.describe(Drawer->Lines);
    }
    Form2->Memo1->clear();
    m_pageView->listChanged();
    PaintBox1->repaint();
    m_pageView->showHints({});
    m_document->reloadWaiting();
}
