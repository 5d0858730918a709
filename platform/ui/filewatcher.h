#pragma once
// Watches one file for the changes other programs make to it: a rewrite in place, an
// editor's save by rename (a new file moved over the old one), a delete, a create. The
// file is watched together with its folder, since a watch on the file alone ends when the
// file is renamed over or deleted.
//
// A change is told once its writes have stopped: when the file's state (whether it exists,
// which file it is, its size, its modification and its change time) has stayed the same
// for the quiet time. A file still being written is told once, when the writer pauses.

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class QFileSystemWatcher;
class QTimer;

// What the watcher compares of a file.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0; // since the epoch
    // The last change of the file's data or its entry, since the epoch: a rewrite that puts
    // the modification time back (cp -p, touch -r) and keeps the size still moves it.
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file at `path` (its bytes as the system takes them) as it is now; a path that names
// no readable entry gives a stamp with `exists` false. Never throws.
FileStamp stampOf(const std::string& path);

class FileWatcher : public QObject {
public:
    static constexpr std::chrono::milliseconds kQuietTime { 250 };

    // Starts watching `path` and takes the file as it is now as seen. Runs on the thread
    // that makes it (the GUI thread), in its event loop.
    explicit FileWatcher(
        std::string path, QObject* parent = nullptr, std::chrono::milliseconds quietTime = kQuietTime);
    ~FileWatcher() override;

    // Called once for each change, when its writes have stopped and the file differs from
    // what was seen; what it then is counts as seen.
    std::function<void()> onChange;

    // The file as the program has read it: later changes are told against `stamp`. A
    // reader takes the stamp before it reads, so a write during the read is told.
    void setSeen(const FileStamp& stamp) { m_seen = stamp; }
    const FileStamp& seen() const { return m_seen; }
    const std::string& path() const { return m_path; }
    // Whether a change is being waited out.
    bool waiting() const;

private:
    void look();
    void quietTimeEnded();
    void watchFile(const FileStamp& now);

    std::string m_path;
    QString m_filePath; // m_path as Qt names it, absolute
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_quiet = nullptr;
    FileStamp m_seen;
    FileStamp m_pending; // the state being waited out
    FileStamp m_watched; // the file the watch on the file follows
};
