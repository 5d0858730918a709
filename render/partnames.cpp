/*
 * Makes the hidden names under which outputs are written and clears away those left over, by two
 * separate routes. Names held in a fixed table of slots are unlinked by the signal handler, which
 * for this reads only atomics and plain character arrays. Names that outlived their process are
 * found by scanning a folder and reading the host and process id back out of each. The form that
 * partName builds and the one makerOf takes apart must therefore stay the same.
 */
#include "partnames.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

// A slot the signal handler reads: its name is complete before `held` says so.
struct Slot {
    std::atomic<int> state { 0 }; // kFree, kFilling or kHeld
    char path[PATH_MAX] = {};
};
constexpr int kFree = 0;
constexpr int kFilling = 1;
constexpr int kHeld = 2;
// An output has at most two files open at once (a sheet written while the next is drawn).
std::array<Slot, 16> g_slots;

constexpr std::string_view kPrefix = ".tessaglyph-";
constexpr std::string_view kSuffix = ".part";

void onStop(int sig)
{
    const int saved = errno;
    removeHeldPartNames();
    errno = saved;
    // The signal is blocked while its handler runs, so the one raised next arrives on return and
    // ends the process by the default action.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

std::string hostName()
{
    // The last byte is never offered to gethostname, so a name cut short still ends in a zero.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !*name)
        return "localhost";
    std::string host(name);
    // The host becomes part of a file name, where a slash would split the path.
    for (char& c : host) {
        if (c == '/')
            c = '_';
    }
    return host;
}

const std::string& thisHost()
{
    static const std::string host = hostName();
    return host;
}

// The process that made the hidden name `name` of this machine's runs, or -1.
pid_t makerOf(std::string_view name, const std::string& host)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return -1;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    // HOST.PID.COUNT
    const size_t countDot = name.rfind('.');
    if (countDot == std::string_view::npos || countDot == 0)
        return -1;
    // HOST may hold dots itself, so the name is split from the right: "a.b.42.7" gives count 7,
    // process 42 and host "a.b".
    const size_t pidDot = name.rfind('.', countDot - 1);
    if (pidDot == std::string_view::npos || name.substr(0, pidDot) != host)
        return -1;
    pid_t pid = 0;
    for (const char c : name.substr(pidDot + 1, countDot - pidDot - 1)) {
        // Tested before the multiplication, so the value is at most 100000000 * 10 + 9, which fits
        // 32 bits.
        if (c < '0' || c > '9' || pid > 100000000)
            return -1;
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 ? pid : -1;
}

} // namespace

void removeHeldPartNames()
{
    for (Slot& slot : g_slots) {
        if (slot.state.load() == kHeld)
            ::unlink(slot.path);
    }
}

bool holdPartName(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return false;
    for (Slot& slot : g_slots) {
        // Set again for each slot, because a failed exchange overwrites it with the state found.
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(kHeld);
        return true;
    }
    return false;
}

void releasePartName(const std::string& path)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load() == kHeld && path == slot.path) {
            slot.state.store(kFree);
            return;
        }
    }
}

void removePartNamesOnStop()
{
    struct sigaction action { };
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    for (const int sig : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(sig, &action, nullptr);
}

std::string partName(const std::string& dir)
{
    static std::atomic<unsigned> count = 0;
    return (dir.empty() ? std::string() : dir + '/') + std::string(kPrefix) + thisHost() + '.'
        + std::to_string(::getpid()) + '.' + std::to_string(count++) + std::string(kSuffix);
}

void removeStalePartNames(const std::string& dir)
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        std::lock_guard lock(mutex);
        if (!swept.insert(dir).second)
            return;
    }
    DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t maker = makerOf(entry->d_name, thisHost());
        // Signal 0 sends nothing and only asks whether the process exists. Another error, such as
        // EPERM for another user's process, leaves the file alone.
        if (maker > 0 && maker != ::getpid() && ::kill(maker, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}
