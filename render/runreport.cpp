/*
 * Collects what a run says and turns its outcome into one JSON line for a report. Messages pass
 * through a stream buffer that forwards them and keeps a copy; text() later strips the repeated
 * prefixes from that copy. A report line is first built whole as a string, then added to a file or
 * standard output by a separate call.
 */
#include "runreport.h"

#include "jsonline.h"
#include "report.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

std::string KeptMessages::text(const std::string& file) const
{
    constexpr std::string_view program = "tessaglyph-render: ";
    const std::string ofFile = file + ": ";
    std::string text;
    size_t start = 0;
    while (start < m_kept.size()) {
        size_t end = m_kept.find('\n', start);
        // A last line without a newline still counts: its end is the end of the text.
        if (end == std::string::npos)
            end = m_kept.size();
        std::string_view line(m_kept.data() + start, end - start);
        // The program's name goes first, as the file's name is matched only at the start of what
        // remains: "tessaglyph-render: a.txt: bad" becomes "bad" for a.txt.
        if (line.starts_with(program))
            line.remove_prefix(program.size());
        if (line.starts_with(ofFile))
            line.remove_prefix(ofFile.size());
        if (!text.empty())
            text += '\n';
        text += line;
        start = end + 1;
    }
    return text;
}

// No buffer is ever set, so characters put one at a time arrive here and reach the other stream at
// once.
int KeptMessages::overflow(int c)
{
    if (c != traits_type::eof()) {
        m_kept += static_cast<char>(c);
        m_to.put(static_cast<char>(c));
    }
    return c;
}

std::streamsize KeptMessages::xsputn(const char* s, std::streamsize n)
{
    m_kept.append(s, static_cast<size_t>(n));
    m_to.write(s, n);
    return n;
}

std::string reportLine(const ReportLine& r)
{
    // A limit outranks a crash, and a crash outranks the exit status.
    const char* status = r.limit ? r.limit : r.crashed ? "crashed" : r.exitStatus == 0 ? "ok" : "failed";
    return JsonLine()
        .add("file", r.file)
        .add("status", status)
        .add("exit", int64_t { r.exitStatus })
        .add("message", r.message)
        .add("sheets", r.facts.sheets)
        .add("entries", r.facts.entries)
        .add("errors", r.facts.errors)
        .add("outputs", r.outputs)
        .add("seconds", r.seconds)
        .add("peak_memory_kb", r.peakMemoryKb)
        .line();
}

bool addToReport(const std::string& report, const std::string& text)
{
    if (report == "-")
        return writeAll(STDOUT_FILENO, text.data(), text.size());
    // O_APPEND puts each write at the file's current end, so runs that share a report do not
    // overwrite each other's lines.
    const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text.data(), text.size());
    // close() may change errno, so a failed write's error is kept here and put back after it.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    errno = written ? errno : error;
    return written && closed;
}

int64_t peakMemoryKb()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB already.
    return usage.ru_maxrss;
}
