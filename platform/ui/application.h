#pragma once
// The application object: the command line, the end request, the message filter and the
// message loop.

#include "commandline.h"
#include "keymessages.h"

#include <memory>

class QWidget;

class Application {
public:
    explicit Application(CommandLine commandLine);
    ~Application();

    const CommandLine& commandLine() const { return m_commandLine; }

    // The end request: a loop that runs already ends; one that has not started yet ends
    // at once when it starts, before the main window is shown.
    void terminate();
    bool terminated() const { return m_terminated; }

    // Installs `filter` as the message filter, in place of the one installed before. It
    // sees the keys before any other handler of the program.
    void setOnMessage(MessageFilter filter);

    // Shows `mainForm` and runs the message loop until the main form is closed or the end
    // is requested. Returns the exit code, 0.
    int run(QWidget& mainForm);

private:
    CommandLine m_commandLine;
    std::unique_ptr<KeyMessageFilter> m_messageFilter;
    bool m_terminated = false;
};
