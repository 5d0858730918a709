#include "printpreview.h"

#include "ansi.h"
#include "previewsheets.h"
#include "printer.h"
#include "printersettings.h"
#include "screenfit.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kNoPrinterDpi = 600;
constexpr QSize kStartSize(700, 800);

// The theme's icon `name`, or the one Qt's print support carries under that name.
QIcon toolIcon(const char* name)
{
    const QString images = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/");
    QIcon fallback;
    for (const char* size : { "-24.png", "-32.png" })
        fallback.addFile(images + QLatin1String(name) + QLatin1String(size));
    return QIcon::fromTheme(QLatin1String(name), fallback);
}

} // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QCoreApplication::translate("PrintPreview", "Print preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolBar();
    m_status = new QLabel(this);
    m_status->setContentsMargins(4, 2, 4, 2);
    m_status->hide();
    layout->addWidget(m_status);
    resize(kStartSize);
    QCoreApplication::instance()->installEventFilter(this);
}

PrintPreview::~PrintPreview() = default;

// The toolbar shows icons, with the entries' texts as their tooltips, so that it fits the
// window in every language: the desktop's icon theme where it has them, Qt's own print
// preview icons elsewhere.
void PrintPreview::createToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout()->addWidget(bar);
    auto add = [&](const char* text, const char* icon, auto triggered) {
        QAction* action = bar->addAction(toolIcon(icon), QCoreApplication::translate("PrintPreview", text));
        action->setToolTip(action->text());
        connect(action, &QAction::triggered, this, triggered);
        return action;
    };
    firstAction = add(QT_TRANSLATE_NOOP("PrintPreview", "First"), "go-first", [this] { goTo(1); });
    previousAction = add(QT_TRANSLATE_NOOP("PrintPreview", "Previous"), "go-previous",
        [this] { goTo(m_sheets->currentPage() - 1); });
    m_sheetNumber = new QSpinBox(bar);
    m_sheetNumber->setKeyboardTracking(false);
    bar->addWidget(m_sheetNumber);
    m_sheetCount = new QLabel(bar);
    bar->addWidget(m_sheetCount);
    nextAction = add(
        QT_TRANSLATE_NOOP("PrintPreview", "Next"), "go-next", [this] { goTo(m_sheets->currentPage() + 1); });
    lastAction
        = add(QT_TRANSLATE_NOOP("PrintPreview", "Last"), "go-last", [this] { goTo(m_sheets->pageCount()); });
    bar->addSeparator();
    zoomInAction
        = add(QT_TRANSLATE_NOOP("PrintPreview", "Zoom in"), "zoom-in", [this] { m_sheets->zoomIn(); });
    zoomOutAction
        = add(QT_TRANSLATE_NOOP("PrintPreview", "Zoom out"), "zoom-out", [this] { m_sheets->zoomOut(); });
    fitWidthAction = add(
        QT_TRANSLATE_NOOP("PrintPreview", "Fit width"), "zoom-fit-width", [this] { m_sheets->fitToWidth(); });
    fitPageAction = add(
        QT_TRANSLATE_NOOP("PrintPreview", "Fit page"), "zoom-fit-page", [this] { m_sheets->fitInView(); });
    bar->addSeparator();
    printAction = add(QT_TRANSLATE_NOOP("PrintPreview", "Print"), "printer", [this] {
        close();
        if (onPrint)
            onPrint();
    });
    connect(m_sheetNumber, &QSpinBox::valueChanged, this, [this](int sheet) { goTo(sheet); });
}

// The keys of a window of the desktop, whatever has the focus in it (the sheet number's
// box would otherwise keep Page Up, Page Down, Home and End for itself): Escape and Ctrl+W
// close it, the others page through the sheets.
bool PrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != this)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Close) || key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_W)
        || key->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
        close();
        return true;
    }
    if (!m_sheets || key->modifiers() != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_PageUp:
        goTo(m_sheets->currentPage() - 1);
        return true;
    case Qt::Key_PageDown:
        goTo(m_sheets->currentPage() + 1);
        return true;
    case Qt::Key_Home:
        goTo(1);
        return true;
    case Qt::Key_End:
        goTo(m_sheets->pageCount());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// The selected printer's page, resolution and settings, portrait as "Print" presets it;
// without a printer, A4 portrait at 600 dpi.
void PrintPreview::setUpPrinter()
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    try {
        copyPrinterSettings(Printer::instance().selected(), *m_printer);
    } catch (const PrinterError&) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setResolution(kNoPrinterDpi);
    }
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setFullPage(true);
}

void PrintPreview::showSheets(const tdrawer& drawer, const QString& face, int32_t points)
{
    m_state = drawer.state();
    m_face = face;
    m_points = points;
    // A widget for each printer: a preview widget keeps the printer it was made with.
    delete m_sheets;
    setUpPrinter();
    m_sheets = new QPrintPreviewWidget(m_printer.get(), this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_sheets, 1);
    connect(m_sheets, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { drawSheets(p); });
    connect(m_sheets, &QPrintPreviewWidget::previewChanged, this, [this] { showPosition(); });
    const bool first = !m_shownBefore;
    m_shownBefore = true;
    show(); // the preview widget draws its sheets as it is first shown
    if (first)
        keepOnScreen(*this);
    raise();
    activateWindow();
}

void PrintPreview::follow(const tdrawer& drawer, const QString& face, int32_t points)
{
    m_state = drawer.state();
    m_face = face;
    m_points = points;
    if (!m_sheets)
        return;
    const int sheet = m_sheets->currentPage();
    m_sheets->updatePreview();
    goTo(std::min(sheet, m_sheets->pageCount()));
    showPosition();
}

// Asked for again whenever the preview needs its sheets: each time from the state kept.
void PrintPreview::drawSheets(QPrinter* printer)
{
    if (!m_state)
        return;
    tdrawer drawer(*m_state);
    drawer.keepDecoded = false;
    m_passError.clear();
    try {
        drawPrintSheets(drawer, *printer, m_face, m_points);
    } catch (const std::exception& e) {
        m_passError = e.what();
    }
    m_status->setText(fromAnsi(m_passError));
    m_status->setVisible(!m_passError.empty());
}

void PrintPreview::showPosition()
{
    const int count = m_sheets->pageCount();
    const QSignalBlocker quiet(m_sheetNumber);
    m_sheetNumber->setRange(count > 0 ? 1 : 0, count);
    m_sheetNumber->setValue(m_sheets->currentPage());
    m_sheetCount->setText(QCoreApplication::translate("PrintPreview", " of %1 ").arg(count));
}

void PrintPreview::goTo(int sheet)
{
    if (sheet < 1 || sheet > m_sheets->pageCount())
        return;
    m_sheets->setCurrentPage(sheet);
    showPosition();
}
