#pragma once
// Helpers for the viewer's tests: a command file on disk, a recorder in place of the error
// box, a paint counter, and a fixture that opens the main window on a command file.

#include "Unit1.h"
#include "errorbox.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Failures show QStrings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// A drawing-command file in a temporary directory, written as the given bytes.
class CommandFile {
public:
    explicit CommandFile(std::string_view bytes);
    const std::string& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    std::string m_path;
};

// Takes the error box's place while it lives and keeps what it would have shown.
class ErrorBoxRecorder {
public:
    struct Shown {
        QString caption;
        QString text;
    };
    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    std::vector<Shown> shown;
    // Called as the box is shown, after recording.
    std::function<void()> onShow;

private:
    ErrorBoxShower m_previous;
};

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget);
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The main window opened as the program opens it, with the error box recorded.
class ViewerTest : public ::testing::Test {
protected:
    ~ViewerTest() override;
    // Builds the main window for the command line `args` (the program's name first).
    void open(std::vector<std::string> args);
    // Builds it for a command file holding `bytes`.
    void openFile(std::string_view bytes);
    // Shows the window, makes it active and lets it finish painting.
    void showActive();
    // Lets queued events run.
    static void settle();

    ErrorBoxRecorder errors;
    std::unique_ptr<CommandFile> file;
    std::unique_ptr<Application> application;
    std::unique_ptr<TForm1> form;
};
