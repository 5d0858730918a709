// The program's texts in the desktop's language: unchanged without a translation, Russian
// with the program's Russian one, the full stop set by the translated text.

#include "errorbox.h"
#include "linecheck.h"
#include "marktexts.h"
#include "messagetexts.h"
#include "printpreview.h"
#include "viewertest.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Every message the boxes show, as the drawer and the printing layer give it.
const char* const kMessages[] = {
    "File not found",
    "I/O error 21",
    "' x' is not a valid integer value",
    "'%1. a' is not a valid integer value",
    "There is no default printer currently selected",
    "The queue of office does not accept jobs",
    "The print system did not take the job: client-error-not-possible",
    "'LM 2' is not a valid integer value. The sheets before it were printed",
    "Cannot start a new page. The sheets before it wait in the queue of office, which is stopped",
    "Printing in progress. The print job could not be finished",
    "Something that no translation covers",
    "File not found. Something that no translation covers",
    "",
};

// The program's Russian translation installed while it lives.
class RussianTexts {
public:
    // Whether the file was found is kept for loaded(), because gtest's ASSERT macros cannot be
    // used in a constructor.
    RussianTexts()
    {
        // The name is put together from the prefix, the underscore and the locale, and Qt falls
        // back from ru_RU to plain ru when looking in the directory given.
        m_loaded = m_translator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("tessaglyph"),
            QStringLiteral("_"), QStringLiteral(TESSAGLYPH_TRANSLATIONS));
        QCoreApplication::installTranslator(&m_translator);
    }
    // The body runs before the members are destroyed, so the translator still exists when it is
    // taken out.
    ~RussianTexts() { QCoreApplication::removeTranslator(&m_translator); }
    bool loaded() const { return m_loaded; }

private:
    // The application keeps a pointer to it and no copy, so it has to live as long as it is
    // installed.
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace

TEST(Translations, WithoutOneEveryMessageStaysAsItIs)
{
    // Needs a run with no translator installed, which is why the Russian one is tied to a scope in
    // the other tests. The texts come back without an added full stop, and the empty message stays
    // empty.
    for (const char* message : kMessages) {
        SCOPED_TRACE(message);
        EXPECT_EQ(translatedMessage(QString::fromLatin1(message)), QString::fromLatin1(message));
    }
}

TEST(Translations, RussianMessagesSentenceBySentenceWithTheirFullStop)
{
    RussianTexts russian;
    ASSERT_TRUE(russian.loaded());
    struct Row {
        const char* message;
        QString text;
    };
    // The quoted value '%1. a' holds both a placeholder mark and a full stop with a blank; it must
    // neither be filled in nor be cut in two there. The last rows show the full stop added to a
    // text no translation covers, and not doubled where the message already ends in one.
    const Row rows[] = {
        { "File not found", QStringLiteral("Файл не найден.") },
        { "I/O error 21", QStringLiteral("Ошибка ввода-вывода 21.") },
        { "'%1. a' is not a valid integer value",
            QStringLiteral("'%1. a' не является допустимым целым числом.") },
        { "The queue of office does not accept jobs",
            QStringLiteral("Очередь office не принимает задания.") },
        { "'LM 2' is not a valid integer value. The sheets before it were printed",
            QStringLiteral("'LM 2' не является допустимым целым числом. Листы до этой строки напечатаны.") },
        { "Cannot start a new page. The sheets before it wait in the queue of office, which is stopped",
            QStringLiteral(
                "Не удаётся начать новый лист. Листы до этой строки ждут в очереди office, которая "
                "остановлена.") },
        // What no translation covers stays whole, even where a part of it is known.
        { "File not found. Something that no translation covers",
            QStringLiteral("File not found. Something that no translation covers.") },
        { "Already done.", QStringLiteral("Already done.") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // A fresh recorder for each row, so that exactly one box is expected every time.
        ErrorBoxRecorder box;
        showErrorBox(row.message);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, row.text);
        EXPECT_EQ(box.shown[0].caption, applicationTitle());
    }
    ErrorBoxRecorder box;
    // Information boxes go through a shower of their own, so this one is set by hand to collect
    // into the same kind of list.
    const ErrorBoxShower previous = setInformationBoxShower([&](const QString& caption, const QString& text) {
        box.shown.push_back({ caption, text });
    });
    showInformationBox("The job waits in the queue of office, which is stopped");
    // Put back before the checks: a failed ASSERT leaves the function at once, and the lambda
    // refers to the local box, which would then be gone.
    setInformationBoxShower(previous);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Задание ждёт в очереди office, которая остановлена."));
}

