/*
 * Checks the caption and the text of the program's error box. Two of the tests use an
 * ErrorBoxRecorder, which keeps each box's text and caption so that they can be read without a
 * user's click. The last test needs the real message box: it takes the current shower out, answers
 * the box from a timer and puts the shower back.
 */
#include "errorbox.h"
#include "errors.h"
#include "viewertest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotInTitleCase)
{
    struct Row {
        const char* file;
        const char* title;
    };
    // Dots in folder names do not count: "/a.b/viewer.tar.gz" gives "viewer", then "Viewer".
    // Capitals after the first letter become small, and a name that starts with a dot leaves an
    // empty title.
    const Row rows[] = {
        { "/usr/bin/tessaglyph", "Tessaglyph" }, { "tessaglyph", "Tessaglyph" },
        { "/opt/TESSAGLYPH.EXE", "Tessaglyph" }, { "/a.b/viewer.tar.gz", "Viewer" },
        { "/x/tessaglyph-1.2", "Tessaglyph-1" }, { "/x/.hidden", "" },
        { "/x/\xd1\x82\xd0\xb5\xd1\x81\xd1\x82", "\xd0\xa2\xd0\xb5\xd1\x81\xd1\x82" }, // тест -> Тест
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(applicationTitle(QString::fromUtf8(row.file)), QString::fromUtf8(row.title));
    }
}

TEST(ErrorBox, ShowsTheMessageWithAFullStopUnderTheApplicationTitle)
{
    struct Row {
        const char* message;
        const char* text;
    };
    // A full stop is added after a last letter, Latin or Cyrillic. After a full stop, an
    // exclamation mark, a blank or a quote the message stays as it is, and an empty one stays
    // empty.
    const Row rows[] = {
        { "File not found", "File not found." }, { "Printing in progress", "Printing in progress." },
        { "Already done.", "Already done." }, { "Look!", "Look!" }, { "trailing blank ", "trailing blank " },
        { "", "" },
        { "'\xcb\xcc' is not a valid integer value",
            "'\xd0\x9b\xd0\x9c' is not a valid integer value." }, // code page 1251
        { "ends in a quote '", "ends in a quote '" },
        { "\xea\xee\xed\xe5\xf6", "\xd0\xba\xd0\xbe\xd0\xbd\xd0\xb5\xd1\x86." }, // a Cyrillic letter last
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // A new recorder for each row, so exactly one box is expected in it.
        ErrorBoxRecorder box;
        showErrorBox(row.message);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, QString::fromUtf8(row.text));
        EXPECT_EQ(box.shown[0].caption, applicationTitle(QCoreApplication::applicationFilePath()));
    }
}

TEST(ErrorBox, ReportsAnExceptionByItsMessage)
{
    ErrorBoxRecorder box;
    showException(EInOutError(2, "File not found"));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("File not found."));
    // The caption follows from the test program's own file name; renaming that program changes
    // this string.
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Viewer_tests"));
}

} // namespace

namespace {

TEST(ErrorBox, IsAModalStopBoxWithOnlyOk)
{
    // The call returns the shower it replaces, which is kept for the end of the test.
    ErrorBoxShower recorder = setErrorBoxShower({}); // the real box
    setErrorBoxShower({});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    Qt::WindowModality modality = Qt::NonModal;
    // showErrorBox() blocks while the real box is open, so the inspection is queued before it and
    // runs in the box's event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        modality = box->windowModality();
        // The click ends that loop; everything checked below was copied out before it.
        box->button(QMessageBox::Ok)->click();
    });
    showErrorBox("File not found");
    EXPECT_EQ(title, QStringLiteral("Viewer_tests"));
    EXPECT_EQ(text, QStringLiteral("File not found."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    // Puts the earlier shower back, so that later tests do not get the real box.
    setErrorBoxShower(recorder);
}

} // namespace
