// The windows on a real X screen of 1280 x 1000 pixels at the scale of QT_SCALE_FACTOR (see
// CMakeLists.txt): where their stored size fits, as stored; where it does not (a scale of
// 1.5 or 2), shrunk and moved onto the screen. The face chooser shows a name from its start
// and lists the longest name whole.
#include "Unit2.h"
#include "printpreview.h"
#include "screenfit.h"
#include "viewertest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

class ScreenFitTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_NEAR(QGuiApplication::primaryScreen()->geometry().width() * scale(), 1280, 1);
        openFile("XP 10\r\nLL 100\r\nFF\r\nLL 50\r\n");
        showActive();
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static double scale() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }
};

TEST_F(ScreenFitTest, TheMainWindowTheEditorAndThePreviewAreOnTheScreen)
{
    SCOPED_TRACE(scale());
    EXPECT_TRUE(area().contains(form->frameGeometry())) << form->frameGeometry().x();
    TForm2 editor;
    editor.show();
    settle();
    EXPECT_TRUE(area().contains(editor.frameGeometry()));
    form->printPreviewAction->trigger();
    ASSERT_NE(form->printing().preview(), nullptr);
    settle();
    EXPECT_TRUE(area().contains(form->printing().preview()->frameGeometry()));
    // Where they fit, as stored (the main window's client area, centred; the editor's outer
    // frame); where they do not, as large as the screen's area that way. There is no window
    // manager: a frame is the window itself.
    auto expectStoredOrFitted = [](const QRect& shown, const QRect& stored) {
        const QRect fitted = fittedOn(stored, area());
        EXPECT_EQ(shown.size(), fitted.size());
        if (stored.width() > area().width()) {
            EXPECT_EQ(shown.width(), area().width());
        }
        if (stored.height() > area().height()) {
            EXPECT_EQ(shown.height(), area().height());
        }
    };
    const QRect centred(QPoint(), QSize(649, 417));
    expectStoredOrFitted(form->frameGeometry(), centred);
    if (area().contains(QRect(QPoint(), QSize(649, 417)))) {
        EXPECT_EQ(form->size(), QSize(649, 417));
        EXPECT_LE(std::abs(form->frameGeometry().center().x()
                      - QGuiApplication::primaryScreen()->geometry().center().x()),
            1);
    }
    expectStoredOrFitted(editor.frameGeometry(), QRect(200, 119, 615, 414));
    EXPECT_EQ(editor.frameGeometry(), fittedOn(QRect(200, 119, 615, 414), area()));
    expectStoredOrFitted(form->printing().preview()->frameGeometry(), QRect(0, 0, 700, 800));
    if (scale() == 1) {
        EXPECT_EQ(editor.frameGeometry(), QRect(200, 119, 615, 414));
        EXPECT_EQ(form->printing().preview()->size(), QSize(700, 800));
    }
    form->printing().preview()->close();
    editor.close();
}

TEST_F(ScreenFitTest, TheFaceChooserShowsNamesFromTheStart)
{
    QComboBox* chooser = form->ComboBox1;
    ASSERT_GT(chooser->count(), 0);
    int longest = 0;
    int widest = 0;
    for (int i = 0; i < chooser->count(); ++i) {
        const int width = chooser->view()->fontMetrics().horizontalAdvance(chooser->itemText(i));
        if (width > widest) {
            widest = width;
            longest = i;
        }
    }
    EXPECT_GE(chooser->view()->minimumWidth(), widest);
    chooser->setCurrentIndex(longest);
    emit chooser->activated(longest);
    EXPECT_EQ(chooser->lineEdit()->cursorPosition(), 0);
}

} // namespace
