#include "printpreview.h"

#include "ansi.h"
#include "previewsheets.h"
#include "printer.h"
#include "printersettings.h"

#include <QAction>
#include <QCoreApplication>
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
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::createToolBar()
{
    auto* bar = new QToolBar(this);
    layout()->addWidget(bar);
    firstAction
        = bar->addAction(QCoreApplication::translate("PrintPreview", "First"), this, [this] { goTo(1); });
    previousAction = bar->addAction(QCoreApplication::translate("PrintPreview", "Previous"), this,
        [this] { goTo(m_sheets->currentPage() - 1); });
    m_sheetNumber = new QSpinBox(bar);
    m_sheetNumber->setKeyboardTracking(false);
    bar->addWidget(m_sheetNumber);
    m_sheetCount = new QLabel(bar);
    bar->addWidget(m_sheetCount);
    nextAction = bar->addAction(QCoreApplication::translate("PrintPreview", "Next"), this,
        [this] { goTo(m_sheets->currentPage() + 1); });
    lastAction = bar->addAction(
        QCoreApplication::translate("PrintPreview", "Last"), this, [this] { goTo(m_sheets->pageCount()); });
    bar->addSeparator();
    zoomInAction = bar->addAction(
        QCoreApplication::translate("PrintPreview", "Zoom in"), this, [this] { m_sheets->zoomIn(); });
    zoomOutAction = bar->addAction(
        QCoreApplication::translate("PrintPreview", "Zoom out"), this, [this] { m_sheets->zoomOut(); });
    fitWidthAction = bar->addAction(
        QCoreApplication::translate("PrintPreview", "Fit width"), this, [this] { m_sheets->fitToWidth(); });
    fitPageAction = bar->addAction(
        QCoreApplication::translate("PrintPreview", "Fit page"), this, [this] { m_sheets->fitInView(); });
    bar->addSeparator();
    printAction = bar->addAction(QCoreApplication::translate("PrintPreview", "Print"), this, [this] {
        close();
        if (onPrint)
            onPrint();
    });
    connect(m_sheetNumber, &QSpinBox::valueChanged, this, [this](int sheet) { goTo(sheet); });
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
    show(); // the preview widget draws its sheets as it is first shown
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
