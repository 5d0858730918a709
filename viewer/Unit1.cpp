// The main window's start-up and destruction, the wiring of its parts, the view and the font
// chooser.
#include "Unit1.h"

#include "errorbox.h"
#include "guarded.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

std::unique_ptr<tdrawer> Drawer;

TForm1::TForm1(Application& application)
    : m_application(application)
{
    createComponents();
    createParts();
    createViewMenu();
    connectHandlers();
    setScreenCentred(true);
    setKeyPreview(guarded([this](QChar& key) { FormKeyPress(this, key); }));
    // The file is watched from before FormCreate reads it.
    if (m_application.commandLine().paramCount() == 1)
        m_document->watch(m_application.commandLine().paramStr(1));
    try {
        FormCreate(this);
    } catch (const std::exception& e) {
        showException(e);
    }
    m_pageView->showHints(m_document->fileHints());
}

TForm1::~TForm1()
{
    try {
        FormDestroy(this);
    } catch (const std::exception& e) {
        showException(e);
    }
}

// The parts are wired to the window's own handlers and to one another here; the screen's
// vertical resolution at start-up sizes the fonts of both the view and the print.
void TForm1::createParts()
{
    const int32_t fontDpi = logicalDpiY();
    m_pageView = std::make_unique<PageView>(*PaintBox1, *Panel1, *ScrollBar1, *ScrollBar2, fontDpi);
    m_printing = std::make_unique<WindowPrint>(WindowPrint::Controls { *this, *PaintBox1, fontDpi,
        *PrintDialog1, { SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6 },
        *Button1 });
    m_document = std::make_unique<ViewDocument>();

    m_printing->changeOffset = [this](Qt::Orientation bar) {
        if (bar == Qt::Horizontal)
            ScrollBar1Change(ScrollBar1);
        else
            ScrollBar2Change(ScrollBar2);
    };
    m_printing->onJobEnd = [this] { m_document->reloadWaiting(); };
    m_printing->onPrint = [this] { Button2Click(Button2); };
    m_document->jobRunning = [this] { return m_printing->running(); };
    m_document->onNotice = [this](const QString& text) { m_pageView->showNotice(text); };
    m_document->onReplaced = [this](bool first) { drawerReplaced(first); };
}

// Every handler runs behind guarded: an error it raises ends it in the error box.
void TForm1::connectHandlers()
{
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(Button2); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(Button1); }));
    // The user's edits and picks only: text set by the program changes nothing.
    connect(
        ComboBox1->lineEdit(), &QLineEdit::textEdited, this, guarded([this] { ComboBox1Change(ComboBox1); }));
    connect(ComboBox1, &QComboBox::activated, this, guarded([this] { ComboBox1Change(ComboBox1); }));
    // A face picked from the list shows from the start of its name, however long.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1->lineEdit()->setCursorPosition(0); });
    PaintBox1->onPaint = [this] { PaintBox1Paint(PaintBox1); }; // reports its own errors
    Panel1->onResize = guarded([this] { Panel1Resize(Panel1); });
    ScrollBar1->onChange = guarded([this] { ScrollBar1Change(ScrollBar1); });
    ScrollBar2->onChange = guarded([this] { ScrollBar2Change(ScrollBar2); });
    ScrollBar1->onScroll
        = guarded([this](ScrollCode code, int& pos) { ScrollBar1Scroll(ScrollBar1, code, pos); });
    ScrollBar2->onScroll
        = guarded([this](ScrollCode code, int& pos) { ScrollBar2Scroll(ScrollBar2, code, pos); });
}

void TForm1::FormCreate(QObject*)
{
    if (m_application.commandLine().paramCount() != 1) {
        m_application.terminate();
        return;
    }
    ComboBox1->addItems(GetFixedFontList());
    // The list is as wide as the longest name, wider than the box where it must be.
    ComboBox1->view()->setMinimumWidth(ComboBox1->view()->sizeHintForColumn(0)
        + ComboBox1->view()->verticalScrollBar()->sizeHint().width() + 2 * ComboBox1->view()->frameWidth());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("Courier New"));
    m_document->load(m_application.commandLine().paramStr(1));
    installAppMessage();
}

void TForm1::installAppMessage()
{
    m_application.setOnMessage(
        guarded([this](const KeyMessage& msg, bool& handled) { routeKeyMessage(msg, handled); }));
}

// As FormCreate makes the drawer, the message filter comes with the first one. The bars
// keep their positions; their offsets come from the new drawer's extent, which its first
// pass sets, so that pass runs before the view's.
void TForm1::drawerReplaced(bool first)
{
    m_pageView->clearNotice();
    if (first)
        installAppMessage();
    m_pageView->measureExtent();
    ScrollBar1Change(ScrollBar1);
    ScrollBar2Change(ScrollBar2);
    m_pageView->listChanged();
    PaintBox1->repaint();
    m_pageView->showHints(m_document->fileHints());
    m_printing->previewFollows();
}

void TForm1::FormDestroy(QObject*)
{
    if (m_application.commandLine().paramCount() == 1 && Drawer)
        Drawer.reset();
}

void TForm1::PaintBox1Paint(QObject*) { m_pageView->paint(); }

void TForm1::Button2Click(QObject*) { m_printing->print(); }

void TForm1::ComboBox1Change(QObject*)
{
    const QString text = ComboBox1->currentText();
    if (text.isEmpty())
        return;
    const QString face = text.left(31);
    if (face == PaintBox1->textFont.name)
        return;
    PaintBox1->textFont.name = face;
    PaintBox1->update();
}

namespace {

// A size that comes out negative shows nothing; Qt would keep it negative.
int sizeOf(int size) { return std::max(0, size); }

} // namespace

void TForm1::Panel1Resize(QObject*)
{
    const int W = Panel1->width();
    const int H = Panel1->height();
    PaintBox1->resize(PaintBox1->width(), sizeOf(H - 16));
    PaintBox1->resize(sizeOf(W - 16), PaintBox1->height());
    ScrollBar1->resize(sizeOf(W - 16), ScrollBar1->height());
    ScrollBar1->move(ScrollBar1->x(), H - 16);
    ScrollBar2->move(W - 16, ScrollBar2->y());
    ScrollBar2->resize(ScrollBar2->width(), sizeOf(H - 16));
}
