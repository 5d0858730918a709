// The main window's start-up and destruction, the view and the font chooser.
#include "Unit1.h"

#include "errorbox.h"
#include "guarded.h"
#include "viewpass.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

std::unique_ptr<tdrawer> Drawer;

TForm1::TForm1(Application& application)
    : m_application(application)
{
    createComponents();
    createViewMenu();
    connectHandlers();
    m_fontDpi = logicalDpiY();
    setScreenCentred(true);
    setKeyPreview(guarded([this](QChar& key) { FormKeyPress(this, key); }));
    startWatching();
    try {
        FormCreate(this);
    } catch (const std::exception& e) {
        showException(e);
    }
    if (Drawer)
        m_linesAsRead.take(Drawer->Lines);
    showHints(true);
}

TForm1::~TForm1()
{
    try {
        FormDestroy(this);
    } catch (const std::exception& e) {
        showException(e);
    }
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
    Drawer = std::make_unique<tdrawer>(m_application.commandLine().paramStr(1));
    m_application.setOnMessage(
        guarded([this](const KeyMessage& msg, bool& handled) { routeKeyMessage(msg, handled); }));
}

void TForm1::FormDestroy(QObject*)
{
    if (m_application.commandLine().paramCount() == 1 && Drawer)
        Drawer.reset();
}

// An error of the pass, or of setting up its surface, is reported after the paint.
void TForm1::PaintBox1Paint(QObject*)
{
    if (!Drawer)
        return;
    try {
        const SurfaceDevice screen { PaintBox1->logicalDpiX(), PaintBox1->logicalDpiY(), 0, 0, DT_RASDISPLAY,
            m_fontDpi };
        drawViewPass(*Drawer, PaintBox1->canvas(),
            { screen, PaintBox1->paintRect(), m_zoom, Panel1->color(), PaintBox1->textFont.name,
                PaintBox1->textFont.height },
            {}, viewDrawing);
        m_reportedPaintError.reset();
    } catch (const std::exception& e) {
        reportPaintError(e.what());
    }
}

// The box comes after the paint, never from inside it. Closing the box uncovers the view,
// whose next paint meets the same error: it is reported once, and again only once the
// command list or the message has changed.
void TForm1::reportPaintError(const std::string& message)
{
    if (m_reportedPaintError == message)
        return;
    m_reportedPaintError = message;
    QTimer::singleShot(0, this, [message] { showErrorBox(message); });
}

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
