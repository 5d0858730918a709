#pragma once
// What the print system (CUPS) says of a queue and of the job last handed to it. Qt's print
// engine submits a job inside QPainter::end and keeps the answer to itself; both calls here
// ask the print system's client library on the calling thread, which is the one the engine
// submits on.

#include <QString>

#include <optional>
#include <string>

struct QueueState {
    bool reachable = false; // the print system could be asked at all
    bool answered = false; // the print system answered for the queue
    bool stopped = false; // the queue holds its jobs until it is resumed
    bool accepting = false; // the queue takes new jobs
    std::string message; // why it did not answer (UTF-8), when it did not
};

// The state of the queue of printer `printerName` (an instance suffix "/name" is ignored).
// Never throws.
QueueState queueState(const QString& printerName);

// Why the print system did not take the last job submitted on this thread, or nothing when
// it took it. Meaningful right after a submission: every request to the print system
// replaces the answer it reports.
struct SubmissionError {
    bool reachable = true; // false: the print system could not be asked at all
    std::string message; // UTF-8, without a closing full stop
};
std::optional<SubmissionError> lastSubmissionError();

// Whether the print system answers; when it does not, whether a print server is set up
// for this program at all (named by CUPS_SERVER or the client configuration, or the local
// scheduler installed) or there is none, which is no fault of a server. Never throws.
enum class PrintSystemState { Answers, DoesNotAnswer, NotSetUp };
PrintSystemState printSystemState();
