// The main window's components and their stored layout. Positions and sizes are those of
// a screen of 120 pixels per inch; the whole layout is scaled for the screen in use.
#include "Unit1.h"

#include "layoutscale.h"
#include "printdialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

#include <array>

namespace {

const StoredLayout kForm1Layout { 120, 16, QStringLiteral("MS Sans Serif"), -13 };
constexpr QSize kForm1ClientSize { 649, 417 };
const QString kViewFace = QStringLiteral("Courier New");
// Negative, as printStartPoints expects: it negates the height to get points, so at 120 pixels per
// inch 13 * 72 / 120 = 7.8, about 8 points.
constexpr int32_t kViewFontHeight = -13;

// The stored rectangle is x, y, width and height within the control's parent.
void place(QWidget& control, const LayoutScale& scale, const QRect& stored)
{
    control.setGeometry(scale.edges(stored));
}

QPushButton* button(QWidget* parent, const QString& caption, const LayoutScale& scale, const QRect& stored)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(true); // Enter clicks the focused button
    place(*b, scale, stored);
    return b;
}

} // namespace

// Sets the widget pointers that createParts and connectHandlers dereference, so the constructor
// calls it before them.
void TForm1::createComponents()
{
    setWindowTitle(QStringLiteral("Tessaglyph "));
    resize(kForm1ClientSize); // the client area; the window's own size is never scaled
    const FormScaling scaling = formScalingFor(kForm1Layout, logicalDpiY());
    setFont(fontAtHeight(kForm1Layout.fontFace, scaling.fontHeight));
    const LayoutScale& scale = scaling.controls;

    Panel1 = new Panel(this);
    // Below the 41 of Panel2: 41 + 376 = 417, the height of the client area.
    place(*Panel1, scale, { 0, 41, 649, 376 });
    Panel1->setFont(fontAtHeight(kViewFace, scale.apply(kViewFontHeight)));
    Panel2 = new Panel(this);
    place(*Panel2, scale, { 0, 0, 649, 41 });
    aligned().add(*Panel2, Align::Top);
    aligned().add(*Panel1, Align::Client);

    createPanel2Controls(scale);
    createPanel1Controls(scale);
}

void TForm1::createPanel2Controls(const LayoutScale& scale)
{
    Button2 = button(Panel2, QCoreApplication::translate("TForm1", "Print"), scale, { 192, 8, 75, 25 });
    PrintDialog1 = new PrintDialog(this);
    ComboBox1 = new QComboBox(Panel2);
    // connectHandlers needs the line edit, which Qt gives only to an editable box.
    ComboBox1->setEditable(true);
    // Enter on a typed name does not add it to the list of fonts.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // ComboBox1Change takes the face at each edit, so the text must stay as typed, with no
    // completed ending.
    ComboBox1->setCompleter(nullptr);
    place(*ComboBox1, scale, { 8, 8, 145, 24 });

    auto* copies = new QButtonGroup(this);
    // Checking one button releases the others, and a click on the checked one leaves it down, so
    // copiesChosen finds one.
    copies->setExclusive(true);
    const std::array<QToolButton**, 6> speedButtons { &SpeedButton1, &SpeedButton2, &SpeedButton3,
        &SpeedButton4, &SpeedButton5, &SpeedButton6 };
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(Panel2);
        b->setText(QString::number(i + 1));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Steps of 32 leave gaps of 7; the sixth button ends at 304 + 160 + 25 = 489, short of
        // "Edit" at 504.
        place(*b, scale, { 304 + 32 * i, 8, 25, 25 });
        copies->addButton(b, i + 1);
        *speedButtons[static_cast<size_t>(i)] = b;
    }
    SpeedButton1->setChecked(true);

    Button1 = button(Panel2, QCoreApplication::translate("TForm1", "Edit"), scale, { 504, 8, 75, 25 });
    setTabOrder(Button2, ComboBox1);
    setTabOrder(ComboBox1, Button1);
    Button2->setFocus();
}

void TForm1::createPanel1Controls(const LayoutScale& scale)
{
    PaintBox1 = new PaintBox(Panel1);
    // Panel1Resize replaces this size: a panel of 649 by 376 gives a view of 633 by 360.
    place(*PaintBox1, scale, { 1, 1, 352, 374 });
    // The same face that FormCreate writes in the font box, as setting that text does not run
    // ComboBox1Change.
    PaintBox1->textFont = { kViewFace, scale.apply(kViewFontHeight) };
    Panel1->aligned().add(*PaintBox1, Align::Left);

    ScrollBar1 = new ScrollBar(Qt::Horizontal, Panel1);
    place(*ScrollBar1, scale, { 0, 360, 305, 16 });
    ScrollBar2 = new ScrollBar(Qt::Vertical, Panel1);
    place(*ScrollBar2, scale, { 632, 0, 16, 121 });
}
