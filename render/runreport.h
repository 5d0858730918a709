#pragma once
// --report: one JSON object a line for each command file, for the scripts that run the
// renderer over many files.

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// What a file's run came to, beside its exit status.
struct RunFacts {
    int64_t sheets = 0;
    int64_t entries = 0;
    int64_t errors = 0; // the passes that ended in an error
};

// A stream that writes to another and keeps what it wrote: the messages of a run.
class KeptMessages final : public std::streambuf {
public:
    explicit KeptMessages(std::ostream& to)
        : m_to(to)
    {
    }
    // The messages, one a line, each without the program's name and, where it is about
    // the command file `file`, without that name.
    std::string text(const std::string& file) const;

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    std::ostream& m_to;
    std::string m_kept;
};

struct ReportLine {
    std::string file;
    int exitStatus = 0;
    std::string message;
    RunFacts facts;
    std::vector<std::string> outputs; // the files written
    double seconds = 0;
    int64_t peakMemoryKb = 0;
    bool crashed = false; // the run ended on a signal
    const char* limit = nullptr; // the limit that ended it: "timeout" or "memory"
};

// The line of `line`: {"file", "status" (ok, failed, crashed, timeout, memory), "exit", "message", "sheets",
// "entries", "errors", "outputs", "seconds", "peak_memory_kb"}.
std::string reportLine(const ReportLine& line);

// Adds `text` to the report `report` in one write ("-": standard output). False, with
// errno set, when it cannot.
bool addToReport(const std::string& report, const std::string& text);

// The peak resident memory of this process so far, in KiB.
int64_t peakMemoryKb();
