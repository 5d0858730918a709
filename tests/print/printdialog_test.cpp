// The printer's properties in the print dialog, driven on a real X display: what is chosen
// there reaches the job, for another printer than the one the dialog opened on too.

#include "printtest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <iostream>

namespace {

// Opens the printer's properties, lets `act` work on them, and confirms them.
void inProperties(QPrintDialog& dialog, std::function<void(QDialog&)> act)
{
    QTimer::singleShot(200, [act = std::move(act)] {
        auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(properties, nullptr);
        act(*properties);
        properties->accept();
    });
    dialog.findChild<QAbstractButton*>("properties")->click();
}

} // namespace

// Orientation and paper chosen in the properties of the printer switched to reach the job,
// on a printer whose unprintable strips are wider than those of the one the dialog opened on.
TEST_F(PrintTest, PropertiesOfAnotherPrinterReachTheJob)
{
    struct Row {
        bool landscape;
        QString paper; // empty: as it was
        std::string pageSize; // of the submitted document, in points
    };
    const Row rows[] = {
        { true, {}, "842 x 595" },
        { false, "A5", "420 x 595" },
        { true, "A5", "595 x 420" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pageSize);
        openFile("XP 10\r\nLL 10\r\n");
        const PrintedJob job = pressPrint([&](QPrintDialog& d) {
            choosePrinter(d, "tessaglyph-wide");
            inProperties(d, [&](QDialog& properties) {
                if (row.landscape)
                    properties.findChild<QRadioButton*>("landscape")->click();
                auto* size = properties.findChild<QComboBox*>("pageSizeCombo");
                ASSERT_NE(size, nullptr);
                if (!row.paper.isEmpty())
                    size->setCurrentIndex(size->findText(row.paper));
            });
        });
        ASSERT_NE(job.id, 0);
        EXPECT_NE(job.attribute("job-printer-uri").find("tessaglyph-wide"), std::string::npos);
        EXPECT_EQ(pdfPageSize(PrintServer::submitted(job.id)).toStdString(), row.pageSize);
        form.reset();
    }
}

// The properties offer no margins: printing takes its positions from the file and the
// printer's strips, so margins typed there would be ignored.
TEST_F(PrintTest, PropertiesOfferNoMargins)
{
    openFile("XP 10\r\nLL 10\r\n");
    bool marginsShown = true;
    pressPrint([&](QPrintDialog& d) {
        inProperties(d, [&](QDialog& properties) {
            auto* margin = properties.findChild<QDoubleSpinBox*>("topMargin");
            ASSERT_NE(margin, nullptr);
            marginsShown = margin->isVisibleTo(&properties);
        });
    });
    EXPECT_FALSE(marginsShown);
}

// The dialog opens whole on the screen, no smaller than its layout needs, at every device
// pixel ratio and on Wayland as on X.
TEST_F(PrintTest, TheDialogOpensAtASaneSize)
{
    openFile("XP 10\r\nLL 10\r\n");
    QRect shownAt;
    QSize needed;
    QRect screen;
    DialogAnswer answer(DialogAnswer::Answer::Cancel, [&](QPrintDialog& dialog) {
        shownAt = dialog.geometry();
        needed = dialog.minimumSizeHint();
        screen = dialog.screen()->geometry();
    });
    pressPrint(answer);
    ASSERT_TRUE(answer.shown);
    std::cout << "print dialog " << shownAt.width() << "x" << shownAt.height() << " (needs " << needed.width()
              << "x" << needed.height() << ") on a screen of " << screen.width() << "x" << screen.height()
              << " at ratio " << form->devicePixelRatio() << "\n";
    EXPECT_GE(shownAt.width(), needed.width());
    EXPECT_GE(shownAt.height(), needed.height());
    EXPECT_LE(shownAt.width(), screen.width());
    EXPECT_LE(shownAt.height(), screen.height());
}
