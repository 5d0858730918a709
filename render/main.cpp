// tessaglyph-render: runs the render pass of a drawing-command file on a Qt surface, for
// batch conversion, for checking a file without a display and for end-to-end tests.

#include "errortext.h"
#include "heapreuse.h"
#include "manyfiles.h"
#include "options.h"
#include "outputfolders.h"
#include "partnames.h"
#include "progressline.h"
#include "qtmessages.h"
#include "renderrun.h"
#include "reportedrun.h"
#include "runlimits.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>

int main(int argc, char** argv)
{
    keepFreedPageBuffers();
    const RenderRequest cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cl.action) {
    case RenderRequest::Action::Help:
        std::cout << helpText();
        return 0;
    case RenderRequest::Action::Version:
        std::cout << "tessaglyph-render " TESSAGLYPH_VERSION "\n";
        return 0;
    case RenderRequest::Action::UsageError:
        std::cerr << "tessaglyph-render: " << withFullStop(cl.error) << "\n"
                  << "Try 'tessaglyph-render --help' for more information.\n";
        return 2;
    case RenderRequest::Action::Run:
        break;
    }
    if (!outputFoldersExist(cl.options, std::cerr))
        return 1;
    keepQtMessagesOffStderr();
    removePartNamesOnStop();
    // The clock in UTC: the PDF engine writes the run's time in a width of the zone's own,
    // and its digits are then overwritten with the document's time (pdfidentity.h). Only
    // for a PDF: a zone named in TZ costs a PNG run some per cent of its time.
    if (cl.options.format == OutputFormat::Pdf) {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    // A write past the file-size limit then fails with its reason instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // Progress, on a terminal only; the line is cleared before every message.
    ProgressLine progress(std::cerr, ProgressLine::modeForStderr(), ProgressLine::timingFromEnvironment());
    if (cl.options.files.size() > 1)
        return runManyFiles(cl, progress.messages(), &progress);
    const LimitWatch limits(cl.options); // from here: Qt's start counts
    // No display is needed: the surfaces are an image and a PDF printer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    std::ios::sync_with_stdio(false);
    if (!cl.options.report.empty())
        return runReported(cl.options, std::cout, progress.messages(), &progress);
    return runRender(cl.options, std::cout, progress.messages(), &progress);
}
