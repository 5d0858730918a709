/*
 * Ends the process when a run exceeds its time or memory limit. The constructor starts a watching
 * thread only if a limit is set; the thread sleeps until the deadline or the next memory reading,
 * and the destructor wakes and joins it. On a breach, end() cleans up, reports and exits without
 * returning to watch().
 */
#include "runlimits.h"

#include "outputfile.h"
#include "partnames.h"
#include "report.h"
#include "runreport.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// How often the resident memory is read.
constexpr auto kMemoryPoll = std::chrono::milliseconds(5);

// The process's resident memory in bytes, from /proc/self/statm.
int64_t residentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm)
        return 0;
    // The first two fields count pages, not bytes: 2560 resident pages of 4096 bytes are 10 MB.
    long long size = 0;
    long long resident = 0;
    const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * ::sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

LimitWatch::LimitWatch(const RenderOptions& options)
    : m_options(options)
{
    if (options.timeoutSeconds > 0 || options.maxMemoryMb > 0)
        m_thread = std::thread([this] { watch(); });
}

LimitWatch::~LimitWatch()
{
    {
        // Set under the mutex so that the change cannot fall between the watcher's test of
        // m_ending and its sleep, which would lose the wake-up.
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_ended.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void LimitWatch::watch()
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = m_options.timeoutSeconds > 0
        ? m_started + std::chrono::seconds(m_options.timeoutSeconds)
        : Clock::time_point::max();
    // Widened before multiplying: 4096 MB is 4294967296 bytes, more than 32 bits hold.
    const int64_t maxBytes = int64_t { m_options.maxMemoryMb } * 1024 * 1024;
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        const auto wake = maxBytes > 0 ? std::min(deadline, Clock::now() + kMemoryPoll) : deadline;
        m_ended.wait_until(lock, wake, [&] { return m_ending; });
        if (m_ending)
            return;
        // Tested before the deadline, so a run over both limits ends with the memory status. The
        // mutex is held here, which keeps the destructor waiting while end() works.
        if (maxBytes > 0 && residentBytes() > maxBytes)
            end(kExitMemory, "needs more than " + std::to_string(m_options.maxMemoryMb) + " MB");
        if (Clock::now() >= deadline)
            end(kExitTimeout, "stopped after " + std::to_string(m_options.timeoutSeconds) + " s");
    }
}

void LimitWatch::end(int status, const std::string& message)
{
    // _exit runs no destructors or exit handlers, so these names must be removed by hand first.
    removeHeldPartNames(); // files without a name go with the process
    const std::string said = "tessaglyph-render: " + m_options.file + ": " + message + ".\n";
    writeAll(STDERR_FILENO, said.data(), said.size());
    if (!m_options.report.empty()) {
        ReportLine line;
        line.file = m_options.file;
        line.exitStatus = status;
        line.message = message + '.';
        line.outputs = filesWritten();
        line.peakMemoryKb = peakMemoryKb();
        line.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
        line.limit = status == kExitTimeout ? "timeout" : "memory";
        addToReport(m_options.report, reportLine(line));
    }
    ::_exit(status);
}
