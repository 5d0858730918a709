#include "filewatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <sys/stat.h>

FileStamp stampOf(const std::string& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return { true, uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), ns(st.st_mtim),
        ns(st.st_ctim) };
}

FileWatcher::FileWatcher(std::string path, QObject* parent, std::chrono::milliseconds quietTime)
    : QObject(parent)
    , m_path(std::move(path))
    , m_filePath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_path))).absoluteFilePath())
    , m_watcher(new QFileSystemWatcher(this))
    , m_quiet(new QTimer(this))
    , m_seen(stampOf(m_path))
{
    m_quiet->setSingleShot(true);
    m_quiet->setTimerType(Qt::PreciseTimer); // the quiet time is a minimum, not a rough one
    m_quiet->setInterval(quietTime);
    connect(m_quiet, &QTimer::timeout, this, [this] { quietTimeEnded(); });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { look(); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { look(); });
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
    watchFile(m_seen);
}

FileWatcher::~FileWatcher() = default;

bool FileWatcher::waiting() const { return m_quiet->isActive(); }

// The watch on the file follows the file that was there when it was set: after a rename
// over it or a delete and create, it is set again on the file now there.
void FileWatcher::watchFile(const FileStamp& now)
{
    if (now.exists
        && (now.device != m_watched.device || now.inode != m_watched.inode
            || !m_watcher->files().contains(m_filePath))) {
        if (m_watcher->files().contains(m_filePath))
            m_watcher->removePath(m_filePath);
        m_watcher->addPath(m_filePath);
    }
    m_watched = now;
}

// Something happened to the file or in its folder. The folder tells of every other file
// too: a state that has not changed starts no wait.
void FileWatcher::look()
{
    const FileStamp now = stampOf(m_path);
    watchFile(now);
    if (waiting() ? now == m_pending : now == m_seen)
        return;
    m_pending = now;
    m_quiet->start();
}

void FileWatcher::quietTimeEnded()
{
    const FileStamp now = stampOf(m_path);
    watchFile(now);
    if (now != m_pending) {
        m_pending = now; // still being written: wait again
        m_quiet->start();
        return;
    }
    if (now == m_seen)
        return;
    m_seen = now;
    if (onChange)
        onChange();
}