// A stopping line's mark says what the error box says of it, in either language.
TEST(Translations, TheMarksOfTheEditorSayWhatTheErrorBoxSays)
{
    LineCheck check;
    check.fault = LineFault::BadNumber;
    // The leading blank belongs to the subject and matches the ' x' in the message given to the
    // error box below.
    check.subject = " x";
    for (const bool inRussian : { false, true }) {
        SCOPED_TRACE(inRussian ? "Russian" : "English");
        // Filled for the Russian pass alone and destroyed at the end of each pass, which takes the
        // translator out again.
        std::optional<RussianTexts> russian;
        if (inRussian)
            russian.emplace();
        ErrorBoxRecorder box;
        showErrorBox("' x' is not a valid integer value");
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(MarkTexts::fault(check), box.shown[0].text);
    }
}

namespace {

// Adds nothing to ViewerTest but a suite name: gtest takes that from the class, and a suite cannot
// mix TEST with TEST_F, so these cannot join Translations.
class WindowTextsTest : public ViewerTest { };

} // namespace

// The main window's texts in Russian with the Russian translation and as they stand without
// one; the names (the captions, the face, the copies) the same in both.
TEST_F(WindowTextsTest, TextsFollowTheLanguageAndNamesStay)
{
    struct Row {
        bool inRussian;
        QString print, edit, zoomIn, reload;
    };
    const Row rows[] = {
        { false, QStringLiteral("Print"), QStringLiteral("Edit"), QStringLiteral("Zoom in"),
            QStringLiteral("Reload") },
        { true, QStringLiteral("Печать"), QStringLiteral("Правка"), QStringLiteral("Увеличить"),
            QStringLiteral("Перечитать") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.inRussian ? "Russian" : "English");
        // Declared before the file is opened, because a text is translated when it is looked up:
        // the translator must be in place when openFile builds the window.
        std::optional<RussianTexts> russian;
        if (row.inRussian)
            russian.emplace();
        openFile("XP 10\r\nLL 10\r\n");
        EXPECT_EQ(form->Button2->text(), row.print);
        EXPECT_EQ(form->Button1->text(), row.edit);
        EXPECT_EQ(form->zoomInAction->text(), row.zoomIn);
        EXPECT_EQ(form->reloadAction->text(), row.reload);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessaglyph "));
        EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Courier New"));
        const QToolButton* copies[] = { form->SpeedButton1, form->SpeedButton2, form->SpeedButton3,
            form->SpeedButton4, form->SpeedButton5, form->SpeedButton6 };
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(copies[i]->text(), QString::number(i + 1));
        }
        // The window goes before the application object, and both before the translator leaves its
        // scope, so the next pass builds its texts afresh in its own language.
        form.reset();
        application.reset();
    }
}

// The preview's toolbar fits its window in every language: icons, with the entries' texts
// (translated) as their tooltips.
TEST_F(WindowTextsTest, ThePreviewsToolbarFitsItsWindow)
{
    for (const bool inRussian : { false, true }) {
        SCOPED_TRACE(inRussian ? "Russian" : "English");
        std::optional<RussianTexts> russian;
        if (inRussian)
            russian.emplace();
        openFile("XP 10\r\nLL 10\r\nFF\r\nLL 20\r\n");
        showActive();
        form->printPreviewAction->trigger();
        PrintPreview* preview = form->printing().preview();
        ASSERT_NE(preview, nullptr);
        settle();
        const auto* bar = preview->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        // A toolbar wider than its window moves the entries that do not fit into an extension
        // menu, so the width it asks for is compared with the preview's. Longer texts in another
        // language must not change that.
        EXPECT_LE(bar->sizeHint().width(), preview->width());
        for (QAction* action : { preview->firstAction, preview->previousAction, preview->nextAction,
                 preview->lastAction, preview->zoomInAction, preview->zoomOutAction, preview->fitWidthAction,
                 preview->fitPageAction, preview->printAction }) {
            SCOPED_TRACE(action->text().toStdString());
            EXPECT_FALSE(action->icon().isNull());
            // Without a tooltip of its own an action offers its text, stripped of mnemonic marks
            // and trailing dots, so a text with either would fail here unless its tooltip is set
            // to match.
            EXPECT_EQ(action->toolTip(), action->text());
        }
        // The comparison above would also hold if both texts had stayed English; one known Russian
        // word shows that the translation reached the preview.
        if (inRussian) {
            EXPECT_EQ(preview->zoomInAction->toolTip(), QStringLiteral("Увеличить"));
        }
        // Closed while the form that gave out the pointer still exists; preview is not used after
        // this.
        preview->close();
        form.reset();
        application.reset();
    }
}
