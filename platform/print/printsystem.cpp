#include "printsystem.h"

#include <cups/cups.h>

#include <array>
#include <memory>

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

} // namespace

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
