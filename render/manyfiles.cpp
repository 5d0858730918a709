#include "manyfiles.h"

#include "progressline.h"
#include "report.h"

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

} // namespace

int runManyFiles(const RenderRequest& request, std::ostream& errors, ProgressLine* progress)
{
    const std::vector<std::string>& files = request.options.files;
    if (progress && !progress->shows())
        progress = nullptr;
    if (progress)
        ::setenv("TESSAGLYPH_RENDER_IN_BATCH", "1", 1); // the runs leave the line to this one
    size_t done = 0;
    const size_t slots = std::max(1u, std::thread::hardware_concurrency());
    struct Running {
        std::string file;
        std::unique_ptr<HeldOutput> out;
    };
    std::map<pid_t, Running> running;
    size_t next = 0;
    int worst = 0;
    while (next < files.size() || !running.empty()) {
        while (next < files.size() && running.size() < slots) {
            const std::string& file = files[next++];
            auto out = std::make_unique<HeldOutput>();
            const pid_t pid = start(request.optionArgs, file, *out);
            if (pid < 0) {
                reportFileError(errors, file, std::string("cannot start its run: ") + std::strerror(errno));
                worst = std::max(worst, 1);
                continue;
            }
            running.emplace(pid, Running { file, std::move(out) });
        }
        if (running.empty())
            break;
        int waitStatus = 0;
        const pid_t pid = ::waitpid(-1, &waitStatus, 0);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            break; // no child left to wait for
        }
        const auto it = running.find(pid);
        if (it == running.end())
            continue;
        if (progress)
            progress->clear(); // the report, if stdout is the terminal too, on lines of its own
        it->second.out->release();
        if (WIFSIGNALED(waitStatus))
            reportFileError(
                errors, it->second.file, "its run ended on signal " + std::to_string(WTERMSIG(waitStatus)));
        worst = std::max(worst, statusOf(waitStatus));
        running.erase(it);
        if (progress) {
            progress->setFiles(++done, files.size());
            progress->update();
        }
    }
    return worst;
}
