/*
 * Gives a test a real main window, built on a command file in a temporary directory. Constructing
 * the recorder diverts error boxes into a list until its destructor puts the earlier shower back.
 * openFile writes the file, then open builds the Application before the form made from it;
 * showActive needs that form.
 */
#include "viewertest.h"

#include "errorbox.h"

#include <QApplication>
#include <QFile>
#include <QTest>

CommandFile::CommandFile(std::string_view bytes)
{
    m_path = m_dir.filePath(QStringLiteral("commands.txt")).toStdString();
    QFile f(QString::fromStdString(m_path));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + m_path);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

ErrorBoxRecorder::ErrorBoxRecorder()
{
    m_previous = setErrorBoxShower([this](const QString& caption, const QString& text) {
        shown.push_back({ caption, text });
        if (onShow)
            onShow();
    });
}

ErrorBoxRecorder::~ErrorBoxRecorder() { setErrorBoxShower(std::move(m_previous)); }

PaintCounter::PaintCounter(QWidget& widget)
    : QObject(&widget)
{
    widget.installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++count;
    // False lets the widget still handle the event.
    return false;
}

ViewerTest::~ViewerTest()
{
    // The form goes before the Application it was built from; settle then runs while the file and
    // the recorder still live.
    form.reset();
    application.reset();
    settle();
}

void ViewerTest::open(std::vector<std::string> args)
{
    application = std::make_unique<Application>(CommandLine(std::move(args)));
    form = std::make_unique<TForm1>(*application);
}

void ViewerTest::openFile(std::string_view bytes)
{
    file = std::make_unique<CommandFile>(bytes);
    open({ "tessaglyph", file->path() });
}

void ViewerTest::showActive()
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    settle();
}

void ViewerTest::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
