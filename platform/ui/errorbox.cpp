/*
 * Both kinds of box take one path: the message becomes the finished text, the executable's name
 * becomes the caption, and both go to a replaceable function that by default runs a modal
 * QMessageBox. Each kind keeps its function in a static local handed out by reference, so showing
 * and replacing work on the same object.
 */
#include "errorbox.h"

#include "ansi.h"
#include "errortext.h"
#include "messagetexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace {

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    // exec() runs an event loop in which this window may be destroyed; the QPointer then turns
    // null and the activation is skipped.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(icon, caption, text, QMessageBox::Ok, previous);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previous)
        previous->activateWindow();
}

void showMessageBox(const QString& caption, const QString& text)
{
    showBox(QMessageBox::Critical, caption, text);
}

void showInformation(const QString& caption, const QString& text)
{
    showBox(QMessageBox::Information, caption, text);
}

// What shows the boxes: one for the program's life, used on the GUI thread only; tests put
// their own in its place.
ErrorBoxShower& currentShower()
{
    static ErrorBoxShower shower = showMessageBox;
    return shower;
}

ErrorBoxShower& currentInformationShower()
{
    static ErrorBoxShower shower = showInformation;
    return shower;
}

// The box's text: `message`, code page 1251 text, in the desktop's language, with the full
// stop that the translated text calls for.
QString boxText(std::string_view message)
{
    // Held in a local because the string_view below points into its bytes.
    const QByteArray text = translatedMessage(fromAnsi(message)).toUtf8();
    return QString::fromStdString(withFullStop(std::string_view(text.constData(), text.size())));
}

} // namespace

QString applicationTitle(const QString& programFile)
{
    QString name = QFileInfo(programFile).fileName();
    const qsizetype dot = name.indexOf(u'.');
    // The first dot counts, so "viewer.bin.old" gives "Viewer", and a name that starts with a dot
    // gives an empty title.
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString applicationTitle() { return applicationTitle(QCoreApplication::applicationFilePath()); }

void showErrorBox(std::string_view message) { currentShower()(applicationTitle(), boxText(message)); }

void showException(const std::exception& error) { showErrorBox(error.what()); }

ErrorBoxShower setErrorBoxShower(ErrorBoxShower shower)
{
    // The move leaves the stored function unspecified, so the next line must assign it in either
    // case.
    ErrorBoxShower previous = std::move(currentShower());
    currentShower() = shower ? std::move(shower) : ErrorBoxShower(showMessageBox);
    return previous;
}

void showInformationBox(std::string_view message)
{
    currentInformationShower()(applicationTitle(), boxText(message));
}

ErrorBoxShower setInformationBoxShower(ErrorBoxShower shower)
{
    ErrorBoxShower previous = std::move(currentInformationShower());
    // Calling an empty std::function would throw, so the default takes its place.
    currentInformationShower() = shower ? std::move(shower) : ErrorBoxShower(showInformation);
    return previous;
}
