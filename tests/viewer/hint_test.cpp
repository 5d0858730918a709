// The hints in the view's corner: what the reader made of a file it does not expect, and
// the sheets of a file with FF, which the view draws over one another, told once for each
// load, reload (and, for the sheets, applied edit), and never part of the view's own pixels.
#include "Unit2.h"
#include "viewertest.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class HintTest : public ViewerTest {
protected:
    void SetUp() override
    {
        editor = std::make_unique<TForm2>();
        Form2 = editor.get();
    }
    void TearDown() override { Form2 = nullptr; }

    void openOn(std::string_view bytes)
    {
        form.reset();
        application.reset();
        openFile(bytes);
        showActive();
    }

    std::unique_ptr<TForm2> editor;
};

TEST_F(HintTest, SheetsDrawnOverOneAnotherAreTold)
{
    struct Row {
        const char* name;
        std::string_view bytes;
        QString hint;
    };
    const Row rows[] = {
        { "no FF", "TX one\r\nLL 10\r\n", QString() },
        { "FF on the last line", "TX one\r\nFF\r\n", QString() },
        { "two sheets", "TX one\r\nFF\r\nTX two\r\n",
            QStringLiteral("2 sheets drawn over one another: Ctrl+Shift+O shows them apart") },
        { "three sheets, lower case", "TX one\r\nff\r\nTX two\r\nFF\r\nTX three\r\n",
            QStringLiteral("3 sheets drawn over one another: Ctrl+Shift+O shows them apart") },
        { "a bad number before the FF stops the pass", "LL x\r\nFF\r\nTX two\r\n", QString() },
        // What the reader makes of a file it does not expect.
        { "LF line ends", "TX one\nFF\nTX two\n",
            QStringLiteral("Lines end at CR or CR LF: this file has none, so it is one line") },
        { "UTF-8", "TX \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\r\n",
            QStringLiteral("The text looks like UTF-8; the reader takes the DOS code page 866") },
        { "a program",
            std::string_view("\x7f"
                             "ELF\x02\x01\x01\0\0\0\r\nFF\r\nLL 1\r\n",
                22),
            QStringLiteral("This does not look like a drawing-command file\n"
                           "2 sheets drawn over one another: Ctrl+Shift+O shows them apart") },
        { "code page 866 with CR LF", "TX \x8f\xe0\xa8\xa2\xa5\xe2\r\n", QString() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openOn(row.bytes);
        EXPECT_EQ(form->pageView().hint(), row.hint);
    }
}

// For a while only; again after a reload and after an applied edit.
TEST_F(HintTest, ShownOnceForEachLoadReloadAndEdit)
{
    openOn("TX one\r\nFF\r\nTX two\r\n");
    const QString two = QStringLiteral("2 sheets drawn over one another: Ctrl+Shift+O shows them apart");
    EXPECT_EQ(form->pageView().hint(), two);
    const QImage withHint = form->PaintBox1->grab().toImage();
    form->pageView().hintShownFor = 50;
    form->pageView().showHints({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->pageView().hint().isEmpty(); }, 2000));
    form->PaintBox1->repaint();
    EXPECT_EQ(form->PaintBox1->grab().toImage(), withHint); // the view's pixels are its own

    form->pageView().hintShownFor = 60000;
    form->reloadAction->trigger();
    EXPECT_EQ(form->pageView().hint(), two);

    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        editor->Memo1->appendPlainText(QStringLiteral("FF\nTX three"));
        editor->close();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->pageView().hint(),
        QStringLiteral("3 sheets drawn over one another: Ctrl+Shift+O shows them apart"));

    // An edit that leaves one sheet takes the hint away.
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        editor->Memo1->setPlainText(QStringLiteral("TX alone"));
        editor->close();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->pageView().hint(), QString());
}

} // namespace
