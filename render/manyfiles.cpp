#include "manyfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// The program itself, whatever name it was started by.
constexpr const char* kSelf = "/proc/self/exe";

// Starts the run of `file`; returns its process id, or -1 with errno set.
pid_t start(const std::vector<std::string>& optionArgs, const std::string& file)
{
    std::vector<std::string> args { "tessaglyph-render" };
    args.insert(args.end(), optionArgs.begin(), optionArgs.end());
    args.push_back("--");
    args.push_back(file);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (const int rc = ::posix_spawn(&pid, kSelf, nullptr, nullptr, argv.data(), environ); rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

// The exit status a run's end stands for: its own, or 1 when a signal ended it.
int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 1; }

} // namespace

int runManyFiles(const RenderRequest& request, std::ostream& errors)
{
    const std::vector<std::string>& files = request.options.files;
    const size_t slots = std::max(1u, std::thread::hardware_concurrency());
    std::map<pid_t, std::string> running;
    size_t next = 0;
    int worst = 0;
    while (next < files.size() || !running.empty()) {
        while (next < files.size() && running.size() < slots) {
            const std::string& file = files[next++];
            const pid_t pid = start(request.optionArgs, file);
            if (pid < 0) {
                errors << "tessaglyph-render: " + file + ": cannot start its run: " + std::strerror(errno)
                        + ".\n";
                worst = std::max(worst, 1);
                continue;
            }
            running.emplace(pid, file);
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
        if (WIFSIGNALED(waitStatus))
            errors << "tessaglyph-render: " + it->second + ": its run ended on signal "
                    + std::to_string(WTERMSIG(waitStatus)) + ".\n";
        worst = std::max(worst, statusOf(waitStatus));
        running.erase(it);
    }
    return worst;
}
