// The desktop's language on a real X display: under a Russian locale the print dialog and the
// error box speak Russian, with Qt's own translation and the program's; the names stay.
// Run with LANG=ru_RU.UTF-8; under another locale the test skips.

#include "printtest.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>
#include <QTranslator>

namespace {

class DesktopLanguageTest : public PrintTest {
protected:
    // The translators go in before PrintTest::SetUp, so what that sets up already finds them.
    // GTEST_SKIP returns from here at once: a skipped test has neither translators nor the base's
    // set-up.
    void SetUp() override
    {
        if (QLocale::system().language() != QLocale::Russian)
            GTEST_SKIP() << "the desktop's language is " << QLocale::system().name().toStdString()
                         << ", not Russian";
        installTranslations(QLocale::system(), QStringLiteral("tessaglyph"), TESSAGLYPH_TRANSLATIONS);
        PrintTest::SetUp();
    }
    void TearDown() override
    {
        // The translators are found as children of the application object. They are uninstalled
        // first and deleted after, so the next test installs its own set instead of adding to this
        // one.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            QCoreApplication::removeTranslator(translator);
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
        // googletest calls TearDown after a skip too, when PrintTest::SetUp has not run and there
        // is nothing for the base to undo.
        if (!IsSkipped())
            PrintTest::TearDown();
    }
};

QStringList buttonTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        // A button counts as visible only while its window is shown, so this must be called with
        // the dialog open. The texts keep their mnemonic mark, as in "&Печать".
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

} // namespace

TEST_F(DesktopLanguageTest, ThePrintDialogSpeaksRussian)
{
    openFile("XP 10\r\nLL 10\r\n");
    QStringList buttons;
    // The texts are read in the callback because the dialog is open only then; Cancel ends it
    // without printing.
    DialogAnswer answer(
        DialogAnswer::Answer::Cancel, [&](QPrintDialog& dialog) { buttons = buttonTexts(dialog); });
    pressPrint(answer);
    // Without this check a dialog that never opened would leave the list empty, and the two checks
    // for absent English texts would pass.
    ASSERT_TRUE(answer.shown);
    SCOPED_TRACE(buttons.join(u'|').toStdString());
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Печать")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена")));
    EXPECT_FALSE(buttons.contains(QStringLiteral("&Print")));
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
}

TEST_F(DesktopLanguageTest, TheErrorBoxSpeaksRussianUnderTheProgramsName)
{
    struct Row {
        const char* message; // as the drawer and the printing layer give it, code page 1251
        QString text;
    };
    // The rows cover a plain message, a quoted command in code page 1251 (bytes CB CC are ЛМ), a
    // message of two sentences, one with a queue name inside, and one without a translation, which
    // keeps its English and still gains the full stop.
    const Row rows[] = {
        { "File not found", QStringLiteral("Файл не найден.") },
        { "'\xcb\xcc' is not a valid integer value",
            QStringLiteral("'ЛМ' не является допустимым целым числом.") },
        { "'LM 2' is not a valid integer value. The sheets before it were printed",
            QStringLiteral("'LM 2' не является допустимым целым числом. Листы до этой строки напечатаны.") },
        { "The queue of office does not accept jobs",
            QStringLiteral("Очередь office не принимает задания.") },
        { "Something else", QStringLiteral("Something else.") },
    };
    setErrorBoxShower({}); // the real message box
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        QString caption;
        QString text;
        QStringList buttons;
        // Set before showErrorBox, which returns only when the box is closed: the timer fires in
        // the box's own event loop. The captured locals outlive it for the same reason.
        QTimer::singleShot(300, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            // Read before accept, since buttonTexts leaves out the buttons of a closed box.
            buttons = buttonTexts(*box);
            box->accept();
        });
        showErrorBox(row.message);
        EXPECT_EQ(caption, applicationTitle());
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(buttons, QStringList { QStringLiteral("OK") });
    }
}
