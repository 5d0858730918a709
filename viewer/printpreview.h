#pragma once
// The print preview: a window of its own showing the sheets a print would give now, one
// sheet per FF, on the selected printer's page at its resolution (A4 portrait at 600 dpi
// when there is no printer). It draws from a copy of the drawer's state, so the view and
// the next print are what they would have been without it, and on a QPrinter of its own,
// so nothing of it reaches the settings kept for the next print job. Its toolbar pages
// through the sheets, zooms, and prints: Print closes the preview and calls onPrint.
// Escape and Ctrl+W close it; Page Up, Page Down, Home and End page through the sheets.

#include "udrawer.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;

class PrintPreview : public QWidget {
public:
    // A top-level window over `parent`. Shows nothing until show(drawer, ...) is called.
    explicit PrintPreview(QWidget* parent);
    ~PrintPreview() override;

    // Takes a copy of `drawer`'s state and the start font, sets up the preview's printer
    // and shows the window with the sheets drawn anew.
    void showSheets(const tdrawer& drawer, const QString& face, int32_t points);
    // Takes a fresh copy of `drawer`'s state and the start font (a reloaded file's) and
    // draws the sheets anew on the same printer, at the same zoom, on the same sheet as far
    // as there are as many.
    void follow(const tdrawer& drawer, const QString& face, int32_t points);

    std::function<void()> onPrint;

    QPrintPreviewWidget* sheets() const { return m_sheets; }
    const QPrinter& printer() const { return *m_printer; }
    // The error that stopped the pass, code page 1251 text; empty when it ran through.
    const std::string& passError() const { return m_passError; }

    // Draws the sheets from the state kept on `printer` (full-page mode), as the preview
    // does each time it asks: any printer, such as a PDF file with the preview's settings.
    void drawSheets(QPrinter* printer);

    QAction* firstAction = nullptr;
    QAction* previousAction = nullptr;
    QAction* nextAction = nullptr;
    QAction* lastAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* fitWidthAction = nullptr;
    QAction* fitPageAction = nullptr;
    QAction* printAction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createToolBar();
    void setUpPrinter();
    void showPosition();
    void goTo(int sheet);

    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_sheets = nullptr;
    QSpinBox* m_sheetNumber = nullptr;
    QLabel* m_sheetCount = nullptr;
    QLabel* m_status = nullptr;
    std::optional<DrawingState> m_state; // the drawer's state when the sheets were asked for
    QString m_face;
    int32_t m_points = 0;
    std::string m_passError;
    bool m_shownBefore = false;
};
