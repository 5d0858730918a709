// The font chooser: ComboBox1Change sets the view's face.
#include "viewertest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Each test starts with a short page on show in Courier New and a counter on the view's paints.
class ChooserTest : public ViewerTest {
protected:
    void SetUp() override
    {
        openFile("TS 10\r\nTX Hello\r\n");
        showActive();
        // Made after the page is shown, so paints that came before are not counted.
        paints = new PaintCounter(*form->PaintBox1);
    }
    // Puts `text` into the chooser as the program would, then runs the handler.
    void change(const QString& text)
    {
        // Setting the text from code does not run the handler, so it is called by hand; settle()
        // then lets a requested repaint happen before the caller counts.
        form->ComboBox1->setEditText(text);
        form->ComboBox1Change(form->ComboBox1);
        settle();
    }
    PaintCounter* paints = nullptr;
};

TEST_F(ChooserTest, SetsTheFaceFromTheChoosersText)
{
    struct Row {
        const char* name;
        QString text;
        QString face;
        int paints;
    };
    const QString forty = QStringLiteral("Liberation Mono with a very long name 40");
    ASSERT_EQ(forty.size(), 40);
    // The rows share one window and depend on their order: each starts from the face the row
    // before it left. A face equal to the current one costs no repaint, and the comparison is made
    // after the cut to 31 characters: the first 31 plus "xyz" are 34, cut back to the same 31, so
    // 0 paints.
    const Row rows[] = {
        { "another face", QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Mono"), 1 },
        { "the same face again", QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Mono"), 0 },
        { "empty text changes nothing", QString(), QStringLiteral("Liberation Mono"), 0 },
        { "case counts", QStringLiteral("liberation mono"), QStringLiteral("liberation mono"), 1 },
        { "a name not in the list", QStringLiteral("No Such Face"), QStringLiteral("No Such Face"), 1 },
        { "40 characters keep 31", forty, forty.left(31), 1 },
        { "the same 31 again", forty.left(31) + QStringLiteral("xyz"), forty.left(31), 0 },
        { "exactly 31", forty.left(31), forty.left(31), 0 },
        { "Cyrillic", QStringLiteral("Моноширинный"), QStringLiteral("Моноширинный"), 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        paints->count = 0;
        change(row.text);
        EXPECT_EQ(form->PaintBox1->textFont.name, row.face);
        EXPECT_EQ(paints->count, row.paints);
    }
}

TEST_F(ChooserTest, KeepsTheHeight)
{
    const int32_t height = form->PaintBox1->textFont.height;
    change(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form->PaintBox1->textFont.height, height);
}

TEST_F(ChooserTest, RunsOnTheUsersEditsAndPicksOnly)
{
    form->ComboBox1->setEditText(QStringLiteral("DejaVu Sans Mono")); // the program's own change
    settle();
    // Still the starting face: the text set above never reached the view.
    EXPECT_EQ(form->PaintBox1->textFont.name, QStringLiteral("Courier New"));

    form->ComboBox1->setFocus();
    // With all the text selected, the typed name replaces the old one instead of being added to
    // it.
    form->ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(form->ComboBox1, QStringLiteral("Free Mono"));
    EXPECT_EQ(form->PaintBox1->textFont.name, QStringLiteral("Free Mono"));

    const int liberation = form->ComboBox1->findText(QStringLiteral("Liberation Mono"));
    ASSERT_GE(liberation, 0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's picks, so the
    // test emits it itself.
    form->ComboBox1->setCurrentIndex(liberation); // as the list does on a pick, then:
    emit form->ComboBox1->activated(liberation);
    EXPECT_EQ(form->PaintBox1->textFont.name, QStringLiteral("Liberation Mono"));
}

TEST_F(ChooserTest, ThePaintUsesTheNewFace)
{
    // Grabbed before the change, so that the same text drawn in two faces can be compared pixel by
    // pixel.
    const QImage before = form->PaintBox1->grab().toImage();
    change(QStringLiteral("DejaVu Sans"));
    const QImage after = form->PaintBox1->grab().toImage();
    EXPECT_NE(before, after);
}

} // namespace
