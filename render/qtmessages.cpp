/*
 * Installs a process-wide Qt message handler that writes critical and fatal messages to std::cerr,
 * each joined into one string first.
 */
#include "qtmessages.h"

#include "errortext.h"

#include <QString>
#include <QtGlobal>

#include <iostream>

namespace {

void sayQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tessaglyph-render: " + withFullStop(message.toStdString()) + "\n" << std::flush;
}

} // namespace

void keepQtMessagesOffStderr() { qInstallMessageHandler(sayQtMessage); }
