#include "manyfiles.h"

#include "progressline.h"
#include "report.h"
#include "runreport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The program itself, whatever name it was started by.
constexpr const char* kSelf = "/proc/self/exe";

const char* tempDir()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : P_tmpdir;
}

// A run's standard output, kept in a file without a name until the run has ended, so that
// the reports of runs side by side come out whole, one after the other.
class HeldOutput {
public:
    HeldOutput()
        : m_fd(::open(tempDir(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600))
    {
    }
    ~HeldOutput()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;
    int fd() const { return m_fd; }
    // Copies what the run wrote to standard output.
    void release() const
    {
        if (m_fd < 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
            return;
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || !writeAll(STDOUT_FILENO, buffer, static_cast<size_t>(n)))
                return;
        }
    }

private:
    int m_fd;
};

// Starts the run of `file` with its standard output to `out` (when it could be made);
// returns its process id, or -1 with errno set.
pid_t start(const std::vector<std::string>& optionArgs, const std::string& file, const HeldOutput& out)
{
    std::vector<std::string> args { "tessaglyph-render" };
    args.insert(args.end(), optionArgs.begin(), optionArgs.end());
    args.push_back("--");
    args.push_back(file);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (out.fd() >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, kSelf, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

// The exit status a run's end stands for: its own, or 1 when a signal ended it.
int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 1; }

// The runs of a batch, as many side by side as the machine has cores. Each run's report
// comes out whole when it ends; the batch's status is the worst of theirs.
class Batch {
public:
    Batch(const RenderRequest& request, std::ostream& errors, ProgressLine* progress)
        : m_request(request)
        , m_files(request.options.files)
        , m_errors(errors)
        , m_progress(progress)
    {
    }

    int run()
    {
        while (m_next < m_files.size() || !m_running.empty()) {
            startMore();
            if (m_running.empty())
                break;
            if (!awaitOne())
                break; // no child left to wait for
        }
        return m_worst;
    }

private:
    struct Running {
        std::string file;
        std::unique_ptr<HeldOutput> out;
    };

    // Starts the next files' runs while a core is free.
    void startMore()
    {
        while (m_next < m_files.size() && m_running.size() < m_slots) {
            const std::string& file = m_files[m_next++];
            auto out = std::make_unique<HeldOutput>();
            const pid_t pid = start(m_request.optionArgs, file, *out);
            if (pid < 0) {
                const std::string message = std::string("cannot start its run: ") + std::strerror(errno);
                reportFileError(m_errors, file, message);
                addCrashToReport(file, message);
                m_worst = std::max(m_worst, 1);
                continue;
            }
            m_running.emplace(pid, Running { file, std::move(out) });
        }
    }

    // Waits for a run to end and reports it; false when there is no child to wait for.
    bool awaitOne()
    {
        int waitStatus = 0;
        const pid_t pid = ::waitpid(-1, &waitStatus, 0);
        if (pid < 0)
            return errno == EINTR;
        if (const auto it = m_running.find(pid); it != m_running.end()) {
            ended(it->second, waitStatus);
            m_running.erase(it);
        }
        return true;
    }

    void ended(const Running& run, int waitStatus)
    {
        if (m_progress)
            m_progress->clear(); // the report, if stdout is the terminal too, on lines of its own
        run.out->release();
        if (WIFSIGNALED(waitStatus)) {
            const std::string message = "its run ended on signal " + std::to_string(WTERMSIG(waitStatus));
            reportFileError(m_errors, run.file, message);
            addCrashToReport(run.file, message);
        }
        m_worst = std::max(m_worst, statusOf(waitStatus));
        if (m_progress) {
            m_progress->setFiles(++m_done, m_files.size());
            m_progress->update();
        }
    }

    // The report's line of a run that could not say its own.
    void addCrashToReport(const std::string& file, const std::string& message)
    {
        if (m_request.options.report.empty())
            return;
        ReportLine line;
        line.file = file;
        line.exitStatus = 1;
        line.message = message;
        line.crashed = true;
        if (!addToReport(m_request.options.report, reportLine(line)))
            reportFileError(m_errors, m_request.options.report, std::strerror(errno));
    }

    const RenderRequest& m_request;
    const std::vector<std::string>& m_files;
    std::ostream& m_errors;
    ProgressLine* const m_progress; // none unless it is shown
    const size_t m_slots = std::max(1u, std::thread::hardware_concurrency());
    std::map<pid_t, Running> m_running;
    size_t m_next = 0; // the next file to start
    size_t m_done = 0;
    int m_worst = 0;
};

} // namespace

int runManyFiles(const RenderRequest& request, std::ostream& errors, ProgressLine* progress)
{
    if (progress && !progress->shows())
        progress = nullptr;
    if (progress)
        ::setenv("TESSAGLYPH_RENDER_IN_BATCH", "1", 1); // the runs leave the line to this one
    return Batch(request, errors, progress).run();
}
