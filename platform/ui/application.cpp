/*
 * Keeps the end request as a flag besides quitting Qt's loop, because a quit before exec() finds
 * no loop to end.
 */
#include "application.h"

#include "heldkeys.h"

#include <QApplication>
#include <QWidget>

Application::Application(CommandLine commandLine)
    : m_commandLine(std::move(commandLine))
{
    useDetectableAutoRepeat(); // a held key: presses, then one release
}

Application::~Application() = default;

void Application::terminate()
{
    m_terminated = true;
    QCoreApplication::quit();
}

void Application::setOnMessage(MessageFilter filter)
{
    // The old filter is destroyed before its successor is made.
    m_messageFilter.reset();
    m_messageFilter = std::make_unique<KeyMessageFilter>(std::move(filter));
}

int Application::run(QWidget& mainForm)
{
    if (m_terminated)
        return 0;
    mainForm.show();
    QApplication::exec();
    return 0;
}
