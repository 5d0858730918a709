#include "printsystem.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

std::string lastErrorText()
{
    std::string text = cupsLastErrorString();
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

// What the client library reports when it cannot connect to the print system.
bool lastRequestReachedTheServer() { return cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE; }

bool isFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The client library names the server it would ask: a local socket, or a host. A stopped
// scheduler takes its socket away but leaves the socket's folder; with nothing set up the
// library names "localhost", which then stands for the local scheduler only where that is
// installed (its folder beside the sockets) or where CUPS_SERVER names it.
bool printServerSetUp()
{
    const std::string server = cupsServer();
    if (server.empty())
        return false;
    if (server.front() == '/')
        return isFolder(server.substr(0, std::max<size_t>(server.rfind('/'), 1)));
    if (server != "localhost")
        return true;
    const char* named = std::getenv("CUPS_SERVER");
    return (named != nullptr && *named != '\0') || isFolder("/run/cups");
}

} // namespace

PrintSystemState printSystemState()
{
    const IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    if (lastRequestReachedTheServer())
        return PrintSystemState::Answers;
    return printServerSetUp() ? PrintSystemState::DoesNotAnswer : PrintSystemState::NotSetUp;
}

QueueState queueState(const QString& printerName)
{
    const QByteArray queue = printerName.section(u'/', 0, 0).toUtf8();
    std::array<char, HTTP_MAX_URI> uri {};
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), int(uri.size()), "ipp", nullptr, "localhost", 0,
        "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.data());
    static const char* const wanted[] = { "printer-state", "printer-is-accepting-jobs" };
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")); // takes the request

    QueueState state;
    state.reachable = lastRequestReachedTheServer();
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        state.message = lastErrorText();
        return state;
    }
    state.answered = true;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(a, 0) != 0;
    return state;
}

std::optional<SubmissionError> lastSubmissionError()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    return SubmissionError { lastRequestReachedTheServer(), lastErrorText() };
}
