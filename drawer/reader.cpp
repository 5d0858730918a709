#include "reader.h"

#include "codepage.h"
#include "errors.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CtrlZ = '\x1A';

// The first CR in [p, end), or end.
const char* findCr(const char* p, const char* end)
{
    const auto* cr = static_cast<const char*>(std::memchr(p, CR, static_cast<size_t>(end - p)));
    return cr ? cr : end;
}

} // namespace

bool CommandFileParser::feed(const char* data, size_t size)
{
    if (m_state == State::Done)
        return false;
    if (size == 0) // nothing to read, and `data` may be null
        return true;
    // A Ctrl-Z ends the file: what stands behind it is never looked at.
    const auto* ctrlZ = static_cast<const char*>(std::memchr(data, CtrlZ, size));
    const char* p = data;
    const char* const end = ctrlZ ? ctrlZ : data + size;
    while (p < end) {
        switch (m_state) {
        case State::AfterCr:
            if (*p == LF)
                ++p; // an LF right after a CR belongs to the line end
            m_state = State::Collect;
            break;
        case State::Collect:
            p = collect(p, end);
            break;
        case State::Discard:
            p = findCr(p, end);
            if (p < end) {
                ++p;
                ++m_lineEnds;
                m_state = State::AfterCr;
            }
            break;
        case State::Done:
            return false;
        }
    }
    if (ctrlZ) {
        finish();
        return false;
    }
    return true;
}

// Takes characters of the current line from [p, end) up to its CR or its 1024th
// character; returns where reading goes on.
const char* CommandFileParser::collect(const char* p, const char* end)
{
    const size_t room = kMaxLineLength - m_line.size();
    const char* limit = static_cast<size_t>(end - p) > room ? p + room : end;
    const char* stop = findCr(p, limit);
    if (stop == limit && stop == end && m_line.size() + static_cast<size_t>(stop - p) < kMaxLineLength) {
        m_line.append(p, static_cast<size_t>(stop - p)); // the line goes on in the next piece
        return end;
    }
    if (m_line.empty()) {
        store(std::string_view(p, static_cast<size_t>(stop - p))); // the whole line lies in this piece
    } else {
        m_line.append(p, static_cast<size_t>(stop - p));
        store(m_line);
        m_line.clear();
    }
    if (stop < end && *stop == CR) {
        ++m_lineEnds;
        m_state = State::AfterCr;
        return stop + 1;
    }
    m_state = State::Discard; // 1024 taken: the rest of the line is dropped
    return stop;
}

void CommandFileParser::finish()
{
    if (m_state == State::Collect)
        store(m_line);
    m_line.clear();
    m_state = State::Done;
}

void CommandFileParser::store(std::string_view line)
{
    if (const size_t nul = line.find('\0'); nul != std::string_view::npos)
        line = line.substr(0, nul);
    if (line.size() < 2 || (line[0] == ' ' && line[1] == ' '))
        return;
    if (m_lineNumbers)
        m_lineNumbers->add(m_lines.size(), m_lineEnds + 1);
    m_lines.appendMapped(line, kOemToAnsi);
}

namespace {

[[noreturn]] void throwIoError(int number)
{
    switch (number) {
    case 2:
        throw EInOutError(2, "File not found");
    case 3:
        throw EInOutError(3, "Invalid filename");
    case 4:
        throw EInOutError(4, "Too many open files");
    case 5:
        throw EInOutError(5, "File access denied");
    default:
        throw EInOutError(number, "I/O error " + std::to_string(number));
    }
}

// Whether the directory part of `path` exists as a directory.
bool parentDirectoryExists(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat st { };
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The reported error number for a failed open or read.
int errorNumber(int err, const std::string& path)
{
    switch (err) {
    case ENOENT:
        return parentDirectoryExists(path) ? 2 : 3;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENXIO: // a socket, or a device that is not there: special files are refused
    case ENODEV: // like every file that is neither a regular file nor a pipe
        return 5;
    default:
        return err;
    }
}

// Closes the descriptor when the reading ends, however it ends.
class FileGuard {
public:
    explicit FileGuard(int fd)
        : m_fd(fd)
    {
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;
    ~FileGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now and reports whether the close succeeded.
    int close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

// Opens for reading without blocking on a FIFO that has no writer, and accepts regular
// files and pipes only: a directory or a device is refused as access denied.
int openForReading(const std::string& path, struct stat& st)
{
    if (path.empty())
        throwIoError(2);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throwIoError(errorNumber(errno, path));
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throwIoError(errorNumber(err, path));
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        ::close(fd);
        throwIoError(5);
    }
    // Reads may block from here on: a pipe is read to its end like a file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The file's size bounds the text it stores and the number of its lines (a stored line takes
// at least three bytes of the file: two characters and its CR), so reserving both up front
// spares the copies of growing buffers; room never written to stays address space. Only
// what fits the machine's memory is reserved: a larger reservation fails outright, yet the
// file may hold little text (dropped lines, NULs, an early Ctrl-Z) and read fine.
void reserveFor(const struct stat& st, CommandList& lines)
{
    if (!S_ISREG(st.st_mode) || st.st_size <= 0)
        return;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return;
    const auto size = static_cast<uint64_t>(st.st_size);
    const auto memory = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    const uint64_t entries = size / 3 + 1;
    if (size + entries * CommandList::kBytesPerEntry < memory)
        lines.reserve(static_cast<size_t>(size), static_cast<size_t>(entries));
    else if (size < memory)
        lines.reserve(static_cast<size_t>(size), 0);
}

} // namespace

void readCommandFile(const std::string& path, CommandList& lines, FileLineNumbers* lineNumbers)
{
    struct stat st { };
    FileGuard file(openForReading(path, st));
    reserveFor(st, lines);

    CommandFileParser parser(lines, lineNumbers);
    static constexpr size_t kChunk = 256 * 1024;
    std::string buffer(kChunk, '\0');
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.data(), kChunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwIoError(errorNumber(errno, path));
        }
        if (n == 0) {
            parser.finish();
            break;
        }
        if (!parser.feed(buffer.data(), static_cast<size_t>(n)))
            break;
    }
    if (const int err = file.close())
        throwIoError(errorNumber(err, path));
}

CommandList readCommandBytes(std::string_view bytes)
{
    CommandList lines;
    CommandFileParser parser(lines);
    if (parser.feed(bytes.data(), bytes.size()))
        parser.finish();
    return lines;
}
