/*
 * Writes an output through a temporary in the target's own folder, so that the last step is a
 * rename within one file system. The constructor picks the way (no name, hidden name or in place),
 * write() fills the descriptor, and close() publishes the result and notes its name in a list that
 * a mutex guards for the whole process. Without close() the destructor drops the temporary.
 */
#include "outputfile.h"

#include "outputfolders.h"
#include "outputs.h"
#include "partnames.h"
#include "report.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_writtenMutex;
std::vector<std::string> g_written;

void written(const std::string& path)
{
    std::lock_guard lock(g_writtenMutex);
    g_written.push_back(path);
}

} // namespace

std::vector<std::string> filesWritten()
{
    std::lock_guard lock(g_writtenMutex);
    return g_written;
}

void throwFileError(const std::string& path, int error) { throw OutputError(path, std::strerror(error)); }

namespace {

// The name a file at `path` takes: a symbolic link's target, so that the link stays.
std::string targetOf(const std::string& path)
{
    struct stat st { };
    // lstat sees the link itself, where stat would follow it and never report one.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Whether the kernel can give the file without a name a name later (through /proc).
bool canNameUnnamed()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

} // namespace

OutputFile::OutputFile(const std::string& path)
    : m_path(path)
    , m_target(targetOf(path))
{
    struct stat st { };
    // A target that does not exist fails stat and takes the temporary's way below, as a regular
    // file does.
    if (::stat(m_target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            throwFileError(m_path, EISDIR);
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throwFileError(m_path, errno);
        m_openName = m_target;
        return;
    }
    const std::string folder = folderOf(m_target);
    removeStalePartNames(folder);
    if (canNameUnnamed()) {
        m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_way = Way::Unnamed;
            m_openName = "/proc/self/fd/" + std::to_string(m_fd);
            return;
        }
        // These errors mean that unnamed files are not supported here, so a hidden name is tried;
        // another, such as ENOSPC, is final.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throwFileError(m_path, errno);
    }
    m_part = partName(folder);
    // Held before the file exists and released only once it is gone or renamed.
    holdPartName(m_part);
    m_fd = ::open(m_part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        const int error = errno;
        releasePartName(m_part);
        throwFileError(m_path, error);
    }
    m_way = Way::Hidden;
    m_openName = m_part;
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_part.empty()) {
        ::unlink(m_part.c_str());
        releasePartName(m_part);
    }
}

void OutputFile::write(std::string_view bytes)
{
    if (!writeAll(m_fd, bytes.data(), bytes.size()))
        throwFileError(m_path, errno);
}

void OutputFile::close()
{
    if (m_way == Way::Unnamed) {
        // A hidden name first: linkat cannot replace a file. It exists for two calls.
        m_part = partName(folderOf(m_target));
        holdPartName(m_part);
        // The /proc name is a symbolic link, so AT_SYMLINK_FOLLOW is needed to link the file
        // behind it. This must precede the close below, as an unnamed file vanishes with its last
        // descriptor.
        if (::linkat(AT_FDCWD, m_openName.c_str(), AT_FDCWD, m_part.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            const int error = errno;
            releasePartName(m_part);
            m_part.clear();
            throwFileError(m_path, error);
        }
    }
    const int fd = m_fd;
    // Cleared first, so that the destructor does not close the number again if close fails.
    m_fd = -1;
    if (::close(fd) != 0)
        throwFileError(m_path, errno);
    if (m_way != Way::InPlace)
        giveName();
    written(m_path);
}

void OutputFile::giveName()
{
    // On failure m_part stays set, and the destructor removes the file.
    if (::rename(m_part.c_str(), m_target.c_str()) != 0)
        throwFileError(m_path, errno);
    releasePartName(m_part);
    m_part.clear();
}
